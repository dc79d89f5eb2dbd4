#include "quebec/schedules/form22000.h"

#include <algorithm>

#include "calc/sectionroutines.h"
#include "calc/yearsetup.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kForm = 22000;
constexpr int32_t kQuebecJurisdiction = 1;
constexpr uint32_t kProvinceQuebec = 1;

// Identification values of the person.
constexpr int kIdValueAlone = 1;  // 1 when the person lives alone
constexpr uint32_t kPreBankruptcyReturn = 1;
constexpr uint32_t kTrusteeReturn = 3;

// Status change of the year (PersonRecord::status).
constexpr uint32_t kChangeBeforeYear = 1;
constexpr uint32_t kChangeInYear = 2;

// Flags.
constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kSummary = 0x04;
constexpr uint32_t kEfile = 0x08;
constexpr uint32_t kEfileOtherWorksheet = 0x40;

// Field bases: summary fields on the caller's page, the spouse's worksheet,
// the child-care pages' family income block.
constexpr uint16_t kSummaryBase = 200;
constexpr uint16_t kSummaryBaseBlock2 = 366;
constexpr uint16_t kPrintBaseBlock2 = 66;
constexpr uint16_t kOtherWorksheetBase = 2000;

// Rate of line 31 (of line 18), part of the form rather than of the year.
constexpr double kLine31Rate = 0.15;
// The age at which the age amount is granted, and the least age of the
// medical credit.
constexpr int32_t kAgeAmountAge = 65;
constexpr int32_t kMedicalCreditLeastAge = 18;
// Line 18 up to which lines 20 to 34 are printed without a line 34.
constexpr int64_t kPrintLine18Limit = 50'000'00;
// Amounts from which the e-filing refuses the return (still used as they are).
constexpr int64_t kEfileAmountLimit = 100'000'000'00;
// Residency bits that shut out the medical credit, and the property-tax
// credit; the least proration factor of the property-tax credit.
constexpr uint8_t kResidencyNoMedicalCredit = 0x1D;
constexpr uint8_t kResidencyNoPropertyCredit = 0xDD;
constexpr double kLeastProration = 0.001;
// Codes of the optimiser that give a person the family's medical expenses.
constexpr int64_t kMedicalClaimCodeA = 10;
constexpr int64_t kMedicalClaimCodeB = 28;
// Display-OV value that asks for this schedule.
constexpr int kDisplayForm22000 = 6;
// Pre-bankruptcy amounts carried into the return after a bankruptcy: work
// income (information 16, line 95) and retirement income (6, line 87).
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptWorkInfo = 16;
constexpr int32_t kPreBankruptWorkLine = 95;
constexpr int32_t kPreBankruptPensionInfo = 6;
constexpr int32_t kPreBankruptPensionLine = 87;
// The person's form counter of page A03 (a word of the key area).
constexpr int kKeyA03PageCount = 87 * 4;

PersonRecord& Slot(int32_t s) { return PersonSlots[s == 1 ? 1 : 0]; }
int64_t* Res(int32_t s) { return Slot(s).results; }
int32_t Other() { return CurrentPerson == 1 ? 0 : 1; }
bool SpouseForYear() { return CurrentRecord().jointClaim != 0; }

bool BankruptcyShutsOut(const PersonRecord& p) {
  const uint32_t kind = p.IdNumbers[kIdValueBankruptcy];
  return kind == kPreBankruptcyReturn || kind == kTrusteeReturn;
}
bool InQuebec(const PersonRecord& p) { return p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec; }

void Override(int32_t line, int64_t* amount, int32_t person = -1) { GetLineOverride(kForm, line, amount, person); }

// Raises the e-filing reason of an amount too large for the Quebec
// transmission; the amount itself is used as it is.
void CheckEfileLimit(PersonRecord& p, int64_t amount) {
  if (amount >= kEfileAmountLimit) p.EfileReasons[kEfileQuebec][kReasonCertainAmountsExceedMaximumAllowed] += 1;
}

