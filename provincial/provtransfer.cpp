/*
 * Computes the amount a person may take over from the spouse's provincial credits, and writes its
 * schedule. SpouseTransfer fills a TransferLines either from the spouse's own record (CoupleCase)
 * or from amounts entered in the spouse section (SingleCase), applies line overrides, and reduces
 * the total by the spouse's income above basic credits. A call with flags 0 calculates and stores
 * the outcome in the person's results. A call with flags reads that stored outcome and hands it to
 * WriteSchedule, so the calculation has to come first. The credit room in the results is shared
 * with the other credits, and the calculation lowers it by the tuition taken.
 */
#include "provincial/provtransfer.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcreditlines.h"
#include "provincial/provstate.h"

namespace {

using namespace provstate;  // the jurisdiction codes

constexpr uint32_t kTrusteeReturn = 3;
constexpr int32_t kSeniorAge = 65;
constexpr int kDisplayFlagAll = 6;
constexpr int kIdAmountTaxableIncome = 82;  // Taxable-Income: a person entered by taxable income only
// Amounts are in cents, so this is 2,000.00.
constexpr int64_t kPageMargin = 2'000'00;     // line 5912 less the total below which the page still shows
constexpr int64_t kEfileZeroLine5912 = 1'00;  // a line 5912 of zero or less is filed as 1.00

// The spouse's tuition transfer choices.
constexpr int32_t kChoiceNoTransfer2 = 2;
constexpr int32_t kChoiceNoTransfer7 = 7;
// This choice skips the limit of the tuition amount to the person's remaining credit room.
constexpr int32_t kChoiceUnlimited = 6;

// The spouse section (section 3) and its fields.
constexpr int32_t kSectionRelatedParty = 3;
constexpr int kRelatedPartySlot = 2;
constexpr int kBirthDateSlot = 1;  // Birth-date.r
constexpr uint16_t kVarProvTransfAge = 14768;
constexpr uint16_t kVarTransfAge = 14604;
constexpr uint16_t kVarProvTrPension = 14769;
constexpr uint16_t kVarTransfPension = 14605;
constexpr uint16_t kVarProvTrDisabil = 14770;
constexpr uint16_t kVarTransfDisabil = 14606;
constexpr uint16_t kVarProvTrTuition = 14771;
constexpr uint16_t kVarProvTransfInfo = 14772;
constexpr uint16_t kVarTaxableIncR = 14608;
constexpr uint16_t kVarTransfSenior = 14616;
constexpr uint16_t kVarTransfDependant = 14766;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kColumns = 0x400;
// The sum of 0x400, 0x008, 0x004 and 0x001. Flags that are nonzero but outside this mask still
// make an output call, which then writes nothing.
constexpr uint32_t kAnyOutput = 0x40d;

// The members named l are the schedule's lines in cents. They start at zero, and 5901 and 5903
// stay there for provinces other than Saskatchewan, so the total can add them without testing the
// province.
struct TransferLines {
  int64_t l5901 = 0, l5903 = 0, l5902 = 0, l5905 = 0, l5907 = 0, l5909 = 0, l5912 = 0;
  int64_t basicCredits = 0;
  int64_t taxableIncome = 0;
};

bool NoCredits(const PersonRecord& p) { return ResidencyTestFailed(p.ResidencyFlags); }

// One field of the current spouse-section instance: its amount (the
// province's own value when one is given for it), and whether it is there.
struct SectionAmount {
  bool present = false;
  int64_t amount = 0;
};
SectionAmount ReadAmount(int32_t person, uint16_t code, int32_t province) {
  SectionAmount a;
  // GetField leaves what it found in CurrentField, so the value has to be copied before the next
  // read. An absent field gives amount 0, which lets callers add the amount without testing
  // present.
  if (GetField(person, code, kFieldRestart | kFieldInSection) == 0) return a;
  a.present = true;
  a.amount = CurrentField.presentByJurisdiction[province] != 0 ? CurrentField.amountsByJurisdiction[province]
                                                                 : CurrentField.amount;
  return a;
}

// Caps amount at cap, raising the warning when it was above.
int64_t Cap(int64_t amount, int64_t cap, int32_t& warning) {
  // An amount equal to the cap passes without a warning.
  if (amount > cap) {
    warning += 1;
    return cap;
  }
  return amount;
}

// Ontario and Alberta have pension maximums of their own; the other provinces share the general
// one. The same figure limits the entered amount and is printed on the schedule.
int64_t PensionCap(int32_t p) {
  const YearParameters& y = YearParams;
  if (p == kOntario) return y.ProvPensionMaxOntario;
  if (p == kAlberta) return y.ProvPensionMaxAlberta;
  return y.PensionIncomeAmountMax;
}

// selectSpouse: the spouse's amounts are worked out with the spouse
// selected; without it they are read without selecting anybody.
void CoupleCase(int32_t current, int32_t p, bool output, bool selectSpouse, TransferLines& L) {
  const YearParameters& y = YearParams;
  const int32_t other = 1 - current;
  const PersonRecord& me = PersonSlots[current];
  const PersonRecord& spouse = PersonSlots[other];
  const int64_t* s = spouse.results;
  const int32_t spouseResidence = provcredit::Residence(spouse);
  const double spouseProration = provcredit::Proration(spouse);

  if (p == kSaskatchewan) {
    // The child amount is scaled by the spouse's proration: two children at a proration of 0.5
    // give one full child amount. The senior supplement below is not scaled. Both overrides are
    // applied here because the common override step in SpouseTransfer covers the other lines but
    // not 5901 and 5903.
    L.l5901 = ApplyRate(s[kProvForm155000Line6370SaskatchewanChildCount] * y.SaskChildAmount, spouseProration);
    GetLineOverride(ProvinceFormBase(kSaskatchewan), 5901, &L.l5901, current);
    L.l5903 = spouseResidence == kSaskatchewan && spouse.age >= kSeniorAge ? y.SaskSeniorSupplement : 0;
    GetLineOverride(ProvinceFormBase(kSaskatchewan), 5903, &L.l5903, current);
  }
  if (me.MultiJurisFlag != 0 && spouseResidence != p && p != kSaskatchewan) {
    L.basicCredits = s[kLine323TuitionEducationAmounts] + s[kLine312EiPremiumsAllowed] +
                     s[kLine222CppQppContributions] + s[kLine308CppQppContributions] + s[kLine300BasicPersonal];
  } else {
    L.basicCredits = ApplyRate(y.ProvBasicAmount[p], spouseProration) + s[kLine312EiPremiumsAllowed] +
                     s[kLine222CppQppContributions] + s[kLine308CppQppContributions] +
                     s[kResProvTuitionEducationClaimed];
  }
  L.taxableIncome = spouse.inputCounts[kIdAmountTaxableIncome] != 0 ? InputAmounts(spouse)[kIdAmountTaxableIncome]
                                                                    : s[kLine400];

  // Both branches ask for the same three amounts; the first selects the spouse and must select the
  // current person again, since the output that follows goes to the selected person.
  if (selectSpouse) {
    SelectPerson(other);
    L.l5902 = CalcProvAgeAmount(p, 0);
    L.l5905 = CalcProvPensionAmount(p, 0);
    L.l5907 = CalcProvDisabilityAmount(p, 0);
    SelectPerson(current);
  } else {
    L.l5902 = CalcProvAgeAmountOf(other, p, 0);
    L.l5905 = CalcProvPensionAmountOf(other, p, 0);
    L.l5907 = CalcProvDisabilityAmountOf(other, p, 0);
  }
  // A spouse with several jurisdictions who lives outside p has the amounts just computed replaced
  // by federal lines, except age and disability for Saskatchewan. This has to precede the
  // whole-age-amount test below, which puts p's own full amount in place of a nonzero federal one
  // when the spouse's net income is within p's threshold.
  if (spouse.MultiJurisFlag != 0 && spouseResidence != p) {
    if (p != kSaskatchewan) {
      L.l5902 = s[kLine301Age];
      L.l5907 = s[kLine316Disability];
    }
    L.l5905 = s[kLine314PensionIncome];
  }
  // A spouse whose income leaves the age amount whole transfers all of it.
  if (L.l5902 != 0 && s[kLine236NetIncome] <= y.ProvAgeThreshold[p]) L.l5902 = y.ProvAgeAmount[p];
  if (p == kAlberta) L.l5905 = std::min(L.l5905, y.ProvPensionMaxAlberta);

  const int32_t choice = spouse.TuitionTransferChoice;
  const int64_t* r = me.results;
  if (choice == kChoiceNoTransfer2 || choice == kChoiceNoTransfer7) {
    L.l5909 = 0;
  } else if (output) {
    // The stored figure is reused because the calculation has already lowered the credit room.
    // With 3,000.00 available and a room of 5,000.00 it takes 3,000.00 and leaves 2,000.00;
    // working it out again would give 2,000.00.
    L.l5909 = r[kResEntry1602];
  } else {
    L.l5909 = s[kResProvTuitionAvailableTransferSpouse];
    if (me.MultiJurisFlag != 0 && spouseResidence != p)
      L.l5909 = std::min(s[kResProvTuitionAvailableTransferSpouse], s[kResTransferableTuitionAmountTransferSteps]);
    if (choice != kChoiceUnlimited) L.l5909 = std::min(L.l5909, r[kResProvCreditRoom]);
  }
}

// Adds up the entered amounts over the section instances whose party is 1 or 2, counting e-file
// reasons where federal and provincial entries disagree, then limits the sums to the province's
// maximums.
void SingleCase(int32_t person, int32_t p, TransferLines& L) {
  const YearParameters& y = YearParams;
  PersonRecord& me = PersonSlots[person];
  int32_t* efile = me.EfileReasons[kEfileFederal];
  int32_t* warn = me.WarningCounters;
  int64_t age = 0, pension = 0, disability = 0, tuition = 0, senior = 0, children = 0, basic = 0, income = 0;
  int32_t born = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionRelatedParty, mode); mode = kSectionNext) {
    const int32_t party = SectionValues.integers[kRelatedPartySlot];
    if (party != 1 && party != 2) continue;
    // The first valid birth date is kept; later instances are not consulted for it.
    if (born == 0) {
      const char* text = SectionValues.texts[kBirthDateSlot];
      if (text != nullptr && *text != '\0') {
        const DateValue d = DateValue::FromText(text);
        if (d.IsValid()) born = d.year;
      }
    }
    const SectionAmount provAge = ReadAmount(person, kVarProvTransfAge, p);
    if (provAge.present) {
      age += provAge.amount;
    } else if (ReadAmount(person, kVarTransfAge, p).present) {
      efile[kReasonFederalAgeTransferAmountWithout] += 1;
    }
    const SectionAmount fed = ReadAmount(person, kVarTransfPension, p);
    const SectionAmount prov = ReadAmount(person, kVarProvTrPension, p);
    if (prov.present) pension += prov.amount;
    // Ontario and Alberta are left out because their pension maximums are their own, so their
    // amount may rightly differ from the federal one. A missing federal field reads as 0, so a
    // provincial 0 beside it raises neither reason.
    if (p != kOntario && p != kAlberta && prov.present) {
      if (prov.amount > 0 && !fed.present) {
        efile[kReasonProvincialPensionTransferAmountWithout] += 1;
      } else if (fed.amount != prov.amount) {
        efile[kReasonProvincialPensionTransferAmountDifferent] += 1;
      }
    }
    efile[kReasonFederalPensionTransferAmountWithout] = fed.present && !prov.present ? 1 : 0;
    const SectionAmount provDisability = ReadAmount(person, kVarProvTrDisabil, p);
    if (provDisability.present) {
      disability += provDisability.amount;
    } else if (ReadAmount(person, kVarTransfDisabil, p).present) {
      efile[kReasonFederalDisabilityTransferAmountWithout] += 1;
    }
    tuition += ReadAmount(person, kVarProvTrTuition, p).amount;
    if (p == kSaskatchewan) {
      // The senior supplement, like the taxable income below, is replaced by a later instance that
      // gives it, while the other amounts add up.
      const SectionAmount s = ReadAmount(person, kVarTransfSenior, p);
      if (s.present) senior = s.amount;
      children += ReadAmount(person, kVarTransfDependant, p).amount;
    }
    basic += ReadAmount(person, kVarProvTransfInfo, p).amount;
    const SectionAmount t = ReadAmount(person, kVarTaxableIncR, p);
    if (t.present) income = t.amount;
  }
  // The spouse's age at the end of the tax year; unknown without a valid
  // birth date.
  const int32_t spouseAge = born != 0 ? TaxYear - born : 0;

  // An unknown birth year leaves the age at 0, so an entered age amount is dropped; Cap is then
  // not called and no warning is raised.
  L.l5902 = spouseAge >= kSeniorAge ? Cap(age, y.ProvAgeAmount[p], warn[kWarnLimitedAgeAmountMaximumAllowable]) : 0;
  L.l5905 = Cap(pension, PensionCap(p), warn[kWarnLimitedPensionIncomeAmountMaximum]);
  int64_t disabilityCap = y.ProvDisabilityAmount[p];
  // The range starts at 1 because 0 stands for an unknown age, which must not earn the supplement
  // for minors.
  if (spouseAge >= 1 && spouseAge <= 17) disabilityCap += y.ProvDisabilitySupplement[p];
  L.l5907 = Cap(disability, disabilityCap, warn[kWarnLimitedDisabilityAmountMaximumAllowable]);
  const int64_t tuitionCap = p == kOntario ? y.OntarioTuitionTransferMax : y.TuitionTransferMax;
  L.l5909 = Cap(tuition, tuitionCap, warn[kWarnLimitedTuitionEducationAmountsMaximum]);
  if (p == kSaskatchewan) {
    L.l5901 = children;
    // Below 65, or with the age unknown, the supplement is refused and an entered one is reported
    // as an e-file reason; from 65 on it is limited to the maximum.
    if (spouseAge < kSeniorAge) {
      efile[kReasonAgeAmountTransferSpouseToo] = senior > 0 ? 1 : 0;
      L.l5903 = 0;
    } else {
      L.l5903 = Cap(senior, y.SaskSeniorSupplement, warn[kWarnLimitedSeniorSupplementaryAmountMaximum]);
    }
  }
  const bool any = L.l5902 != 0 || L.l5905 != 0 || L.l5907 != 0 || L.l5909 != 0 || L.l5903 != 0;
  if (basic == 0) efile[kReasonProvincialTransferAmountWithoutEntering] = any ? 1 : 0;
  if (me.StatusChange90DayMark != 0 && any) warn[kWarnFederalGuideNotTransferUnused] += 1;
  L.basicCredits = basic;
  L.taxableIncome = income;
}

