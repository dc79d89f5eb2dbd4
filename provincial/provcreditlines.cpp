#include "provincial/provcreditlines.h"

#include <algorithm>

#include "calc/medical.h"
#include "calc/rounds.h"
#include "calc/yearsetup.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"

namespace {

using namespace provstate;  // the jurisdiction codes

constexpr uint32_t kTrusteeReturn = 3;  // BankruptcyKind of the trustee's return
constexpr uint8_t kCoupleLiving = 2;
constexpr int32_t kAgeAmountAge = 65;
constexpr int32_t kAdultAge = 18;
// The residence factor is a double, so "no residence" is tested as below this small limit rather
// than as equal to zero.
constexpr double kNoResidenceFactor = 0.001;
constexpr int32_t kSpouseAmountRefused = 18;  // Spousal-Amt-OV
constexpr uint16_t kVarSpousalAmtOv = 14582;
constexpr int64_t kSaskEligibleDependantMinimum = 2'000'00;

// Supported persons (section 18).
constexpr int32_t kSectionSupported = 18;
// Slot numbers run separately for each value type of a section, which is why integer, text and
// amount slots can all be 0 here.
constexpr int kSupportRelSlot = 0;       // Support-Rel (integer)
constexpr int kSupportBirthSlot = 0;     // Birth-Date.s (text)
constexpr int kSupportInfirmSlot = 3;    // Infirm.s (text)
constexpr int kSupportEquivSlot = 0;     // Prov-EquivSpouse (amount)
constexpr int kSupportOverrideSlot = 2;  // Amount-OVF (amount)
constexpr int kSupportIncomeSlot = 4;    // Net-Income.s (amount)
// Child care entries (section 23): Amount.cc.
constexpr int32_t kSectionChildCare = 23;
constexpr int kChildCareAmountSlot = 0;

// Members under 18 of these relations keep their medical expenses to the
// federal claim of line 330.
constexpr int32_t kRelationChildA = 3;
constexpr int32_t kRelationChildB = 4;

bool NoCredits(const PersonRecord& p) { return ResidencyTestFailed(p.ResidencyFlags); }
// Gives 0 when there is no block table or the count is negative, so loops over members run no
// times and index checks against it fail.
int32_t Members() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// Each call must be matched by EndGroup with the same line number once the fields are put.
void OpenGroup(int32_t province, int32_t line) {
  BeginProvWorksheetPage(province, line);
  BeginGroup(static_cast<uint16_t>(line));
}

// Day, month and year text of a date field: the year, 0 when the text is no
// valid date.
int32_t YearOfDate(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  const DateValue d = DateValue::FromText(text);
  if (!d.IsValid()) return 0;
  return d.year;
}

}  // namespace

using provcredit::Proration;

