#include "specialforms/spousetransfer.h"

#include <algorithm>

#include "calc/rounds.h"  // RoundCarryTable
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "clientdata/personload.h"  // ResidencyFlags bits
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kForm21000 = 21000;

// Section 3: the spouse data of a person who files alone, and the slots of
// its values.
constexpr int32_t kSectionRelatedParty = 3;
constexpr int kSlotRelatedParty = 2;  // RelatedParty (integer): 1 or 2 for a spouse
constexpr int kSlotBirthDate = 1;     // Birth-date.r (text)
constexpr int kSlotTaxableIncome = 18;  // Taxable-Inc.r
constexpr int kSlotOwnCredits = 23;     // Transf-Info
// The transferable amounts, federal and provincial, in the order age,
// pension, disability, tuition, own credits.
constexpr int kPairs = 5;
constexpr int kFederalSlots[kPairs] = {20, 24, 22, 26, kSlotOwnCredits};  // Transf-Age, -Pension, -Disabil, -Tuition
constexpr int kProvincialSlots[kPairs] = {3, 6, 4, 7, 5};  // Prov-Transf-Age, -Tr-Pension, -Tr-Disabil, -Tr-Tuition, -Transf-Info
constexpr int kPairReasons[kPairs] = {kReasonProvincialAgeTransferAmountWithout,
                                      kReasonProvincialPensionTransferAmountWithout,
                                      kReasonProvincialDisabilityTransferAmountWithout,
                                      kReasonProvincialTuitionTransferAmountWithout,
                                      kReasonProvincialTransferAmountWithoutEntering};
enum Pair { kAge, kPension, kDisability, kTuition, kOwnCredits };

// The identification amount of a spouse entered by taxable income.
constexpr int kIdAmountTaxableIncome = kExtTaxableIncome - kExtendedResultsBase;

constexpr int32_t kEfileFederal = 0;
constexpr int32_t kSeniorAge = 65;
constexpr int32_t kMinorAge = 18;
constexpr uint32_t kTrusteeReturn = 3;
// Tuition transfer choices of the spouse that keep the tuition.
constexpr int32_t kChoiceNoTransfer2 = 2;
constexpr int32_t kChoiceNoTransfer7 = 7;
// A zero line 351 is filed electronically as 1.00.
constexpr int64_t kEfileZeroLine351 = 1'00;
// Status change of the other person within the tax year.
constexpr uint32_t kStatusChangeInYear = 2;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

struct SpouseValues {
  int64_t age = 0, pension = 0, disability = 0, tuition = 0, income = 0, ownCredits = 0;
};

// The spouse's figures from the spouse's computed return.  A spouse
// entered by taxable income (Taxable-Income, section 138) brings that
// amount in place of line 260.
SpouseValues FromSpouseReturn(const PersonRecord& spouse) {
  const int64_t* o = spouse.results;
  SpouseValues v;
  v.income = spouse.inputCounts[kIdAmountTaxableIncome] != 0 ? o[kExtTaxableIncome]
                                                              : FloorAtZero(o[kLine260TaxableIncome]);
  v.ownCredits = o[kLine300BasicPersonal] + o[kLine308CppQppContributions] + o[kLine310CppQppContributions] +
                 o[kLine312EiPremiumsAllowed] + o[kLine323TuitionEducationAmounts];
  v.age = o[kLine301Age];
  v.pension = o[kLine314PensionIncome];
  v.disability = o[kLine316Disability];
  const int32_t choice = spouse.TuitionTransferChoice;
  v.tuition = choice == kChoiceNoTransfer2 || choice == kChoiceNoTransfer7
                  ? 0
                  : o[kResTransferableTuitionAmountTransferSteps];
  return v;
}

// Caps amount at cap, counting the warning when it was above.
int64_t Cap(int64_t amount, int64_t cap, int32_t& warning) {
  if (amount <= cap) return amount;
  warning += 1;
  return cap;
}