void WriteSchedule(int32_t p, uint32_t flags, const TransferLines& L, int64_t total, int64_t transferred,
                   bool noRoom) {
  const YearParameters& y = YearParams;
  // Reads the selected person rather than a slot number, so an output call must arrive with the
  // schedule's person selected.
  PersonRecord& me = CurrentRecord();
  const int64_t* r = CurResults;
  const bool residence = provcredit::Residence(me) == p;
  const bool page = (flags & (kPrint | kColumns)) != 0;
  const uint8_t mark = transferred == 0 || r[kResProvSpouseTransfer] == 0 || noRoom ? 1 : 0;
  if (transferred == 0) {
    const bool shown = residence && me.DisplayFlags[kDisplayFlagAll - 1] != 0;
    const bool couplePage = page && CoupleFlag == 1 && total != 0 && L.l5912 - total < kPageMargin && !NoCredits(me);
    if (!shown && !couplePage) return;
  }
  const bool print = (flags & kPrint) != 0;
  const bool columns = (flags & kColumns) != 0;
  uint16_t mainGroup = 1001;
  if (page) {
    BeginPage(print ? "P31" : "SD2", 0, mark);
    // A schedule with an amount: the federal forms list writes the federal
    // spouse-transfer page after it.
    if (mark == 0) SetKeyWord(me.keyArea, kKeyProvFormsMarker, 1);
    if (print) PutMarkupNumber(100, p + 200);
    PutText(200, ProvinceAbbrev(static_cast<uint32_t>(p)));
    if (columns) PutCodedValue(102, 1, static_cast<uint16_t>(p));
    if (columns && !print) {
      switch (p) {
        case 2: case 3: case 4: case 5: PutEmptyGroup(1101); PutEmptyGroup(1202); PutEmptyGroup(1302); break;
        case 6: PutEmptyGroup(1101); PutEmptyGroup(1231); break;
        case 12: PutEmptyGroup(1101); PutEmptyGroup(1230); break;
        case 18: PutEmptyGroup(1991); PutEmptyGroup(1201); PutEmptyGroup(1301); break;
        default: PutEmptyGroup(1101); PutEmptyGroup(1201); PutEmptyGroup(1301); break;
      }
    }
    if (print) {
      // Codes 2 to 5 move down by one and 18 becomes 14; other codes are their own group number.
      // Code 3 thus opens group 2 and code 9 group 9.
      const uint16_t outer = static_cast<uint16_t>(p == 18 ? 14 : (p <= 5 ? p - 1 : p));
      BeginGroup(outer);
      mainGroup = p == kSaskatchewan ? 1000 : 1001;
    } else {
      switch (p) {
        case kSaskatchewan: mainGroup = 1000; break;
        case 2: case 3: case 4: case 5: case 12: mainGroup = 1001; break;
        case kOntario: mainGroup = 1003; break;
        default: mainGroup = 1002; break;
      }
    }
    BeginGroup(mainGroup);
    PutAmount(1, y.ProvAgeThreshold[p]);
    PutAmount(2, y.ProvAgeAmount[p]);
    PutAmount2(5, 51, total);
    PutAmount(6, L.taxableIncome);
    PutAmount(7, L.basicCredits);
    if (print) {
      PutAmount(11, y.ProvAgeAmount[p]);
      PutAmount(21, PensionCap(p));
    }
    PutAmountAlways(8, L.l5912);
    PutAmountAlways(9, transferred);
  }
  if (p == kSaskatchewan) {
    PutAmount(5901, L.l5901);
    PutAmount(5903, L.l5903);
  }
  PutAmount(5902, L.l5902);
  PutAmount(5905, L.l5905);
  PutAmount(5907, L.l5907);
  PutAmount(5909, L.l5909);
  if ((flags & kEfile) != 0) {
    PutAmountAlways(5912, L.l5912 <= 0 ? kEfileZeroLine5912 : L.l5912);
    if (r[kLine326SpouseTransfer] == 0 && r[kResCountSpouseTransferPagesWritten] != 0) {
      const int64_t* o = PersonSlots[CurrentPerson == 1 ? 0 : 1].results;
      PutAmount(353, o[kLine301Age]);
      PutAmount(355, o[kLine314PensionIncome]);
      PutAmount(357, o[kLine316Disability]);
      PutAmount(360, r[kResAmountSpouseTransferSchedule235]);
      PutAmount(351, r[kResAmountSpouseTransferSchedule]);
    }
  } else {
    PutAmountAlways(5912, L.l5912);
  }
  // The group was opened only for a page; with e-file or summary flags alone the lines are put
  // without one.
  if (page) EndGroup(mainGroup);
}

}  // namespace