// The maximum less a reduction for income over a threshold. With a maximum of 4,000, a threshold
// of 30,000, a rate of 15% and income of 40,000, the excess is 10,000, the reduction 1,500 and the
// amount 2,500.
int64_t CalcProvAgeAmountOf(int32_t slot, int32_t p, int32_t flags) {
  // The per-province tables below are indexed by p, so codes outside the credit provinces leave
  // before the first lookup.
  if (!provcredit::IsCreditProvince(p)) return 0;
  const PersonRecord& me = PersonSlots[slot];
  const YearParameters& y = YearParams;
  const int64_t* r = me.results;
  if (me.age < kAgeAmountAge || me.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn) return 0;
  // Saskatchewan takes the federal age amount, reductions included.
  if (p == kSaskatchewan) return r[kLine301Age];

  // The factor scales both the maximum and the threshold but not the income. At 0.5 the credit is
  // halved and also starts to shrink at half the usual income.
  const double f = Proration(me);
  const int64_t max = ApplyRate(y.ProvAgeAmount[p], f);
  // Net income, less the part of the capital gains items the age amount
  // leaves out: the gains of form 3000 lines 155 and 124 (each floored at
  // 0, as the schedule keeps them) and the other taxable gains, taken as
  // they stand.
  int64_t income = r[kLine236NetIncome];
  const FedCapGainsLines& gains = me.FedCapGains;
  // With slot gains of 1,000 and -400 and other gains of -200, the sum is 1,000 + 0 - 200 = 800.
  // At a rate of 0.5, g is 400.
  const int64_t g = ApplyRate(std::max<int64_t>(gains.slotGain[kCapSlotKind19], 0) +
                                  std::max<int64_t>(gains.slotGain[kCapSlotKind2Type11], 0) +
                                  r[kResCapGainsOtherTaxable],
                              y.AgeGainsRate);
  if (g > 0) income -= std::min(g, std::max<int64_t>(r[kForm3000Line199CapGainsSchedule], 0));
  const int64_t threshold = ApplyRate(y.ProvAgeThreshold[p], f);
  const int64_t excess = PositiveDiff(income, threshold);
  const int64_t reduction = ApplyRate(excess, y.ProvAgeRate[p]);
  int64_t amount = PositiveDiff(max, reduction);
  // The amount is zeroed here instead of returning early, so the worksheet group below still gets
  // the working that led to it.
  if (NoCredits(me) || IsChangeBeforeAge65(slot) != 0) amount = 0;

  if (flags != 0) {
    OpenGroup(p, 5808);
    PutAmount(1, max);
    PutAmount(2, income);
    PutAmount(3, threshold);
    PutAmount(4, excess);
    PutAmount2(61, 6, reduction);
    PutAmount(7, amount);
    EndGroup(5808);
  }
  return amount;
}

