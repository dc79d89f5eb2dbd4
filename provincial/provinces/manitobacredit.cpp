#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/ontario/ontariocredit.h"
#include "provincial/provcreditlines.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provinces/provclaimant.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 56000;  // Manitoba form base

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kOtherOutput = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLines = 0x00D;

constexpr int32_t kSeniorAge = 65;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kMinimumAge = 16;
constexpr uint8_t kCoupleWithSpouse = 2;
constexpr int32_t kInPrison = 1;
constexpr uint32_t kStatusChangeBefore = 1;
// Held in kResProvCreditClaimChoice, this value makes a married person without the spouse on the
// return give up the claim.
constexpr int64_t kChoiceNone = -1;
constexpr int64_t kWholeShare = 100;

// Identification amount: the credit the user gives (PSTCrOV).
constexpr int kIdAmountSalesCreditOV = 71;

// Section 3 (related parties).
constexpr int32_t kRelatedPartySection = 3;
constexpr int kSlotNonResidentR = 1;
constexpr int kSlotRelatedParty = 2;
constexpr int32_t kPartySpouse = 1;
constexpr int32_t kNonResident = 1;

// Section 28 (residences of the year).
constexpr int32_t kResidenceSection = 28;
// Texts, amounts and integers are separate arrays of SectionValues, so each group of slots counts
// from 0 again.
constexpr int kSlotStreetOr = 0, kSlotCityOr = 1, kSlotMunicipality = 2, kSlotLandlord = 3, kSlotRollNumber = 4,
              kSlotRoomMate = 5;  // texts
constexpr int kSlotPropertyTax = 0, kSlotRentPaid = 1;  // amounts
constexpr int kSlotMonthsOr = 0, kSlotResidence = 1;    // integers
constexpr int32_t kOwnedHome = 1;
constexpr int32_t kMonthsInYear = 12;
constexpr int32_t kRollPart = 9;
constexpr uint16_t kGroupResidences = 1000;

bool HasText(const char* t) { return t != nullptr && t[0] != '\0'; }
// Bars the claim in Eligible, and in CalcManitobaCreditForm also keeps the income lines, the
// school assistance and the residences off the pages.
bool BankruptcyBars(const PersonRecord& q) {
  const uint32_t b = Bankruptcy(q);
  return b == kBankruptcyBefore || b == kBankruptcyThird;
}

// The age test passes an adult, anyone with family members or of the couple category, and from 16
// a person with property tax or rent. A single person of 17 paying rent passes, one of 15 does
// not. The other conditions must hold as well.
bool Eligible(const PersonRecord& q) {
  const int64_t* r = q.results;
  const bool ageTest = q.age >= kAdultAge || HasFamilyMembers != 0 || q.coupleCategory == kCoupleWithSpouse ||
                       (q.age >= kMinimumAge && (r[kResPropertyTax] != 0 || r[kResRentPaid] != 0));
  return ageTest && !BankruptcyBars(q) && Residence(q) == kManitoba && q.PrisonStatus != kInPrison &&
         (q.ResidencyFlags & kResidencyMask1d) == 0 && q.status != kStatusChangeBefore;
}

// Both amounts transferred between the spouses.
bool HasTransferPair(const PersonRecord& q) {
  return q.results[kResProvSpouseTransfer] != 0 && q.results[kResManitobaSpouseTransfer] != 0;
}

// The amount of the other person when the spouses live together and the
// other may claim.
int64_t WithOther(int entry, bool otherEligible) {
  const int64_t own = Cur().results[entry];
  // The amounts are pooled for a shared home only: rents of 6000 and 2000 give 8000 together, but
  // 6000 for the first person when the spouses live apart or the other may not claim.
  return otherEligible && !SeparateResidence() ? own + Other().results[entry] : own;
}