// The slots whose amounts a routine combines: the current person first, then
// the other person when the two are spouses for the year.
int32_t SlotsOfYear(int32_t slots[2]) {
  slots[0] = CurrentPerson;
  slots[1] = Other();
  return SpouseForYear() ? 2 : 1;
}

// The medical credit test for person slot s with its work income.
bool MedicalCreditEligible(int32_t s, int64_t workIncome) {
  const PersonRecord& p = Slot(s);
  const YearParameters& y = YearParams;
  return p.results[kQueForm22000Line14FamilyIncome] <= y.QueMedicalCreditCeiling && InQuebec(p) &&
         p.ProrationFactor1 == 1.0 && p.age >= kMedicalCreditLeastAge && workIncome >= y.QueMedicalCreditWorkIncome &&
         (p.ResidencyFlags & kResidencyNoMedicalCredit) == 0 && !BankruptcyShutsOut(p);
}

// The work income with what a return after a bankruptcy carries in.
int64_t WithPreBankruptWork(int64_t work) {
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptWorkInfo, kPreBankruptWorkLine, &work, 0);
  return work;
}

// Entry 23 of the warnings for every status change of kind 2 or 3 that is
// met, in order, before the first one dated in the tax year.
void CheckStatusChanges() {
  if (CurrentRecord().sectionCounts[kStatusChangeSection] == 0) return;
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t m = kSectionFirst; GetSection(CurrentPerson, kStatusChangeSection, m); m = kSectionNext) {
    const int32_t kind = SectionValues.integers[kStatusChangeKindSlot];
    if (kind != 2 && kind != 3) continue;
    const DateTextInfo* date = ParseDateText(SectionValues.texts[kStatusChangeDateSlot]);
    if (date && date->valid && date->year == TaxYear) break;
    CurrentRecord().WarningCounters[kWarnReportedChangeMaritalStatusNot] += 1;
  }
  if (saved) RestoreSectionCtx(&saved);
}

// A status change in the year dated 31 December.
bool ChangeOnLastDay(const PersonRecord& p) {
  const DateTextInfo* date = ParseDateText(p.statusChangeDateText);
  return date && date->valid && date->day == 31 && date->month == 12;
}

}  // namespace

int64_t QueA03WorkIncome() {
  const int64_t* r = CurResults;
  const int64_t reconciliation = FloorAtZero(r[kResQueReconciliationAddition] -
                                             r[kResBusinessStatementsTotalSubtractedConvergence]);
  const int64_t work = reconciliation + FloorAtZero(r[kQueForm32000Line26BusinessIncome]) +
                       FloorAtZero(r[kQueForm32000Line25BusinessIncome]) +
                       FloorAtZero(r[kQueForm32000Line23BusinessIncome]) +
                       FloorAtZero(r[kQueForm32000Line24BusinessIncome]) +
                       (r[kResWorkIncomeAmountMedicalChild] - r[kResEmploymentOtherSlipAmount1701]) +
                       r[kQueLine107OtherEmploymentIncome] + r[kQueLine105] + r[kQueLine101EmploymentIncome];
  return PositiveDiff(work, r[kQueLine205] + r[kQueLine373UnionProfessionalDues] + r[kQueLine207EmploymentDeductions]);
}

int32_t IsQueA03Eligible() {
  return MedicalCreditEligible(CurrentPerson, WithPreBankruptWork(QueA03WorkIncome())) ? 1 : 0;
}