int64_t CalcProvAgeAmount(int32_t p, int32_t flags) {
  // Any CurrentPerson value other than 1 means slot 0, so the index stays within the two slots.
  // The other short forms do the same.
  return CalcProvAgeAmountOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

namespace {

// Line 5812 for both persons.  The other person's override is looked up by
// slot rather than by selecting that person and back: the two selections
// would bind again only what a round does not change (the record pointers,
// the print queue, which is open or -1, and the person's client context),
// and the lines are printed after the current person is selected again.
int64_t SpouseAmount(int32_t p, int32_t flags, int64_t* bySlot = nullptr) {
  // On this return bySlot is left as the caller set it.
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  // Per slot: X is the income held against the amount, Y the prorated sum, Z what the income
  // leaves of it, and W the resulting line amount. Slots skipped in the loop keep their zeros.
  int64_t W[2] = {0, 0};
  int64_t Z[2] = {0, 0};
  int64_t X[2] = {0, 0};
  int64_t Y[2] = {0, 0};
  // The income at which the credit is used up. With an amount of 8,000 and a threshold of 800 the
  // sum is 8,800: income of 2,800 leaves 6,000, while income of 500 leaves 8,300, which is capped
  // at 8,000.
  const int64_t sum = y.ProvSpouseAmount[p] + y.ProvSpouseThreshold[p];
  // For a couple the other person first, then the current one.
  const int32_t order[2] = {1 - current, current};
  // Without a couple the loop starts at the second entry, so just the current person is worked
  // out.
  for (int32_t k = CoupleFlag != 0 ? 0 : 1; k < 2; ++k) {
    const int32_t q = order[k];
    const PersonRecord& me = PersonSlots[q];
    const PersonRecord& partner = PersonSlots[1 - q];
    const bool hasPartner = CoupleFlag != 0;
    if (!(me.coupleCategory == kCoupleLiving || me.SpouseEnteredMark != 0)) continue;
    // An eligible dependant mark on either spouse rules out this amount for both.
    if (me.EligibleDependantMark != 0 || (hasPartner && partner.EligibleDependantMark != 0)) continue;
    if (NoCredits(me)) continue;
    X[q] = me.results[kResIncomeSpouseAmount];
    // The two factors are applied at different steps: ProrationFactor1 scales the sum before the
    // income comes off, ProrationFactor2 scales what is left. The cap in W is the full yearly
    // amount, not prorated.
    Y[q] = ApplyRate(sum, me.ProrationFactor1);
    Z[q] = PositiveDiff(Y[q], X[q]);
    W[q] = std::min(y.ProvSpouseAmount[p], ApplyRate(Z[q], me.ProrationFactor2));
    // GetField leaves what it found in the shared CurrentField, so the value may be compared only
    // after the call has reported a hit. Keep the two tests in this order.
    const bool refused =
        GetField(q, kVarSpousalAmtOv, kFieldRestart) != 0 && CurrentField.integer == kSpouseAmountRefused;
    // The amount is lost when the partner has no residence factor and no support paid is recorded
    // for that partner, when the partner's is a trustee's return, when this person has support
    // paid to a spouse, or when the user refused it. Z is cleared too because it is printed on its
    // own.
    if ((hasPartner && partner.ProrationFactor1 < kNoResidenceFactor && partner.results[kExtSupportPaid] == 0) ||
        (hasPartner && partner.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn) ||
        me.results[kResSupportPaidSpouse] != 0 || refused) {
      W[q] = 0;
      Z[q] = 0;
    }
  }
  const int32_t other = 1 - current;
  const int32_t form = ProvinceFormBase(p);
  // Overrides come before the choice between the spouses, so an amount that exists only through an
  // override also counts as a claim there.
  GetLineOverride(form, 5812, &W[current]);
  if (CoupleFlag != 0) GetLineOverride(form, 5812, &W[other], other);
  // Runs only when both spouses have an amount; a lone claim stays even with the smaller income.
  // The comparison goes by slot and not by current person, so a run for either spouse names the
  // same keeper.
  if (CoupleFlag != 0 && W[0] != 0 && W[1] != 0) {
    // Only one spouse keeps it: the larger net income, slot 1 on a tie.
    const int32_t keeper =
        PersonSlots[0].results[kResNetIncomeFloored0] > PersonSlots[1].results[kResNetIncomeFloored0] ? 0 : 1;
    W[1 - keeper] = 0;
    Z[1 - keeper] = 0;
  }
  // The overrides again: a replacing override keeps its value through the
  // choice, an additive one was counted already.
  GetReplacingLineOverride(form, 5812, &W[current]);
  if (CoupleFlag != 0) GetReplacingLineOverride(form, 5812, &W[other], other);
  if (bySlot != nullptr) {
    bySlot[0] = W[0];
    bySlot[1] = W[1];
  }

  // Only 0x400 and 0x001 write anything here, and 0x400 wins when both are set.
  if (W[current] != 0 && (flags & 0x401) != 0) {
    if ((flags & 0x400) != 0) {
      OpenGroup(p, 5812);
      PutAmountAlways(1, sum);
      PutAmountAlways(2, X[current]);
      PutAmountAlways(3, Z[current]);
      PutAmount(4, y.ProvSpouseAmount[p]);
      EndGroup(5812);
    } else {
      // The prorated sum is printed only when proration changed it.
      if (Y[current] != sum) PutAmountAlways(100, Y[current]);
      PutAmountAlways(110, X[current]);
      // For Manitoba, WriteOutput puts the second donation tier in field 11, so this figure goes
      // to field 1100 there.
      PutAmountAlways(p == kManitoba ? 1100 : 11, Z[current]);
    }
  }
  return W[current];
}

}  // namespace

int64_t CalcProvSpouseAmount(int32_t p, int32_t flags) { return SpouseAmount(p, flags); }

int64_t CalcProvSpouseAmountInPass(int32_t p, int64_t* bySlot) { return SpouseAmount(p, 0, bySlot); }

int64_t CalcProvEligDependantOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  PersonRecord& me = PersonSlots[slot];
  int64_t* r = me.results;
  // Reset first, because the count is only ever added to below and the routine runs several times
  // for the same person.
  r[kResCountEligibleDependantsAged18] = 0;
  int64_t amount = 0;
  const MemberBlock* b = nullptr;
  // The index is checked before use; if it fails, b stays null and the output block is skipped.
  if (HasFamilyMembers != 0 && EligibleDependantIndex >= 0 && EligibleDependantIndex < Members()) {
    b = &MemberBlocks[EligibleDependantIndex];
    // A single person claims it; in a couple the marked person, else slot 0.
    bool claims = true;
    if (CoupleFlag != 0) {
      const bool any = PersonSlots[0].EligibleDependantMark != 0 || PersonSlots[1].EligibleDependantMark != 0;
      claims = any ? me.EligibleDependantMark != 0 : slot == 0;
    }
    if (claims) {
      // The cap comes before the proration, the reverse of the spouse amount. With 8,000 and 800,
      // a dependant's income of 300 leaves 8,500, which is capped to 8,000 and at a factor of 0.5
      // gives 4,000.
      amount = PositiveDiff(y.ProvSpouseAmount[p] + y.ProvSpouseThreshold[p], b->NetIncome);
      if (b->ResidenceFactor < kNoResidenceFactor) amount = std::min(amount, b->EligibleDependantCap);
      amount = ApplyRate(std::min(amount, y.ProvSpouseAmount[p]), Proration(me));
      // The minimum is tested on the prorated amount and drops the claim rather than raising it:
      // 3,800 at a factor of 0.5 is 1,900 and becomes 0, while exactly 2,000 stays.
      if (p == kSaskatchewan && amount < kSaskEligibleDependantMinimum) amount = 0;
      if (amount != 0 && b->AgeYears <= kAdultAge) r[kResCountEligibleDependantsAged18] += 1;
    }
  }
  if (NoCredits(me)) amount = 0;
  if (flags != 0 && amount != 0 && b != nullptr) {
    OpenGroup(p, 5816);
    PutAmount(1, y.ProvSpouseAmount[p] + y.ProvSpouseThreshold[p]);
    PutAmount(2, b->NetIncome);
    PutAmount(3, amount);
    PutAmountAlways(4, y.ProvSpouseAmount[p]);
    EndGroup(5816);
  }
  return amount;
}