// The spouse of a single filer is a non-resident of the related-party
// section.
bool RelatedSpouseNonResident() {
  if (AbsentUnderSavedContext(kRelatedPartySection)) return false;
  bool refused = false;
  SavedSectionCtx* saved = SaveSectionCtx();
  // GetSection fills the shared SectionValues, so the caller's section context is saved before and
  // restored after. The test looks at the first entry of the section.
  if (GetSection(Slot(), kRelatedPartySection, kSectionFirst))
    refused = SectionValues.integers[kSlotRelatedParty] == kPartySpouse &&
              SectionValues.integers[kSlotNonResidentR] == kNonResident;
  if (saved) RestoreSectionCtx(&saved);
  return refused;
}

// Selects a person and selects the previous one again on every way out.
class PersonGuard {
 public:
  // The initializer reads CurrentPerson before the body selects the new slot; the other way round
  // the destructor would return to the wrong person.
  explicit PersonGuard(int32_t slot) : saved_(CurrentPerson) { SelectPerson(slot); }
  ~PersonGuard() { SelectPerson(saved_); }
  PersonGuard(const PersonGuard&) = delete;
  PersonGuard& operator=(const PersonGuard&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

int64_t ManitobaPoliticalContributions() {
  int64_t contributions = Cur().results[kExtPoliticalByJurisdiction + kManitoba];
  GetLineOverride(kForm, 6140, &contributions);
  return contributions;
}

int64_t CalcOtherSpouseAmount(int32_t province, int32_t flags) {
  // The return expression is evaluated while the guard is alive, so the amount is computed for the
  // other slot and the destructor switches back afterwards.
  PersonGuard guard(1 - Slot());
  return CalcProvSpouseAmount(province, flags);
}

// Adds up the fixed amounts for the person, spouse, dependant and family members, then takes off a
// percentage of the family income, not going below 0. The result is stored in the record even when
// credit is null or flags is 0.
void CalcManitobaPersonalCredit(int64_t* credit, bool otherEligible, int64_t familyIncome, uint32_t flags) {
  PersonRecord& p = Cur();
  const PersonRecord& o = Other();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1-2. Age and spouse amounts.
  const int64_t age = p.age >= kSeniorAge ? y.ManitobaPersonalAge : 0;
  bool spouse = p.coupleCategory == kCoupleWithSpouse && otherEligible && (o.ResidencyFlags & kResidencyMask1d) == 0 &&
                o.PrisonStatus != kInPrison;
  // Spouses living apart count for each other only when a provincial spouse amount exists or both
  // transfer entries of the current person are filled.
  if (spouse && SeparateResidence())
    spouse = CalcProvSpouseAmount(kManitoba, 0) != 0 || HasTransferPair(p);
  // With no second person on the return, the related-party section is also asked whether the
  // spouse is a non-resident.
  if (spouse && CoupleFlag == 0 && RelatedSpouseNonResident()) spouse = false;
  int64_t sp = 0, spa = 0, spd = 0;
  if (spouse) {
    sp = y.ManitobaPersonalBasic;
    if (o.age >= kSeniorAge) spa = y.ManitobaPersonalAge;
    if (o.results[kLine316Disability] != 0 || (r[kResEntry615] > 0 && r[kLine326SpouseTransfer] > 0))
      spd = y.ManitobaPersonalAge;
  }
  int64_t s = sp + spa + spd;
  // The override acts on the sum of the three spouse parts. The parts printed in fields 6 to 8
  // keep their computed values, so they need not add up to field 9 once the user has given an
  // amount.
  GetLineOverride(kForm, 6090, &s);

  // 3. Eligible dependant and family members.
  const int64_t dep = r[kLine305EligibleDependant] > 0 ? y.ManitobaPersonalBasic : 0;
  // These counts are read, not worked out, here: CountManitobaFamily must have set them for the
  // round before this routine runs.
  const int64_t count898 = r[kProvForm56000Line6095ManitobaFamilyCount];
  const int64_t count1538 = r[kProvForm56000Line6097ManitobaFamilyCount];
  const int64_t ownChildren = r[kProvForm56000Line6099ChildCount];
  const int64_t otherChildren = o.results[kProvForm56000Line6099ChildCount];
  const int64_t f898 = count898 * y.ManitobaPersonalAge;
  const int64_t f1538 = count1538 * y.ManitobaPersonalPerInfirm;
  // One spouse's count is used, not the sum, so children entered for both are not paid twice:
  // counts of 2 and 3 give 2 children, counts of 0 and 3 give 3.
  const int64_t kids = (ownChildren != 0 ? ownChildren : otherChildren) * y.ManitobaPersonalPerChild;

  // 4-5. Total, the reduction by family income, the credit.
  int64_t total = y.ManitobaPersonalBasic + kids + f1538 + f898 + dep + s + age;
  // A dependant computed again after the couple's rounds, whom the
  // applicant claims as eligible or infirm dependant, has no credit of its
  // own.
  if (p.personType == kPersonFamilyMember && p.pPersDBRec != nullptr && p.pPersDBRec->rerunFlag != 0 &&
      p.memberBlock != nullptr && p.memberBlock->MemberEligDepClaimed != 0)
    total = 0;
  // Applied after the total may have been set to 0 for a family member, so an amount given by the
  // user still takes effect there.
  GetLineOverride(kForm, 6105, &total);
  const int64_t red = p.PrisonStatus == kInPrison ? 0 : ApplyRate(familyIncome, y.ManitobaCreditIncomeRate);
  // A sales credit given by the user replaces the whole calculation, including the income
  // reduction. The input count decides, not the amount, so a given 0 stays 0.
  const int64_t value =
      p.inputCounts[kIdAmountSalesCreditOV] != 0 ? r[kExtPSTCrOV] : PositiveDiff(total, red);
  r[kResMemberOwnSalesCredit] = value;
  if (credit) *credit = value;

  // 6. Writes.
  if ((flags & kLines) == 0) return;
  const bool print = (flags & kPrint) != 0;
  if (print) {
    PutAmount(5, age);
    PutAmount(6, sp);
    PutAmount(7, spa);
    PutAmount(8, spd);
  }
  PutAmount(6090, s);
  if (print) {
    PutAmount(9, s);
    PutAmount(10, dep);
    PutAmount(11, f898);
    PutAmount(12, f1538);
    PutAmount(13, kids);
  }
  if (total != 0) {
    PutSmallNumber(6095, static_cast<int32_t>(count898));
    PutAmount(6105, total);
    const bool other = (flags & kOtherOutput) != 0;
    if (print || (flags & kEfile) != 0 || other) {
      // The 0x004 output uses its own field numbers, 60971 and 60991, and that bit takes
      // precedence when it is set along with the print or e-file bit.
      PutSmallNumber(other ? 60971 : 6097, static_cast<int32_t>(count1538));
      PutSmallNumber(other ? 60991 : 6099, static_cast<int32_t>(ownChildren != 0 ? ownChildren : otherChildren));
    }
  }
  if (print) {
    PutAmount(203, familyIncome);
    PutAmount(15, red);
    PutAmountAlways(16, value);
  }
}

void CalcManitobaPropertyCredit(int64_t* net, int64_t* occupancyLess250, int64_t* credit, int64_t familyIncome,
                                uint32_t flags) {
  PersonRecord& p = Cur();
  const PersonRecord& o = Other();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1. Rent, property tax and the home tax assistance.
  const int64_t r20 = ApplyRate(r[kProvForm56000Line6110ManitobaRent], y.ManitobaRentShare);
  const int64_t pt = r[kProvForm56000Line6112ManitobaPropertyTax];
  // The home tax assistance of both persons is pooled first and capped once, so a couple shares a
  // single cap.
  int64_t sch = MinAmount(2, r[kResManitobaHomeTaxAssistance] + o.results[kResManitobaHomeTaxAssistance],
                          y.ManitobaHomeAssistanceCap);
  GetLineOverride(kForm, 6114, &sch);
  if ((r20 != 0 || pt != 0) && r[kResCountHomeTaxAssistanceItems] == 0 &&
      o.results[kResCountHomeTaxAssistanceItems] == 0)
    p.EfileReasons[kEfileFederal][kReasonAmountEitherRentPaidProperty] += 1;

  // 2-3. Occupancy cost and the credit.
  int64_t occ = sch + pt + r20;
  GetLineOverride(kForm, 6116, &occ);
  const int64_t occ250 = PositiveDiff(occ, y.ManitobaOccupancyDeduction);
  const int64_t maximum = y.ManitobaPropertyMax + (p.age >= kSeniorAge ? y.ManitobaPropertySeniorExtra : 0);
  const int64_t one = ApplyRate(familyIncome, y.ManitobaCreditIncomeRate);
  // Income lowers the maximum, but not below the home assistance cap. With, say, a maximum of 700,
  // a reduction of 500 and a cap of 300, the limit is 300 rather than 200.
  const int64_t limit = std::max(PositiveDiff(maximum, one), y.ManitobaHomeAssistanceCap);
  const int64_t cr = MinAmount(2, occ250, limit);
  // The assistance was part of the occupancy cost, so it comes off the credit again here: a credit
  // of 300 with assistance of 100 leaves 200. The credit before this step goes out separately,
  // because the school routine measures the unused occupancy cost against it.
  const int64_t value = PositiveDiff(cr, sch);
  if (net) *net = value;
  if (occupancyLess250) *occupancyLess250 = occ250;
  if (credit) *credit = cr;

  // 4. Writes.
  if ((flags & kLines) == 0) return;
  PutAmount(6110, r[kProvForm56000Line6110ManitobaRent]);
  PutAmount(6112, pt);
  PutAmount(6114, sch);
  if ((flags & kEfile) != 0 && pt != 0 && sch == 0) PutSmallNumberAlways(9914, 7);
  PutAmount(6116, occ);
  if ((flags & kPrint) != 0) {
    PutAmount(17, r20);
    PutAmount(22, occ250);
    PutAmount(23, maximum);
    PutAmount(303, familyIncome);
    PutAmount(24, one);
    PutAmount2(25, 225, limit);
    PutAmount(26, cr);
    PutAmount(27, sch);
    PutAmountAlways(28, value);
  }
}

void CalcManitobaSchoolAssistance(int64_t net, int64_t occupancyLess250, int64_t credit, int64_t personalCredit,
                                  int64_t* total, int64_t familyIncome, uint32_t flags) {
  PersonRecord& p = Cur();
  PersonRecord& o = Other();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1. The assistance of a senior with a low family income.
  const int64_t schoolTax = r[kProvForm56000Line6122ManitobaSchoolTax];
  // All three tests must hold, and the two amount tests are strict: a family income equal to the
  // limit, or a school tax equal to the threshold, gives no assistance.
  const bool applies = p.age >= y.ManitobaSchoolAge && familyIncome < y.ManitobaSchoolIncomeLimit &&
                       schoolTax > y.ManitobaSchoolTaxThreshold;
  int64_t mx = 0, unused = 0, over = 0, assistance = 0;
  if (applies) {
    // The school tax tested above may come from the spouse or from an override; the message is
    // counted when the person has none of their own.
    if (r[kResSchoolTax] == 0) p.WarningCounters[kWarnDeterminedEligibleSchoolCreditHomeowners] += 1;
    // The maximum falls by a step for every full step width of family
    // income above the start (75.00 at 20,000.00).
    mx = familyIncome < y.ManitobaSchoolStepStart
             ? y.ManitobaSchoolMax
             : PositiveDiff(y.ManitobaSchoolStepBase,
                            y.ManitobaSchoolStep * ((familyIncome - y.ManitobaSchoolStepStart) / y.ManitobaSchoolStepWidth));
    // A maximum given by the user replaces the stepped one before the minimum below is taken, so
    // the other two limits still bind it.
    GetLineOverride(kForm, 6120, &mx);
    // What the property credit did not use up of the occupancy cost limits the assistance. Say the
    // cost is 800 and the credit 700: 100 is unused, and with 340 over the threshold and a maximum
    // of 175 the assistance is 100.
    unused = PositiveDiff(occupancyLess250, credit);
    over = PositiveDiff(schoolTax, y.ManitobaSchoolTaxThreshold);
    assistance = MinAmount(3, mx, over, unused);
    // This override comes after the minimum, so the user's amount is not held to the three limits.
    // It is read only when the age, income and tax tests were met.
    GetLineOverride(kForm, 6124, &assistance);
  }

  // 2. Less the shelter allowance (the amount the user gives for line 6126
  // is the one deducted and filed), plus the personal credit.
  int64_t shelter = r[kResShelterAllowance];
  GetLineOverride(kForm, 6126, &shelter);
  const int64_t sum = net + assistance;
  // The shelter allowance can use up the property credit and the assistance but not the personal
  // credit, which is added afterwards: 300 less an allowance of 400 gives 0, and a personal credit
  // of 150 then makes 150.
  const int64_t nets = PositiveDiff(sum, shelter);
  const int64_t tot = nets + personalCredit;

  // 3. Messages.
  if (CoupleFlag != 0 && assistance > 0) SetClaimantMessage(o, kOptManitobaSchoolCreditHomeownersSpouse, p);
  int64_t schoolOverride = 0;
  // A separate variable takes the override, so this check for a school tax that brought no
  // assistance changes no amount.
  if (assistance == 0 && GetLineOverride(kForm, 6122, &schoolOverride) && schoolOverride > 0)
    p.OptimizationCounters[kOptManitobaSchoolCreditHomeownersNot] = 1;

  // 4. The person's share, a percentage from 0 to 100.
  int64_t pct = CoupleFlag != 0 ? std::min(r[kResManitobaSchoolTaxShare], o.results[kResManitobaSchoolTaxShare])
                                : r[kResManitobaSchoolTaxShare];
  const bool marked = r[kResMemberClaimAmountAlt] != 0 || (CoupleFlag != 0 && o.results[kResMemberClaimAmountAlt] != 0);
  // Without a mark on either spouse of a couple the stored share is set aside and the whole credit
  // is paid; a stored share other than 100 is then counted as an e-file reason.
  if (!marked) {
    if (r[kResManitobaSchoolTaxShare] != kWholeShare)
      p.EfileReasons[kEfileFederal][kReasonPercentageRecipientManitobaSocialAssistance] += 1;
    pct = kWholeShare;
  }
  // The first clamp keeps the cast to 32 bits in range; the second is needed because the user's
  // override may lie outside 0 to 100.
  pct = CountAfterOverride(kForm, 6130, static_cast<int32_t>(std::clamp<int64_t>(pct, 0, kWholeShare)));
  pct = std::clamp<int64_t>(pct, 0, kWholeShare);
  // Multiplying before dividing keeps the cents: 10050 cents at 50 per cent gives 5025, while
  // dividing first would give 5000.
  const int64_t value = tot * pct / kWholeShare;
  if (total) *total = value;

  // 5. Writes.
  if ((flags & kLines) == 0) return;
  const bool print = (flags & kPrint) != 0;
  if (applies) {
    PutAmount(6122, schoolTax);
    PutAmount(6120, mx);
    PutAmount(6124, assistance);
    if (print) {
      PutAmount(30, over);
      PutAmount(31, occupancyLess250);
      PutAmount(32, credit);
      PutAmount2Always(233, 33, unused);
    }
  }
  if (print) {
    PutAmount(35, sum);
    PutAmountAlways(237, nets);
    PutAmount(38, personalCredit);
    PutAmount(39, tot);
  }
  PutAmount(6126, shelter);
  if (print) PutAmountAlways(41, value);
  if ((flags & kEfile) != 0 && marked) {
    // The person's own share picks the case, but the number written is pct, the lower share of a
    // couple after any override. Own 60 and spouse 40 write 40; an own share of 0 writes 101; a
    // full share without social assistance payments writes nothing.
    const int64_t own = r[kResManitobaSchoolTaxShare];
    if (own == 0)
      PutSmallNumber(6130, 101);
    else if (!(r[kLine145SocialAssistancePayments] == 0 && own >= kWholeShare))
      PutSmallNumber(6130, static_cast<int32_t>(pct));
  } else if (pct < kWholeShare) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(pct));
    PutText(6130, text);
  }
}