// The spouse's figures the person entered (section 3, the instances of a
// spouse), each capped at what the year allows.
SpouseValues FromSpouseData(PersonRecord& p) {
  const YearParameters& y = YearParams;
  const int32_t slot = Slot();
  int64_t sums[kPairs] = {};
  int64_t income = 0;
  int32_t born = 0;
  {
    SectionCtxGuard guard;
    for (bool found = GetSection(slot, kSectionRelatedParty, kSectionFirst); found;
         found = GetSection(slot, kSectionRelatedParty, kSectionNext)) {
      const SectionArea& v = SectionValues;
      const int32_t party = v.integers[kSlotRelatedParty];
      if (party != 1 && party != 2) continue;
      if (born == 0) {
        const char* text = v.texts[kSlotBirthDate];
        if (text && *text) {
          const DateValue d = DateValue::FromText(text);
          if (d.IsValid()) born = d.year;
        }
      }
      for (int i = 0; i < kPairs; ++i) {
        sums[i] += v.amounts[kFederalSlots[i]];
        if (v.amountCounts[kProvincialSlots[i]] != 0 && v.amountCounts[kFederalSlots[i]] == 0)
          p.EfileReasons[kEfileFederal][kPairReasons[i]] += 1;
      }
      income += v.amounts[kSlotTaxableIncome];
    }
  }
  // The spouse's age at the end of the tax year; no date gives no age.
  const int32_t age = born != 0 ? TaxYear - born : 0;
  SpouseValues s;
  int32_t* warn = p.WarningCounters;
  if (age >= kSeniorAge) {
    s.age = Cap(sums[kAge], y.AgeAmountMax, warn[kWarnLimitedAgeAmountMaximumAllowable]);
  } else if (age > 0) {
    p.EfileReasons[kEfileFederal][kReasonAgeAmountTransferSpouseToo] = sums[kAge] > 0 ? 1 : 0;
  }
  s.pension = Cap(sums[kPension], y.PensionIncomeAmountMax, warn[kWarnLimitedPensionIncomeAmountMaximum]);
  const int64_t disabilityCap = y.DisabilityBaseAmount + (age > 0 && age < kMinorAge ? y.DisabilitySupplementMax : 0);
  s.disability = Cap(sums[kDisability], disabilityCap, warn[kWarnLimitedDisabilityAmountMaximumAllowable]);
  s.tuition = Cap(sums[kTuition], y.TuitionTransferMax, warn[kWarnLimitedTuitionEducationAmountsMaximum]);
  s.income = income;
  s.ownCredits = sums[kOwnCredits];
  return s;
}

// Whether the page and the line fields are written.
bool PageWanted(const PersonRecord& p, int32_t flags, int64_t S, int64_t line351) {
  const int64_t* r = p.results;
  if (r[kLine326SpouseTransfer] != 0 || RoundCarryTable[Slot()][kCarryProvCredits][kCarryPrevious] != 0) return true;
  if ((flags & kSpouseTransferPage) != 0 && CoupleFlag == 1 && S != 0 &&
      line351 - S < YearParams.SpouseTransferPageMargin && (p.ResidencyFlags & kResidencyNonResident) == 0)
    return true;
  return KeyWord(p.keyArea, kKeyProvFormsMarker) != 0;
}

}  // namespace