int64_t CalcProvEligDependant(int32_t p, int32_t flags) {
  return CalcProvEligDependantOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

int64_t CalcProvInfirmDependantsOf(int32_t slot, int32_t p, int32_t flags, int64_t eligDep) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  PersonRecord& me = PersonSlots[slot];
  int64_t* r = me.results;
  if (HasFamilyMembers == 0 || r[kResMarkSpouseLargerTotalIncome] == 0 || NoCredits(me)) return 0;
  int64_t total = 0;
  for (int32_t m = 0; m < Members(); ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.InfirmAdultFlag == 0 || b.InfirmAmountExclusion != 0) continue;
    const int64_t a = std::min(PositiveDiff(y.ProvInfirmBase[p], b.NetIncome), y.ProvInfirmMax[p]);
    const int64_t d = m == EligibleDependantIndex ? eligDep : 0;
    const int64_t amount = ApplyRate(PositiveDiff(a, d), Proration(me));
    total += amount;
    // Every calculating run lowers the stored Manitoba count again, down to 0 at the least, so the
    // number of calls affects the result; BaseLinesHold in the credit pass depends on this. Runs
    // with flags leave the count alone, so printing does not change it.
    if (p == kManitoba && flags == 0 && amount == 0)
      r[kProvForm56000Line6074ManitobaFamilyCount] = PositiveDiff(r[kProvForm56000Line6074ManitobaFamilyCount], 1);
    if (flags != 0) {
      OpenGroup(p, 5820);
      PutAmount(1, y.ProvInfirmBase[p]);
      PutAmount(2, b.NetIncome);
      PutAmount(3, a);
      PutAmount(4, d);
      PutAmount(5, amount);
      PutAmount2(6, 7, y.ProvInfirmMax[p]);
      EndGroup(5820);
    }
  }
  return total;
}