bool OutManitobaResidence(int32_t person, const char* street, const char* city, int32_t months, int64_t amount,
                          const char* roomMate, const char* name, const char* rollNumber, int32_t monthsUsed) {
  (void)person;
  PutText(101, street);
  PutText(102, city);
  // Months left at 0 mean the rest of the year: with 5 months used the row shows 7.
  // OutManitobaResidences passes 0 used months, so such a row shows 12.
  if (months == 0) months = kMonthsInYear - monthsUsed;
  PutSmallNumber(103, months);
  PutAmount(104, amount);
  bool wroteRoomMate = false;
  if (HasText(roomMate)) {
    PutText(105, roomMate);
    wroteRoomMate = true;
  }
  PutText(106, name);
  if (HasText(rollNumber)) {
    // The roll number is spread over two fields of nine characters: one of 12 puts its first 9 in
    // field 107 and the other 3 in field 108.
    PutTextLimited(107, rollNumber, kRollPart);
    if (std::strlen(rollNumber) > static_cast<size_t>(kRollPart)) PutTextLimited(108, rollNumber + kRollPart, kRollPart);
  }
  return wroteRoomMate;
}

void OutManitobaResidences() {
  // Spouses living apart each list their own residences. In a shared home both slots are listed,
  // person 0 first, whoever is current; -1 marks an unused place.
  int32_t persons[2] = {Slot(), -1};
  if (!SeparateResidence()) {
    persons[0] = 0;
    persons[1] = CoupleFlag != 0 ? 1 : -1;
  }
  BeginGroup(kGroupResidences);
  bool anyRoomMate = false;
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t q : persons) {
    if (q < 0) continue;
    const PersonRecord& who = PersonSlots[q];
    for (int32_t mode = kSectionFirst; GetSection(q, kResidenceSection, mode); mode = kSectionNext) {
      // This refers to the shared area that the next GetSection fills again, so each row has to be
      // written before the loop moves on.
      const SectionArea& s = SectionValues;
      const bool owned = s.integers[kSlotResidence] == kOwnedHome;
      const char* name = owned && HasText(s.texts[kSlotMunicipality]) ? s.texts[kSlotMunicipality] : s.texts[kSlotLandlord];
      // The |= runs the call for every row; a short-circuiting || would stop writing rows after
      // the first room-mate.
      anyRoomMate |= OutManitobaResidence(
          q, HasText(s.texts[kSlotStreetOr]) ? s.texts[kSlotStreetOr] : who.IdTexts[kIdTextStreet],
          HasText(s.texts[kSlotCityOr]) ? s.texts[kSlotCityOr] : who.IdTexts[kIdTextCity], s.integers[kSlotMonthsOr],
          owned ? s.amounts[kSlotPropertyTax] : s.amounts[kSlotRentPaid], s.texts[kSlotRoomMate], name,
          HasText(s.texts[kSlotRollNumber]) ? s.texts[kSlotRollNumber] : "", 0);
    }
  }
  if (saved) RestoreSectionCtx(&saved);
  PutMark(anyRoomMate ? 251 : 250);
  EndGroup(kGroupResidences);
}