void CalcQueA03FamilyIncome(int32_t flags, int32_t block) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  // Line 12: the spouse's net income, entered when the spouse is not
  // computed with this return.
  int64_t line12 = SpouseForYear() ? OtherResults[kResQueFamilyCreditIncome] + OtherResults[kResOptionalReturnNetIncome]
                                   : r[kResSpouseNetIncomeEnteredQue];
  Override(12, &line12);
  CheckEfileLimit(p, line12);

  // Line 14: family income.
  const int64_t own = r[kResQueFamilyCreditIncome] + r[kResOptionalReturnNetIncome];
  r[kQueForm22000Line14FamilyIncome] = FloorAtZero(line12) + FloorAtZero(own);
  Override(14, &r[kQueForm22000Line14FamilyIncome]);

  // Line 18: family income above the year's threshold.
  r[kQueForm22000Line18FamilyIncomeAbove] =
      PositiveDiff(r[kQueForm22000Line14FamilyIncome], y.QueFamilyIncomeThreshold);
  Override(18, &r[kQueForm22000Line18FamilyIncomeAbove]);

  if ((flags & (kPrint | kSummary)) == 0) return;
  uint16_t base = block == 1 ? 0 : kPrintBaseBlock2;
  if (flags & kSummary) base = block == 1 ? kSummaryBase : kSummaryBaseBlock2;
  PutAmount(base + 12, FloorAtZero(line12));
  if (flags & kPrint) {
    PutAmountAlways(base + 10, FloorAtZero(own));
    PutAmountAlways(base + 14, r[kQueForm22000Line14FamilyIncome]);
    if (block == 1) PutAmountAlways(base + 18, r[kQueForm22000Line18FamilyIncomeAbove]);
  }
}

void CalcQueA03Lines33To34(int32_t flags, int32_t otherOnly) {
  const YearParameters& y = YearParams;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t self = CurrentPerson;
  const int32_t other = Other();

  // Lines 22 and 23: the age amounts of the person and, for a spouse of the
  // year, of the spouse.
  int32_t slots[2];
  const int32_t count = SlotsOfYear(slots);
  int64_t age[2] = {0, 0};  // by slot
  for (int32_t i = 0; i < count; ++i) {
    const PersonRecord& q = Slot(slots[i]);
    if (q.age >= kAgeAmountAge && !BankruptcyShutsOut(q)) age[slots[i]] = y.QueAgeAmount;
  }

  // Line 20: the amount for a person living alone.
  int64_t line20 = 0;
  if (p.IdNumbers[kIdValueAlone] == 1 && p.status != kChangeBeforeYear && !BankruptcyShutsOut(p) &&
      p.ProrationFactor1 == 1.0)
    line20 = y.QueLivingAloneAmount;
  Override(20, &line20);

  // A person whose status changed (a death) before turning 65 has no age
  // amount.
  if (p.status == kChangeInYear && IsChangeBeforeAge65(self) == 1) age[self] = 0;
  Override(22, &age[self]);
  if (count == 2) Override(23, &age[other]);

  CheckStatusChanges();

  // Lines 27 and 28: the retirement-income amounts; the spouse's line 34.
  int64_t line27 = CalcQueA03Line82(self, 0, 0);
  Override(27, &line27);
  int64_t line28 = 0;
  int64_t spouseLine34 = 0;
  if (SpouseForYear()) {
    line28 = CalcQueA03Line82(other, 0, 0);
    Override(28, &line28);
    spouseLine34 = OtherResults[kQueLine361SplitBetweenSpouses];
  }

  // Line 30: the total, nil when either spouse is in the return before a
  // bankruptcy.
  int64_t line30 = line27 + line28 + age[self] + age[other] + line20;
  if (p.IdNumbers[kIdValueBankruptcy] == kPreBankruptcyReturn ||
      (CoupleFlag != 0 && Slot(other).IdNumbers[kIdValueBankruptcy] == kPreBankruptcyReturn))
    line30 = 0;
  Override(30, &line30);

  // Line 31: 15% of line 18; line 32: the amount the spouses share.
  int64_t line31 = ApplyRate(r[kQueForm22000Line18FamilyIncomeAbove], kLine31Rate);
  Override(31, &line31);
  int64_t line32 = PositiveDiff(line30, line31);
  Override(32, &line32);

  if (line20 == 0) p.WarningCounters[kWarnClaimedQuebecAllowancePersonsLiving] = 0;

  r[kQueForm22000Line20PersonLivingAlone] = line20;
  r[kQueForm22000Line32Shareable] = line32;
  for (int32_t i = 0; i < count; ++i) Res(slots[i])[kQueForm22000Line22AgePerson] = age[slots[i]];
  r[kQueForm22000Line30Total] = line30;
  Override(33, &spouseLine34);
  // Line 34 is the sharing step's result, which took its override already:
  // only a replacing override is applied again.
  GetReplacingLineOverride(kForm, 34, &r[kQueLine361SplitBetweenSpouses]);

  if (flags == 0) return;
  const bool amounts = Slot(0).age >= kAgeAmountAge || Slot(1).age >= kAgeAmountAge || line30 != 0 ||
                       p.IdNumbers[kIdValueAlone] == 1;
  const int64_t line34 = r[kQueLine361SplitBetweenSpouses];
  const int64_t line18 = r[kQueForm22000Line18FamilyIncomeAbove];
  if (!amounts || !(otherOnly == 1 || line34 != 0 || line18 <= kPrintLine18Limit)) return;
  const uint16_t base = (flags & kSummary) ? kSummaryBase : 0;
  if ((flags & kEfile) && line34 > 0) {
    PutAmount(base + 20, line20);
    PutAmount(base + 22, age[self]);
  }
  if (flags & (kPrint | kSummary)) {
    PutAmount(base + 20, line20);
    PutAmount(base + 22, age[self]);
    PutAmount(base + 23, age[other]);
    PutAmount(base + 27, line27);
    PutAmount(base + 28, line28);
    if (flags & kPrint) {
      PutAmountAlways(30, line30);
      PutAmount(49, line18);
      PutAmount(31, line31);
      PutAmount(32, line32);
    }
    PutAmount(base + 33, spouseLine34);
  }
  PutAmount(base + 34, line34);
}