int64_t CalcProvInfirmDependants(int32_t p, int32_t flags, int64_t eligDep) {
  return CalcProvInfirmDependantsOf(CurrentPerson == 1 ? 1 : 0, p, flags, eligDep);
}

int64_t CalcProvPensionAmountOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  const PersonRecord& me = PersonSlots[slot];
  const int64_t* r = me.results;
  if (p == kPrinceEdwardIsland) return r[kLine314PensionIncome];
  if (NoCredits(me) || r[kLine314PensionIncome] == 0) return 0;
  if (p != kOntario && p != kAlberta) return r[kLine314PensionIncome];
  const int64_t max = p == kOntario ? y.ProvPensionMaxOntario : y.ProvPensionMaxAlberta;
  const int64_t A = r[kLine115OtherPensions] - r[kResPensionIncomeExclB];
  const int64_t B = r[kResPensionIncomeOther] - r[kResPensionIncomeExclA];
  const int64_t C = A + B;
  const int64_t D = r[kResPensionIncomeCutA];
  const int64_t F = r[kResPensionIncomeCutB];
  const int64_t G = D + F;
  // Tests whether a value was entered, not its size, so an entered 0 counts. It replaces the
  // computed base but is still capped and prorated: 1,500 against a maximum of 1,200 at a factor
  // of 0.5 gives 600.
  const bool given = me.inputCounts[kExtPensDedOv - kExtendedResultsBase] != 0;
  const int64_t base = given ? r[kExtPensDedOv] : PositiveDiff(C, G);
  const int64_t amount = ApplyRate(std::min(base, max), me.ProrationFactor2);
  if (flags != 0) {
    OpenGroup(p, 5836);
    PutAmount(1, A);
    PutAmount(2, B);
    PutAmount(3, C);
    PutAmount(4, D);
    PutAmount(5, F);
    PutAmount2(61, 6, G);
    PutAmount(7, amount);
    PutAmount(8, max);
    EndGroup(5836);
  }
  return amount;
}

int64_t CalcProvPensionAmount(int32_t p, int32_t flags) {
  return CalcProvPensionAmountOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

int64_t CalcProvCaregiverAmountOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  PersonRecord& me = PersonSlots[slot];
  if (NoCredits(me)) return 0;
  const int32_t person = slot;
  int64_t total = 0;
  bool exceeded = false;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionSupported, mode); mode = kSectionNext) {
    // s refers to the shared SectionValues, which each GetSection call fills anew. Reading another
    // section inside this loop would replace the entry being worked on.
    const SectionArea& s = SectionValues;
    // A supported person without a valid birth date has no age: not eligible.
    const int32_t born = YearOfDate(s.texts[kSupportBirthSlot]);
    if (born == 0) continue;
    // Age is the difference of years, so a birthday late in the year counts for the whole of it.
    const int32_t age = TaxYear - born;
    const int32_t rel = s.integers[kSupportRelSlot];
    const bool infirm = s.texts[kSupportInfirmSlot] != nullptr && s.texts[kSupportInfirmSlot][0] != '\0';
    // Relation codes 9 to 12, 16 and 17 need age 65 or infirmity; code 20 needs both infirmity and
    // age 18. At 70 and not infirm, code 10 qualifies and code 20 does not.
    const bool eligible = (((rel >= 9 && rel <= 12) || (rel >= 16 && rel <= 17)) && (age >= 65 || infirm)) ||
                          (rel == 20 && infirm && age >= kAdultAge);
    if (!eligible) continue;
    const int64_t equiv = s.amounts[kSupportEquivSlot];
    // The equivalent-to-spouse amount taken off is limited to the yearly spouse amount: 9,000
    // against 8,000 takes off 8,000 and raises the warning set after the loop.
    const int64_t e = std::min(equiv, y.ProvSpouseAmount[p]);
    if (equiv > y.ProvSpouseAmount[p]) exceeded = true;
    const int64_t income = s.amounts[kSupportIncomeSlot];
    const int64_t c = std::min(PositiveDiff(y.ProvCaregiverBase[p], income), y.ProvCaregiverMax[p]);
    int64_t amount = ApplyRate(PositiveDiff(c, e), Proration(me));
    // An entered override, 0 included, replaces the result after the cap and the proration, so
    // neither is applied to it.
    if (s.amountCounts[kSupportOverrideSlot] != 0) amount = s.amounts[kSupportOverrideSlot];
    total += amount;
    if (flags != 0) {
      OpenGroup(p, 5840);
      PutAmount(1, y.ProvCaregiverBase[p]);
      PutAmount(2, income);
      PutAmount(33, y.ProvCaregiverMax[p]);
      PutAmount(3, c);
      PutAmount(4, e);
      PutAmount(5, amount);
      EndGroup(5840);
    }
  }
  // The warning stays raised when any supported person's amount was
  // limited, whatever the later entries give.
  me.WarningCounters[kWarnLimitedAmountClaimedLine5816] = exceeded ? 1 : 0;
  return total;
}