void CalcManitobaCreditForm(uint32_t flags) {
  const int32_t cur = Slot();
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool separate = SeparateResidence();
  const bool couple = CoupleFlag != 0;

  // 2. Family income.
  const int64_t spouseIncome =
      !couple && p.SpouseEnteredMark != 0 && p.SpouseNonResidentMark != 0 ? 0 : r[kResSpouseIncomeAmount];
  // The spouse's income counts as 0 when the return holds one person and both the spouse-entered
  // and non-resident marks are set; otherwise the stored entry is added.
  const int64_t familyIncome = r[kResOwnSpouseTestIncome] + spouseIncome;

  // 3. Who may claim.
  bool e1[2] = {Eligible(PersonSlots[0]), Eligible(PersonSlots[1])};
  // The two arrays serve different ends: e1 tells whose amounts may enter the household figures,
  // e2 is narrowed down to who claims. That is why e1[oth] is passed on below even after e2[oth]
  // has become false.
  bool e2[2] = {e1[0], e1[1]};
  // When one status is 0 and the other is not, the person with the non-zero status drops out; two
  // zero or two non-zero statuses leave both in.
  if (couple)
    for (int q = 0; q < 2; ++q)
      if (PersonSlots[1 - q].status == 0 && PersonSlots[q].status != 0) e2[q] = false;

  // 4. Who of the couple claims.
  if (!couple) {
    if (p.coupleCategory == kCoupleWithSpouse && r[kResProvCreditClaimChoice] == kChoiceNone) e2[cur] = false;
  } else {
    ApplyClaimantChoice(cur, e1, e2);
    const bool pairCur = HasTransferPair(p);
    const bool pairOther = HasTransferPair(o);
    // A filled transfer pair overrides the result of the choices. The other person's pair takes
    // the claim away while the current person holds it; failing that, the current person's own
    // pair brings the claim here.
    if (e2[cur] && pairOther) {
      e2[cur] = false;
      e2[oth] = true;
    } else if (pairCur) {
      e2[cur] = true;
      e2[oth] = false;
    }
    if (separate) {
      // For spouses living apart, a spouse amount or transfer pair on the current side keeps the
      // claim here, and one on the other side alone moves it there.
      if (CalcProvSpouseAmount(kManitoba, 0) == 0 && !pairCur) {
        if (CalcOtherSpouseAmount(kManitoba, 0) == 0 && !pairOther) {
          // With no such link either way, each spouse claims alone. Clearing e1[oth] keeps the
          // other's rent, taxes and spouse amount out of this person's figures.
          e2[cur] = e1[cur];
          e1[oth] = false;
        } else {
          e2[oth] = true;
          e2[cur] = false;
        }
      } else {
        e2[cur] = true;
        e2[oth] = false;
      }
    } else if (e2[0] && e2[1]) {
      const int64_t n0 = PersonSlots[0].results[kLine236NetIncome];
      const int64_t n1 = PersonSlots[1].results[kLine236NetIncome];
      int32_t claimant = n0 >= n1 ? 0 : 1;
      // Equal incomes go to person 0, unless the school assistance is within reach and exactly one
      // of the two has the age for it. Person 1 then claims if that is the senior, since the
      // school routine tests the claimant's age.
      if (n0 == n1) {
        const bool senior0 = PersonSlots[0].age >= y.ManitobaSchoolAge;
        const bool senior1 = PersonSlots[1].age >= y.ManitobaSchoolAge;
        const int64_t school = PersonSlots[0].results[kResSchoolTax] + PersonSlots[1].results[kResSchoolTax];
        if (school > y.ManitobaSchoolTaxThreshold && familyIncome < y.ManitobaSchoolIncomeLimit && senior0 != senior1)
          claimant = senior0 ? 0 : 1;
      }
      e2[1 - claimant] = false;
    }
  }

  // 5. Personal tax credit.
  int64_t pc = 0;
  if (e2[cur]) {
    CalcManitobaPersonalCredit(&pc, e1[oth], familyIncome, 0);
    if (pc > 0 && couple) SetClaimantMessage(o, kOptManitobaPersonalCreditSpouseClaimed, p);
    if (pc == 0) {
      p.OptimizationCounters[kOptManitobaPersonalCreditNotClaimed] = 1;
      if (couple) o.OptimizationCounters[kOptManitobaPersonalCreditNotClaimed] = 1;
    }
  }

  // 6. Rent and property tax of the household.
  r[kProvForm56000Line6110ManitobaRent] = WithOther(kResRentPaid, e1[oth]);
  // The household rent is stored in the record and overridden there, because the property routine
  // reads it from the results. The return value is kept as it can open the property credit below.
  const bool rentGiven = GetLineOverride(kForm, 6110, &r[kProvForm56000Line6110ManitobaRent]);
  r[kProvForm56000Line6112ManitobaPropertyTax] = WithOther(kResPropertyTax, e1[oth]);
  GetLineOverride(kForm, 6112, &r[kProvForm56000Line6112ManitobaPropertyTax]);

  // 7-8. Property credit and school tax assistance; T1 line 479.
  int64_t net = 0, occ250 = 0, cr = 0, total = 0;
  // A rent given by the user lets this part run for someone who is not the claimant; the personal
  // credit pc is then still 0.
  if (e2[cur] || rentGiven) {
    CalcManitobaPropertyCredit(&net, &occ250, &cr, familyIncome, 0);
    if (cr > 0 && couple) SetClaimantMessage(o, kOptManitobaEducationPropertyCreditSpouse, p);
    if (cr == 0) {
      p.OptimizationCounters[kOptManitobaEducationPropertyCreditNot] = 1;
      if (couple) o.OptimizationCounters[kOptManitobaEducationPropertyCreditNot] = 1;
    }
    r[kProvForm56000Line6122ManitobaSchoolTax] = WithOther(kResSchoolTax, e1[oth]);
    GetLineOverride(kForm, 6122, &r[kProvForm56000Line6122ManitobaSchoolTax]);
    CalcManitobaSchoolAssistance(net, occ250, cr, pc, &total, familyIncome, 0);
  }
  // T1 line 479: provincial or territorial credits
  r[kResProvCreditForLine479] = total;
  r[kResManitobaPropertyTaxCreditNet] = net;

  // 9. Output.
  if ((flags & kLines) == 0) return;
  const bool print = (flags & kPrint) != 0;
  const int64_t line479 = r[kResProvCreditForLine479];
  const bool bankrupt = BankruptcyBars(p);
  if (print) {
    BeginPage("P07", line479 == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
    if (!bankrupt) {
      PutAmountAlways(1, r[kResOwnSpouseTestIncome]);
      PutAmount(6030, spouseIncome);
      PutAmount(3, familyIncome);
    }
  }
  if (separate) OutSpouseAddress(kManitoba, flags);
  if (e2[cur]) {
    // The second run repeats the calculation on the same inputs, this time with the flags, and
    // must come before page P16 begins so that its fields land on P07.
    CalcManitobaPersonalCredit(&pc, e1[oth], familyIncome, flags);
    CalcManitobaPropertyCredit(&net, &occ250, &cr, familyIncome, flags);
  }
  if ((flags & kEfile) != 0 && p.coupleCategory == kCoupleWithSpouse && line479 > 0 && !separate &&
      ((o.ResidencyFlags & kResidencyMask1d) != 0 || (!couple && p.SpouseNonResidentMark != 0)))
    PutSmallNumberAlways(5527, 1);
  if (print) {
    BeginPage("P16", line479 == 0 ? 1 : 0, 0);
    PutAmount(281, r[kResManitobaPropertyTaxCreditNet]);
  }
  // Held back until P16 has begun, as its fields belong to that page; it takes the credits just
  // recomputed above.
  if (!bankrupt && e2[cur]) CalcManitobaSchoolAssistance(net, occ250, cr, pc, &total, familyIncome, flags);
  if (print) PutAmountAlways(49, line479);
  if (!bankrupt && print) {
    // The residences support the property credit, so without a net credit the group is put out
    // empty.
    if (r[kResManitobaPropertyTaxCreditNet] != 0) {
      OutManitobaResidences();
      p.SituationFlags[kCountManitobaResidences] += 1;
    } else {
      PutEmptyGroup(kGroupResidences);
    }
  }
}