int64_t CalcQueA03Line82(int32_t slot, uint32_t flags, int32_t otherOnly) {
  const int32_t caller = CurrentPerson;
  const int32_t p = slot == 1 ? 1 : 0;
  SelectPerson(p);
  const int64_t* r = CurResults;

  // Line 70: the retirement income.
  int64_t sum = r[kResEntry1178] + r[kResPensionAmount] + r[kResEntry1501] + r[kResPreBankruptcyStoredAmountCode];
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptPensionInfo, kPreBankruptPensionLine, &sum, 0);
  Override(70, &sum, p);

  // Lines 74, 76 and 77: the parts that do not qualify, each at most line 70.
  int64_t line74 = std::min(sum, r[kResEntry489]);
  Override(74, &line74, p);
  int64_t line76 = std::min(sum, r[kResIndianExemptIncomeCode2]);
  Override(76, &line76, p);
  int64_t line77 =
      std::min(sum, r[kResForeignIncomeDeductionA] + r[kResPensionIncomeCutA] + r[kResQueForeignIncomeDeductionB]);
  Override(77, &line77, p);

  // Line 78: their total.
  int64_t total = line74 + line76 + line77;
  Override(78, &total, p);
  CheckEfileLimit(Slot(caller), total);

  // Line 82: the retirement-income amount.
  int64_t line82 = std::min(PositiveDiff(sum, total), YearParams.PensionIncomeAmountMax);
  Override(82, &line82, p);
  SelectPerson(caller);

  const int64_t* mine = Res(caller);
  const bool callerAmounts =
      mine[kQueLine361SplitBetweenSpouses] != 0 || mine[kQueForm22000Line18FamilyIncomeAbove] != 0;
  if ((flags & (kPrint | kEfile | kEfileOtherWorksheet)) == 0 || (sum == 0 && total == 0) ||
      !(otherOnly == 1 || callerAmounts))
    return line82;
  const bool own = p == caller;
  const bool line34 = mine[kQueLine361SplitBetweenSpouses] != 0;
  if (flags & kPrint) {
    const uint16_t base = own ? 0 : kOtherWorksheetBase;
    PutAmount(base + 70, sum);
    PutAmount(base + 78, total);
    PutAmount(base + 79, sum);
    PutAmount(base + 80, total);
    PutAmount(base + 74, line74);
    PutAmount(base + 76, line76);
    PutAmount(base + 77, line77);
    PutAmountAlways(base + 82, line82);
  }
  if ((flags & kEfile) && own && line34) {
    PutAmount(342, line74);
    PutAmount(343, line76);
    PutAmount(344, line77);
    PutAmountAlways(346, line82);
  }
  if ((flags & kEfileOtherWorksheet) && !own && line34) {
    PutAmount(3411, sum);
    PutAmount(3421, line74);
    PutAmount(3431, line76);
    PutAmount(3441, line77);
  }
  return line82;
}