namespace {

// The schedule of person slot current; an output call is made for the
// person selected.
void SpouseTransfer(int32_t current, int32_t p, uint32_t flags, bool selectSpouse) {
  // Returning here leaves the stored results as they were; they are not reset to zero.
  if (!provcredit::IsCreditProvince(p)) return;
  const YearParameters& y = YearParams;
  const bool output = flags != 0;
  TransferLines L;
  // The couple's case ends with the current person selected, as it found
  // it: only the single case of an outside call selects the person here.
  // The credit pass's call (selectSpouse false) is made for the person
  // selected, whom the pass's tuition transfer selects again before
  // anything is written or the selection is read; the single case reads
  // and writes the slot by its number.
  if (CoupleFlag != 0) {
    CoupleCase(current, p, output, selectSpouse, L);
  } else {
    SingleCase(current, p, L);
    if (selectSpouse) SelectPerson(current);
  }
  PersonRecord& me = PersonSlots[current];
  int64_t* r = me.results;
  const int32_t form = ProvinceFormBase(p);

  // Income of 15,000.00 with basic credits of 12,000.00 gives 3,000.00 here, and income below the
  // credits gives 0. The overrides follow at once, so that the total and the transfer are built
  // from the overridden lines.
  L.l5912 = PositiveDiff(L.taxableIncome, L.basicCredits);
  GetLineOverride(form, 5912, &L.l5912, current);
  GetLineOverride(form, 5902, &L.l5902, current);
  GetLineOverride(form, 5905, &L.l5905, current);
  GetLineOverride(form, 5907, &L.l5907, current);
  GetLineOverride(form, 5909, &L.l5909, current);
  const int64_t total = L.l5903 + L.l5901 + L.l5907 + L.l5905 + L.l5902 + L.l5909;

  int64_t transferred = 0;
  // Taken before the room is lowered below, so tuition that uses up the last of the room does not
  // cancel the transfer it belongs to.
  const bool noRoom = r[kResProvCreditRoom] == 0;
  if (!output) {
    transferred = noRoom ? 0 : ApplyRate(PositiveDiff(total, L.l5912), provcredit::Proration(me));
    if (CoupleFlag != 0) r[kResProvCreditRoom] = PositiveDiff(r[kResProvCreditRoom], L.l5909);
  } else {
    transferred = r[kResProvSpouseTransfer];
  }
  // Applied to calculated and stored transfers alike, and before the writing, so the schedule
  // shows the same zero that the results hold.
  if (me.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn || NoCredits(me)) transferred = 0;

  if ((flags & kAnyOutput) != 0) WriteSchedule(p, flags, L, total, transferred, noRoom);
  if (output) return;

  r[kResEntry1602] = transferred > 0 ? L.l5909 : 0;
  r[kResProvSpouseTransfer] = transferred;
  r[kResEntry679] = L.l5907;
  if (p == kManitoba) {
    r[kResManitobaSpouseTransfer] = L.l5907 + L.l5902;
    // Set when the transfer is more than tuition alone and a disability amount is part of it:
    // 5,000.00 transferred with 3,000.00 of tuition gives 1.
    r[kResEntry201] = L.l5907 != 0 && transferred > r[kResEntry1602] ? 1 : 0;
  }
  const PersonRecord& other = PersonSlots[1 - current];
  r[kResManitobaSpouseAgeReduction] = provcredit::Residence(me) == kManitoba && other.age >= kSeniorAge &&
                                              L.l5902 > 0 && L.l5902 > L.l5912
                                          ? y.ManitobaSpouseAgeReduction
                                          : 0;
}

}  // namespace

void CalcProvSpouseTransfer(int32_t p, uint32_t flags) {
  // CurrentPerson 1 means slot 1; other values fall to slot 0.
  SpouseTransfer(CurrentPerson == 1 ? 1 : 0, p, flags, true);
}

// Neither person is selected to work out the schedule: it saves two
// selections for the spouse's amounts, two more for the other person's
// schedule, and the credit pass selects both persons again before it writes
// anything or reads the selection.
void CalcProvSpouseTransferInPass(int32_t slot, int32_t p) { SpouseTransfer(slot, p, 0, false); }