int64_t CalcProvCaregiverAmount(int32_t p, int32_t flags) {
  return CalcProvCaregiverAmountOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

int64_t CalcProvDisabilityAmountOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  const PersonRecord& me = PersonSlots[slot];
  if (me.FedDisability == 0 || NoCredits(me)) return 0;
  const double f = Proration(me);
  // Adults get the plain prorated amount and leave before the supplement, so no worksheet group is
  // written for them.
  if (me.age >= kAdultAge) return ApplyRate(y.ProvDisabilityAmount[p], f);
  const int64_t s = y.ProvDisabilitySupplement[p];
  // Attendant care counts in full, while each child care entry counts only up to the yearly cap.
  int64_t care = me.results[kResAttendantCare];
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionChildCare, mode); mode = kSectionNext)
    care += std::min(SectionValues.amounts[kChildCareAmountSlot], y.SupplementChildCareCap);
  // Care costs above the threshold eat up the supplement but not the basic amount. With 6,000
  // basic, 3,500 supplement, a threshold of 2,000 and care of 3,000, over is 1,000, s2 is 2,500
  // and the amount 8,500; care of 6,000 leaves just 6,000.
  const int64_t over = PositiveDiff(care, y.ProvSupplementThreshold[p]);
  const int64_t s2 = PositiveDiff(s, over);
  const int64_t amount = ApplyRate(std::min(y.ProvDisabilityAmount[p] + s, y.ProvDisabilityAmount[p] + s2), f);
  if (flags != 0) {
    OpenGroup(p, 5844);
    PutAmount(1, s);
    PutAmount(2, care);
    PutAmount(3, y.ProvSupplementThreshold[p]);
    PutAmount2(41, 4, over);
    PutAmount(5, s2);
    PutAmountAlways(6, y.ProvDisabilityAmount[p]);
    PutAmount(7, y.ProvDisabilityAmount[p] + s);
    EndGroup(5844);
  }
  return amount;
}