void CalcQueA03Lines36To40(int32_t flags, int32_t otherOnly) {
  const YearParameters& y = YearParams;
  const int32_t self = CurrentPerson;

  // Each spouse's eligibility for line 48, from its own work income.
  int32_t slots[2];
  const int32_t count = SlotsOfYear(slots);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t s = slots[i];
    SelectPerson(s);
    const int64_t work = QueA03WorkIncome();
    CurResults[kResWorkIncomeBeforeBankruptcyStep] = work;
    Slot(s).QueA03Eligible = MedicalCreditEligible(s, WithPreBankruptWork(work)) ? 1 : 0;
  }
  SelectPerson(self);

  // The spouse who claims the family's medical expenses: an optimiser code
  // first, then the one spouse who is eligible, then the one who has
  // expenses (slot 0 when both or neither have some).
  if (CoupleFlag != 0) {
    const auto coded = [](int32_t s) {
      const int64_t code = Res(s)[kResPersonCodeOptimiser];
      return code == kMedicalClaimCodeA || code == kMedicalClaimCodeB;
    };
    int32_t claimant = 0;
    if (coded(0))
      claimant = 0;
    else if (coded(1))
      claimant = 1;
    else if (Slot(0).QueA03Eligible != Slot(1).QueA03Eligible)
      claimant = Slot(0).QueA03Eligible != 0 ? 0 : 1;
    else
      claimant = Res(0)[kResQueMedicalExpensesClaimed] == 0 && Res(1)[kResQueMedicalExpensesClaimed] != 0 ? 1 : 0;
    if (self == 0) {
      for (int entry : {kResQueMedicalExpensesClaimed, kResQueMedicalExpenses}) {
        Res(claimant)[entry] = Res(0)[entry] + Res(1)[entry];
        Res(1 - claimant)[entry] = 0;
      }
    }
    if (self != claimant) CurrentRecord().QueA03Eligible = 0;
  }

  int64_t* r = CurResults;
  // Line 36: the family's medical expenses.
  int64_t line36 = r[kResQueMedicalExpensesClaimed];
  Override(36, &line36);
  r[kQueForm22000Line36FamilyMedicalExpenses] = line36;

  // Line 39: 3% of family income; line 40 (TP-1 line 381): the rest.
  int64_t line39 = ApplyRate(r[kQueForm22000Line14FamilyIncome], y.QueMedicalExpenseRate);
  Override(39, &line39);
  int64_t line40 = PositiveDiff(line36, line39);
  if (CurrentRecord().IdNumbers[kIdValueBankruptcy] == kPreBankruptcyReturn) line40 = 0;
  Override(40, &line40);
  GetLineOverride(kFormTP1, 381, &line40);
  r[kQueLine381] = line40;

  if (flags == 0 || !(otherOnly == 1 || line40 != 0)) return;
  const uint16_t base = (flags & kSummary) ? kSummaryBase : 0;
  if (PutAmount(base + 36, line36) != 0 && r[kResQueSpecificMedicalExpensesMed] != 0 && (flags & kEfile))
    PutAmount(361, r[kResQueSpecificMedicalExpensesMed]);
  if (flags & kPrint) {
    PutAmount(114, r[kQueForm22000Line14FamilyIncome]);
    PutAmount(base + 39, line39);
  }
  if (flags & (kPrint | kSummary | kEfile)) PutAmountAlways(base + 40, line40);
}