void CalcSpouseTransfer(int32_t print) {
  const YearParameters& y = YearParams;
  const int32_t flags = print;
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;

  SpouseValues s;
  if (CoupleFlag == 1) {
    s = FromSpouseReturn(PersonSlots[1 - Slot()]);
  } else if (p.sectionCounts[kSectionRelatedParty] != 0) {
    s = FromSpouseData(p);
  } else {
    return;
  }

  // T1 line 351: the spouse's income the spouse's own credits leave.
  int64_t line351 = FloorAtZero(s.income - s.ownCredits);
  GetLineOverride(kFormT1, 351, &line351);
  GetLineOverride(kFormT1, 353, &s.age);
  GetLineOverride(kFormT1, 355, &s.pension);
  GetLineOverride(kFormT1, 357, &s.disability);

  const double factor = p.ProrationFactor1 * p.ProrationFactor2;
  int64_t tuition = r[kLine360TuitionTransferredSpouse];
  if (flags == 0) {
    // The tuition the person can still use: the credit room as an amount,
    // less what the other transfers take of it above line 351.
    const int64_t room =
        DivideByRate(DivideByRate(r[kExtCreditRoom], y.FedCreditRate), factor);
    const int64_t limit = FloorAtZero(room - FloorAtZero(s.age + s.pension + s.disability - line351));
    r[kResSpouseTransferLimitTuition] = limit;
    tuition = std::min(s.tuition, limit);
    GetLineOverride(kFormT1, 360, &tuition);
  }
  const int64_t S = s.disability + tuition + s.age + s.pension;

  // T1 line 326: the transfers above line 351, once per repeat of the
  // pass, lowering the credit room left for the credits after it.
  if (flags == 0 && r[kExtCreditRoom] > 0) {
    r[kLine326SpouseTransfer] = ApplyRate(FloorAtZero(S - line351), factor);
    r[kExtCreditRoom] = FloorAtZero(r[kExtCreditRoom] - ApplyRate(r[kLine326SpouseTransfer], y.FedCreditRate));
  }

  if ((flags & (kSpouseTransferPage | kSpouseTransferLines | kSpouseTransferEfile)) != 0 &&
      PageWanted(p, flags, S, line351)) {
    const int64_t line326 = r[kLine326SpouseTransfer];
    const bool nothing = line326 == 0 && RoundCarryTable[Slot()][kCarryProvCredits][kCarryPrevious] == 0;
    if ((flags & kSpouseTransferPage) != 0) {
      BeginPage("S03", nothing ? 1 : 0, 0);
      r[kResCountSpouseTransferPagesWritten] += 1;
      PutAmount(15, s.income);
      PutAmount(19, s.ownCredits);
    }
    const bool efile = (flags & kSpouseTransferEfile) != 0;
    if ((flags & (kSpouseTransferPage | kSpouseTransferLines)) != 0 || (efile && line326 != 0)) {
      if (efile && line351 == 0) PutAmountAlways(351, kEfileZeroLine351);
      else PutAmount(351, line351);
      PutAmount(353, s.age);
      PutAmount(355, s.pension);
      PutAmount(357, s.disability);
      PutAmount(360, tuition);
    }
    if (line326 == 0) {
      r[kResAmountSpouseTransferSchedule] = line351;
      r[kResAmountSpouseTransferSchedule235] = tuition;
    }
    if ((flags & kSpouseTransferPage) != 0) {
      PutAmount(27, S);
      PutAmountAlways(28, line351);
      PutAmountAlways(29, line326);
    }
  }

  if (flags != 0) return;
  int64_t line326 = r[kLine326SpouseTransfer];
  if (p.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn || (p.ResidencyFlags & kResidencyNonResident) != 0)
    line326 = 0;
  GetLineOverride(kFormT1, 326, &line326);
  r[kLine326SpouseTransfer] = line326;
  r[kLine351SpouseNetIncome] = line351;
  r[kLine355PensionTransferredSpouse] = s.pension;
  if (line326 > 0) {
    r[kLine353AgeTransferredSpouse] = s.age;
    r[kLine357DisabilityTransferredSpouse] = s.disability;
    r[kLine360TuitionTransferredSpouse] = tuition;
  } else {
    r[kLine353AgeTransferredSpouse] = 0;
    r[kLine357DisabilityTransferredSpouse] = 0;
    r[kLine360TuitionTransferredSpouse] = 0;
  }
}

void CalcQueForm21000Line52() {
  const YearParameters& y = YearParams;
  PersonRecord& p = CurrentRecord();
  const PersonRecord& other = PersonSlots[1 - Slot()];
  int64_t* r = p.results;
  const int64_t* o = other.results;
  if (CoupleFlag != 1 || other.status != kStatusChangeInYear || other.QueDisability == 0) return;

  // Form 21000 line 52: the credit of the spouse's disability amount.
  int64_t line52 = ApplyRate(o[kQueLine376Disability], y.QueImpairedSpouseRate);
  GetLineOverride(kForm21000, 52, &line52);
  r[kQueForm21000Line52CreditSpouseAbsorbed] = line52;
  // What the spouse's own tax absorbs of it: the tax left after the
  // credits of the spouse's own amounts.
  const int64_t own = o[kQueLine351QppContributionsAllowed] + o[kQueLine352EiPremiums] + o[kQueLine354] +
                      o[kQueLine373UnionProfessionalDues] + y.QueImpairedSpouseBase;
  const int64_t absorbed = FloorAtZero(o[kQueLine401TaxTaxableIncome] - ApplyRate(own, y.QueImpairedSpouseRate));
  const int64_t unused = FloorAtZero(line52 - absorbed);
  r[kResQueAmountClearedBankruptcyCouples] = unused;
  const int64_t amount = std::min(ApplyRate(unused, y.QueImpairedSpouseMultiplier), y.QueImpairedSpouseCap);
  r[kResQuePersonAmount1306] = ApplyRate(amount, p.ProrationFactor2 * p.ProrationFactor1);
}