int64_t CalcProvDisabilityAmount(int32_t p, int32_t flags) {
  return CalcProvDisabilityAmountOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

int64_t CalcProvDisabilityTransferOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  const PersonRecord& me = PersonSlots[slot];
  if (NoCredits(me) || HasFamilyMembers == 0) return 0;
  const int32_t current = slot;
  const bool residence = provcredit::Residence(me) == p;
  const double f = Proration(me);
  int64_t total = 0;
  for (int32_t m = 0; m < Members(); ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.FedDisabilityFlag == 0) continue;
    // The dependant's supplement and own credit amounts count only in the person's province of
    // residence; elsewhere both are 0.
    const int64_t s = residence ? b.ProvDisabilitySupplement : 0;
    const int64_t o = residence ? b.OwnProvCreditAmounts : 0;
    // The amount is prorated once: the room the dependant's taxable income
    // leaves is compared with the prorated amount as it stands.
    const int64_t a = ApplyRate(y.ProvDisabilityAmount[p] + s, f);
    const int64_t avail = a + o;
    // The transfer is limited to what the dependant's taxable income leaves unused. With a of
    // 6,000, o of 8,000 and taxable income of 10,000, t is 4,000, and a share of 0.25 passes on
    // 1,000.
    const int64_t t = PositiveDiff(avail, b.TaxableIncome);
    const double share = b.SharePair4[current];
    int64_t added = 0;
    if (share > 0.0) {
      added = ApplyRate(std::min(a, t), share);
    } else if (share < 0.0) {
      const int64_t mine = PersonSlots[current].results[kLine150TotalIncome];
      const int64_t theirs = CoupleFlag != 0 ? PersonSlots[1 - current].results[kLine150TotalIncome] : 0;
      if (CoupleFlag == 0 || mine > theirs || (mine == theirs && current == 0)) added = std::min(a, t);
    }
    total += added;
    if (flags != 0 && added != 0) {
      OpenGroup(p, 5848);
      PutAmount(1, y.ProvDisabilityAmount[p]);
      PutAmount(2, s);
      PutAmount(3, a);
      PutAmount(4, o);
      PutAmount(5, avail);
      PutAmount(6, b.TaxableIncome);
      PutAmount(7, t);
      EndGroup(5848);
    }
  }
  return total;
}

int64_t CalcProvDisabilityTransfer(int32_t p, int32_t flags) {
  return CalcProvDisabilityTransferOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}

int64_t CalcProvOtherDependantsMedicalOf(int32_t slot, int32_t p, int32_t flags) {
  if (!provcredit::IsCreditProvince(p)) return 0;
  const YearParameters& y = YearParams;
  const PersonRecord& me = PersonSlots[slot];
  if (me.results[kLine331OtherDependantsMedical] == 0 || NoCredits(me)) return 0;
  const int32_t current = slot;
  int64_t total = 0;
  for (int32_t m = 0; m < Members(); ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.AgeYears < kAdultAge && (b.Relationship == kRelationChildA || b.Relationship == kRelationChildB)) continue;
    // MedicalClaimedBy is compared with the slot number plus one, so slot 0 matches a result of 1.
    if (MedicalClaimedBy(m) != current + 1) continue;
    int64_t e = b.MedicalTransferPair[0];
    if (p == kOntario) e += b.ProvMedicalExtra;
    // The threshold follows the dependant's own net income. With expenses of 5,000, income of
    // 20,000, a rate of 3% and a cap of 1,800, it is 600 and leaves 4,400; the maximum then limits
    // each dependant separately, not the total.
    const int64_t threshold =
        std::min(ApplyRate(b.NetIncome, y.OtherDependantsMedicalRate), y.ProvMedicalCap[p]);
    const int64_t allowable = std::min(PositiveDiff(e, threshold), y.ProvOtherDependantsMedicalMax[p]);
    total += allowable;
    // The group is written whenever there are expenses, even if the threshold leaves nothing
    // allowable.
    if (flags != 0 && e != 0) {
      OpenGroup(p, 5872);
      PutAmount(1, e);
      PutAmount(2, threshold);
      PutAmount(3, allowable);
      PutAmountAlways(992, y.ProvMedicalCap[p]);
      PutAmount2Always(993, 994, y.ProvOtherDependantsMedicalMax[p]);
      EndGroup(5872);
    }
  }
  return total;
}

int64_t CalcProvOtherDependantsMedical(int32_t p, int32_t flags) {
  return CalcProvOtherDependantsMedicalOf(CurrentPerson == 1 ? 1 : 0, p, flags);
}