void CalcQueA03Line48(int32_t flags, int32_t otherOnly) {
  const YearParameters& y = YearParams;
  int64_t* r = CurResults;
  const bool eligible = CurrentRecord().QueA03Eligible != 0;

  // Line 42: line 40 and the amount of page A66.
  int64_t line42 = r[kQueLine381] + r[kQueForm22000Line41PageA66Deduction];
  Override(42, &line42);

  int64_t line43 = 0, line44 = 0, line46 = 0, line47 = 0, line48 = 0;
  if (eligible) {
    line43 = std::min(ApplyRate(line42, y.QueMedicalCreditRate), y.QueMedicalCreditCap);
    Override(43, &line43);
    line44 = r[kQueForm22000Line14FamilyIncome];
    Override(44, &line44);
    line46 = PositiveDiff(line44, y.QueMedicalCreditThreshold);
    Override(46, &line46);
    line47 = ApplyRate(line46, y.QueMedicalCreditReductionRate);
    Override(47, &line47);
    line48 = PositiveDiff(line43, line47);
  }
  // Line 48: the refundable credit for medical expenses.
  r[kQueForm22000Line48RefundableCreditMedical] = line48;
  Override(48, &r[kQueForm22000Line48RefundableCreditMedical]);
  line48 = r[kQueForm22000Line48RefundableCreditMedical];

  if (flags == 0 || !eligible || !(otherOnly == 1 || line48 != 0)) return;
  if (flags & kPrint) {
    PutAmount(140, r[kQueLine381]);
    PutAmount(41, r[kQueForm22000Line41PageA66Deduction]);
    PutAmountAlways(42, line42);
    PutAmountAlways(43, line43);
    PutAmount(44, line44);
    PutAmount(46, line46);
    PutAmount(47, line47);
    PutAmount(48, line48);
  } else if (flags & kEfile) {
    PutAmount(41, r[kQueLine381]);
    PutAmount(42, r[kQueForm22000Line41PageA66Deduction]);
    PutAmount(50, line48);
  } else if (flags & kSummary) {
    PutAmount(kSummaryBase + 50, line48);
  }
}

void CalcQueA03Lines61To69(int32_t flags, int32_t otherOnly) {
  const YearParameters& y = YearParams;
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const bool statusAllows = p.status == 0 || (p.status == kChangeInYear && ChangeOnLastDay(p));
  if ((p.ResidencyFlags & kResidencyNoPropertyCredit) != 0 || p.ProrationFactor1 < kLeastProration ||
      BankruptcyShutsOut(p) || !InQuebec(p) || !statusAllows)
    return;

  // Lines 61 and 62: the slips' amount and the property and school taxes of
  // the person and, for a spouse of the year, of the spouse.
  int64_t line61 = r[kResAmountIncomeSlips];
  int64_t line62 = r[kResQuePropertyTax];
  if (SpouseForYear()) {
    line61 += OtherResults[kResAmountIncomeSlips];
    line62 += OtherResults[kResQuePropertyTax];
  }
  Override(61, &line61);
  Override(62, &line62);

  // Line 63: the deduction per person.
  int64_t line63 = (SpouseForYear() ? 2 : 1) * y.QuePropertyTaxPerPerson;
  Override(63, &line63);
  // Line 64: the taxes above it, capped.
  int64_t line64 = std::min(PositiveDiff(line62, line63), y.QuePropertyTaxMax);
  Override(64, &line64);
  // Lines 65 to 67: 40% of it less 3% of line 18.
  int64_t line65 = ApplyRate(line64, y.QuePropertyTaxRate);
  Override(65, &line65);
  const int64_t line18 = r[kQueForm22000Line18FamilyIncomeAbove];
  int64_t line66 = ApplyRate(line18, y.QuePropertyTaxReductionRate);
  Override(66, &line66);
  r[kQueForm22000Line67CouplePropertyTax] = PositiveDiff(line65, line66);
  Override(67, &r[kQueForm22000Line67CouplePropertyTax]);

  // Lines 68 and 69: the shares the couple's sharing step gave; line 69
  // took its override there, so only a replacing one is applied again.
  int64_t spouseLine69 = SpouseForYear() ? OtherResults[kQueLine460] : 0;
  Override(68, &spouseLine69);
  GetReplacingLineOverride(kForm, 69, &r[kQueLine460]);

  if (flags == 0 || !(otherOnly == 1 || r[kQueLine460] != 0)) return;
  const uint16_t base = (flags & kSummary) ? kSummaryBase : 0;
  PutAmount(base + 61, line61);
  PutAmount(base + 62, line62);
  if (flags & (kPrint | kEfile)) PutAmount(base + 63, line63);
  if (flags & kPrint) {
    PutAmount2(base + 64, 2572, line64);
    PutAmount(base + 65, line65);
    PutAmount(2573, line18);
    PutAmount(base + 66, line66);
    PutAmountAlways(base + 67, r[kQueForm22000Line67CouplePropertyTax]);
  }
  if (flags & (kPrint | kSummary)) PutAmount(base + 68, spouseLine69);
  PutAmount(base + 69, r[kQueLine460]);
}

void CalcQueA03A04(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  if (!InQuebec(p)) return;
  const uint32_t f = static_cast<uint32_t>(flags);
  const int64_t* r = CurResults;
  const int64_t* o = OtherResults;

  // Whose amounts the pages carry: the person's own, or only the spouse's
  // (the e-filing and the cover leave those out).
  int32_t mark = 0;
  bool own = false;
  if (f != 0) {
    own = r[kQueLine361SplitBetweenSpouses] != 0 || r[kQueLine381] != 0 ||
          r[kQueForm22000Line48RefundableCreditMedical] != 0 || r[kResQueAmountSubtractedTaxLeft] != 0 ||
          r[kQueLine460] != 0 || p.DisplayFlags[kDisplayForm22000 - 1] == 1;
    if (!own) {
      const bool spouseOnly = o[kQueForm22000Line30Total] != 0 || r[kResQueMedicalExpensesClaimed] != 0 ||
                              o[kQueLine361SplitBetweenSpouses] != 0 || o[kResQueAmountSubtractedTaxLeft] != 0 ||
                              o[kQueLine460] != 0 || Res(0)[kResQuePropertyTax] != 0 ||
                              Res(1)[kResQuePropertyTax] != 0;
      if (!spouseOnly || (f & (kSummary | kEfile)) != 0) return;
      mark = 1;
    }
  }

  if (f & kPrint) {
    BeginPage("A03", 0, static_cast<uint8_t>(mark));
    PutCertificationNumber(7000, kQuebecJurisdiction);
    if (own) {
      SetKeyWord(p.keyArea, kKeyA03PageCount, KeyWord(p.keyArea, kKeyA03PageCount) + 1);
      p.QueSchedulePageCount += 1;
      p.SituationFlags[kCountQuebecSchedulePage] += 1;
    }
  }
  if (f & kEfile) TiaCodePrefix = "B";

  CalcQueA03FamilyIncome(flags, 1);
  CalcQueA03Lines33To34(flags, mark);
  CalcQueA03Line82(CurrentPerson, f, mark);
  if (SpouseForYear()) CalcQueA03Line82(Other(), f, mark);

  if (f & kPrint) BeginPage("A04", 0, static_cast<uint8_t>(mark));
  CalcQueA03Lines36To40(flags, mark);
  CalcQueA03Line48(flags, mark);
  CalcQueA03Lines61To69(flags, mark);

  if (f & kEfile) TiaCodePrefix = "";
}
