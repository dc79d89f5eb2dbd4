#include "quebec/stages/quenetincome.h"

#include <algorithm>

#include "calc/codelists.h"
#include "calc/investlines.h"
#include "calc/resources.h"
#include "calc/rounds.h"
#include "calc/splitincome.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/qpp.h"
#include "investments/history.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quebecaa9.h"
#include "quebec/queforms.h"
#include "specialforms/specialpages.h"
#include "statements/statementset.h"

void (*QueNetIncomeStatements)(uint32_t, uint32_t) = CalcStatements;

namespace {

constexpr int32_t kQuebecJurisdiction = 1;

// Sections of the client data.
constexpr int kSectionResidencePeriods = 44;
constexpr int kSectionAttendantCare = 139;
constexpr int kSectionSplitIncome = 155;
constexpr int kSectionFederalBenefits = 195;  // first amount: FedNonTaxBen

// Client-data variables.
constexpr uint16_t kVarGainShareHist = 13744;  // amount, companion: the year

// The copyright deduction: the whole amount up to the ceiling, reduced by
// half of the amount above the threshold.  Fixed by the law, not by year.
constexpr int64_t kCopyrightCeiling = 15'000'00;
constexpr int64_t kCopyrightThreshold = 30'000'00;
constexpr double kCopyrightReductionRate = 0.5;

// Years a "GainShare-Hist" amount stays deductible.
constexpr int32_t kGainShareYears = 5;

// Residency kinds for which a minor's split income is not taxed here.
constexpr uint8_t kResidencyNotFullYear = 0x1d;
constexpr int32_t kAdultAge = 18;

// The provisional net income beyond which the return cannot be e-filed.
constexpr int64_t kEfileAmountLimit = 9'999'999'999;

// Pre-bankruptcy amounts: information code and lines of the record.
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptInfoQuebec = 6;
constexpr int32_t kPreBankruptLineNetIncome = 90;
constexpr int32_t kPreBankruptLine122 = 87;

// Statements pass of the provisional net income.
constexpr uint32_t kStatementsQuebecFlags = kStmtQuebecStage | kStmtReread;

// The code lists this stage fills.
constexpr int32_t kListEmploymentDeductions = 0;  // TP-1 line 207
constexpr int32_t kListOtherIncome = 2;           // TP-1 line 154
constexpr int32_t kListOtherDeductions = 3;       // TP-1 line 250
constexpr int32_t kListLine297 = 6;               // TP-1 line 297

int32_t Self() { return CurrentPerson == 1 ? 1 : 0; }

void AddCodeIf(bool condition, int32_t list, int32_t code) {
  if (condition) AddCode(Self(), list, code);
}

// Keeps LastPass cleared and result kResOptimiserClaimFed of the current
// person unchanged across the statements pass, whatever way it is left.
class StatementsPassGuard {
 public:
  StatementsPassGuard() : kept_(&CurResults[kResOptimiserClaimFed]), saved_(*kept_) {}
  ~StatementsPassGuard() { *kept_ = saved_; }
  StatementsPassGuard(const StatementsPassGuard&) = delete;
  StatementsPassGuard& operator=(const StatementsPassGuard&) = delete;

 private:
  LastPassCleared lastPass_;
  int64_t* kept_;
  int64_t saved_;
};

// The deduction of the "GainShare-Hist" amount (result 533), capped by
// year and in total; the final repeat writes the amount for next year.
void GainShareDeduction() {
  int64_t* r = CurResults;
  int64_t deducted = 0;
  int32_t year = TaxYear;
  if (GetField(Self(), kVarGainShareHist, kFieldRestart) != 0) {
    deducted = CurrentField.amount;
    year = CurrentField.companionInteger;
  }
  if (TaxYear - year < kGainShareYears) {
    r[kResCappedGainShareHistDeduction] =
        MinAmount(3, r[kResCappedGainShareHistDeduction], YearParams.QueGainShareAnnualCap,
                  PositiveDiff(YearParams.QueGainShareTotalCap, deducted));
  } else {
    r[kResCappedGainShareHistDeduction] = 0;
  }
  const int64_t total = deducted + r[kResCappedGainShareHistDeduction];
  if (LastPass != 0 && (total > 0 || year != TaxYear)) {
    AddHistAmountInt(Self(), kVarGainShareHist, total, 0, 0, year);
  }
}

// TP-1 line 297 and its codes (code list 6).
void Line297() {
  int64_t* r = CurResults;
  constexpr int kParts[] = {
      kResDeductionAmountTp1Line1932,     kResAdditionalDeductionCode7Que, kResAdditionalDeductionCode6Que,
      kResPartnershipMemberDeduction,     kResAdditionalDeductionCode3Que, kResAdditionalDeductionCode1Que,
      kResDeductionAmountTp1Line1848,     kResReducedCopyrightAmount,      kResForeignIncomeDeductionA,
      kResPensionIncomeCutA,              kResDeductionAmountTp1Line1409,  kResQueForeignIncomeDeductionB,
      kResClearedBankruptcyKind3,         kResQueSecurityOptionsDeduction, kResDeductionAmountTp1Line1200,
      kResAdditionalDeductionCode4Que,    kResDeductionAmountTp1Line919,   kResDeductionAmountTp1Line620,
      kResDeductionAmountTp1Line590,      kResDeductionAmountTp1Line541,   kResCappedGainShareHistDeduction,
      kResQueIssueExpenses,               kResAdditionalDeductionCode10Que, kResAdditionalDeductionCode9Que,
      kResDeductionAmountTp1Line300,      kResQueFootnoteAmountsCode35,    kResDeductionAmountTp1Line,
  };
  int64_t sum = 0;
  for (int entry : kParts) sum += r[entry];
  // The foreign income entries' deductions that have no entry of the line's
  // own: the Quebec value of Add-Deduct.f code 2 and the deduction for
  // employment outside Canada (OverseasDedQ).  Their other Add-Deduct.f
  // codes are in the additional deductions above.
  sum += r[kResForeignAdjustment2] + r[kResOverseasDeductionQueTotal];
  r[kQueLine297SumDeductionAmounts] = sum;

  const int32_t list = kListLine297;
  AddCodeIf(r[kResForeignIncomeDeductionA] + r[kResPensionIncomeCutA] + r[kResQueForeignIncomeDeductionB] != 0, list,
            12);
  AddCodeIf(r[kResClearedBankruptcyKind3] != 0, list, 1);
  AddCodeIf(r[kResQueSecurityOptionsDeduction] != r[kResEntry371], list, 2);
  AddCodeIf(r[kResDeductionAmountTp1Line1200] != 0, list, 3);
  AddCodeIf(r[kResQueIssueExpenses] != 0, list, 13);
  AddCodeIf(r[kResCappedGainShareHistDeduction] != 0, list, 7);
  AddCodeIf(r[kResDeductionAmountTp1Line300] != 0, list, 6);
  AddCodeIf(r[kResDeductionAmountTp1Line1409] != 0, list, 15);
  AddCodeIf(r[kResReducedCopyrightAmount] != 0, list, 16);
  AddCodeIf(r[kResDeductionAmountTp1Line919] != 0, list, 8);
  AddCodeIf(r[kResDeductionAmountTp1Line] != 0, list, 18);
  AddCodeIf(r[kResEntry371] != 0, list, 2);
  AddCodeIf(r[kResQueFootnoteAmountsCode35] != 0, list, 22);
  AddCodeIf(r[kLine244] != 0, list, 23);
  GetLineOverride(kFormTP1, 297, &r[kQueLine297SumDeductionAmounts]);
}

// TP-1 line 154 (other income) and its codes (code list 2).
void Line154() {
  int64_t* r = CurResults;
  r[kQueLine154OtherIncome] = r[kResEntry1837] + r[kResQueResourceIncomeInclusions] + r[kResPatronageDividends] +
                              r[kResLlpIncomeInclusionQue] + r[kResEntry1075] + r[kResEntry701] + r[kResEntry213] +
                              r[kExtGrants] + r[kResOtherIncomeTotalCarriedTp];

  const int32_t list = kListOtherIncome;
  AddCodeIf(r[kExtMaternity] + r[kExtLabourAdj] + r[kExtDeathAllow] != 0 && r[kResOtherIncome19] != 0, list, 1);
  AddCodeIf(r[kResHbpIncomeInclusion] != 0, list, 10);
  if (r[kResLlpIncomeInclusionQue] != 0) AddCode(Self(), list, r[kResLlpShortfall] != 0 ? 10 : 9);
  AddCodeIf(r[kExtOtherIncomeSecond] != 0 || r[kResEntry960] != 0, list, 14);
  AddCodeIf(r[kResEntry1878] != 0, list, 7);
  AddCodeIf(r[kResEntry1075] != 0, list, 12);
  AddCodeIf(r[kResEntry213] != 0, list, 13);
  AddCodeIf(r[kResPatronageDividends] != 0, list, 3);
  GetLineOverride(kFormTP1, 154, &r[kQueLine154OtherIncome]);
}

// Result 302 (the other deductions of TP-1 line 250) and code list 3.
void OtherDeductions() {
  int64_t* r = CurResults;
  constexpr int kParts[] = {
      kResOtherDeductionsComponentSubtractedBenefits,
      kResRepaidAmountCode6,
      kResRepaidAmountCode3,
      kResRepaidAmountCode291640,
      kResHalfQppContributionsPayable,
      kResRepaidAmountCode27,
      kResCnil6808ItemC,
      kResCnil6808ItemB,
      kResEntry1004,
      kResQueResourcePools56,
      kResEntry658,
      kResEntry657,
      kResPensionContributionsTotal,
      kResEntry631,
      kResRepaidAmountCode33,
      kResEntry544,
      kResRepaidAmountCode16Second,
      kResRepaidAmountCode28Second,
      kResRepaidAmountCode15Second,
      kResRepaidAmountCode14Second,
      kResRepaidAmountCode13Second,
      kResRepaidAmountCode12Second,
      kResLine235Copy,
      kResRepaidAmountCode7Second,
      kResRepaidAmountCode5Second,
      kResOtherDeductionsDetailAmount,
      kResEntry78,
      kResQueResourcePool10Deduction,
      kResEntry14,
  };
  int64_t sum = std::max<int64_t>(-r[kResPensionAmountTp1Line], 0);
  for (int entry : kParts) sum += r[entry];
  sum += r[kExtOtherDeductionSecond] + r[kExtOthPropExpSecond] + r[kExtLegalFeesSecond];
  r[kResOtherDeductions] = sum;

  const int32_t list = kListOtherDeductions;
  AddCodeIf(r[kResRepaidAmountCode291640] != 0 || r[kResEntry631] != 0, list, 1);
  AddCodeIf(r[kResOtherDeductionsComponentSubtractedBenefits] != 0, list, 1);
  AddCodeIf(r[kResPensionAmountTp1Line] < 0, list, 1);
  AddCodeIf(r[kResLine235Copy] != 0, list, 3);
  AddCodeIf(r[kResRppOtherQue] != 0, list, 4);
  AddCodeIf(r[kResEntry1004] != 0, list, 5);
  AddCodeIf(r[kQueForm22000Line41PageA66Deduction] != 0, list, 7);
  AddCodeIf(r[kExtLegalFeesSecond] != 0, list, 8);
  AddCodeIf(r[kResQueResourcePools56] + r[kResQueResourcePool10Deduction] != 0, list, 9);
  AddCodeIf(r[kResEntry657] != 0, list, 10);
  AddCodeIf(r[kResEntry14] != 0, list, 11);
  AddCodeIf(r[kExtOtherDeductionSecond] != 0, list, 13);
}

// The deductions of TP-1 lines 225 to 250 other than line 236.
int64_t DeductionsBut236(const int64_t* r) {
  return r[kQueLine225SupportPaymentsDeductible] + r[kQueLine231] + r[kQueLine241ResourceDeductions] +
         r[kQueLine228MovingExpenses] + r[kQueLine234] + r[kQueLine214] + r[kQueLine205] +
         r[kQueLine250OtherDeductions] + r[kQueLine207EmploymentDeductions];
}

}  // namespace

void CalcQueNetIncome() {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();

  CalcAdoptionExpenses(0);
  WriteQuebecAA9(0);

  // The annuity averaging limit and the copyright amount.
  if (r[kResAnnuityAveraging] != 0) r[kResEntry14] = CalcQueLine250Limit(0);
  if (r[kResCopyrightDeduction] != 0) r[kResCopyrightAmount] = r[kResCopyrightDeduction];
  const int64_t copyright = r[kResCopyrightAmount];
  const int64_t reduction = ApplyRate(PositiveDiff(copyright, kCopyrightThreshold), kCopyrightReductionRate);
  r[kResReducedCopyrightAmount] = std::max<int64_t>(std::min(copyright, kCopyrightCeiling) - reduction, 0);

  CalcQueDividendsInterest();
  r[kResQuePoliticalContributionCreditTp] =
      p.PoliticalCredits[kQuebecJurisdiction] + r[kQueLine415DividendTaxCredit];

  // TP-1 line 136: rental income, foreign rental income included; a loss is
  // offset by the restricted capital cost allowance, never beyond 0.
  r[kQueLine136] =
      r[kResQueNetIncomeRentalStatements] + r[kResQueRentalNetIncomePartnership] + r[kResRentalNetQue];
  if (r[kQueLine136] < 0) {
    r[kResOffsetAddedNegativeTp1] = std::min(r[kResQueRentalRestrictedCcaR4], -r[kQueLine136]);
    r[kQueLine136] += r[kResOffsetAddedNegativeTp1];
  }
  GetLineOverride(kFormTP1, 136, &r[kQueLine136]);

  GainShareDeduction();
  Line297();

  // TP-1 line 139: CalcQueTaxableCapGains computes it with its override, so
  // only a replacing override is applied again.
  CalcQueTaxableCapGains();
  GetReplacingLineOverride(kFormTP1, 139, &r[kQueLine139]);
  CalcQueInvestIncomeLines();
  r[kResOtherIncomeTotalCarriedTp] += r[kResHbpIncomeInclusion];

  // TP-1 line 147.
  r[kQueLine147] = r[kResMemberClaimAmount];
  GetLineOverride(kFormTP1, 147, &r[kQueLine147]);

  // TP-1 line 148: other pensions and benefits.
  r[kQueLine148OtherPensionBenefit] = std::max<int64_t>(r[kResPensionAmountTp1Line], 0) + r[kResNetFedSupplements] +
                                      r[kResEntry1131] + r[kResEntry699] + r[kResEntry681] + r[kResEntry137] +
                                      r[kResSlipLine148Que];
  if (p.sectionCounts[kSectionFederalBenefits] != 0 && GetSection(Self(), kSectionFederalBenefits, kSectionFirst)) {
    r[kQueLine148OtherPensionBenefit] += SectionValues.amounts[0];
  }
  GetLineOverride(kFormTP1, 148, &r[kQueLine148OtherPensionBenefit]);

  if (p.age < kAdultAge && (p.ResidencyFlags & kResidencyNotFullYear) == 0 &&
      p.sectionCounts[kSectionSplitIncome] != 0) {
    CalcQueSplitIncomeTax(0);
  }

  // TP-1 line 295.
  r[kQueLine295] = PositiveDiff(r[kQueLine148OtherPensionBenefit],
                                std::min(r[kResNetFedSupplements], r[kResOldAgeSecurityRepayment])) +
                   r[kResQueSplitIncomePart295] + r[kResComponentQueChildCareLine] + r[kResEntry215];
  GetLineOverride(kFormTP1, 295, &r[kQueLine295]);

  outQueA66(0, 0);
  r[kResEntry1877] = 0;
  Line154();

  // TP-1 line 122: retirement and annuity income, with the pension boxes of
  // the slips.
  r[kQueLine122] = r[kResEntry564] + r[kResPensionAmount];
  GetLineOverride(kFormTP1, 122, &r[kQueLine122]);

  // Total income before the business income of line 164.  TP-1 line 114
  // shares its entry with T1 line 113, line 119 is taken as the stage before
  // left it after its override (result 123).
  r[kResTotalIncomeBeforeTp1] =
      r[kQueLine107OtherEmploymentIncome] + r[kQueLine105] + r[kQueLine154OtherIncome] +
      r[kQueLine130InterestIncome] + r[kLine113OldAgeSecurity] + r[kQueLine136] + r[kQueLine139] +
      r[kQueLine101EmploymentIncome] + r[kQueLine148OtherPensionBenefit] + r[kQueLine147] + r[kQueLine111Copy] +
      r[kQueLine128TaxableDividends] + r[kQueLine142SupportPaymentsReceived] + r[kResEntry123] + r[kQueLine122];

  // TP-1 line 164 comes from CalcQueBusinessIncome with its override: only a
  // replacing override is applied again.  TP-1 line 199: total income.
  CalcQueBusinessIncome(0);
  GetReplacingLineOverride(kFormTP1, 164, &r[kQueLine164BusinessIncomeTotal]);
  r[kQueLine199TotalIncome] = r[kResTotalIncomeBeforeTp1] + r[kQueLine164BusinessIncomeTotal];
  GetLineOverride(kFormTP1, 199, &r[kQueLine199TotalIncome]);

  CalcQppContributions(0);
  if (p.QueDisability != 0 && p.sectionCounts[kSectionAttendantCare] != 0) outQueA66(0, 0);
  GetLineOverride(kFormTP1, 228, &r[kQueLine228MovingExpenses]);

  OtherDeductions();

  // TP-1 line 100, kept when its source is empty, and the rebate remainder.
  CopyAmountIfSet(&r[kQueLine100], r[kResQueLine100Source]);
  GetLineOverride(kFormTP1, 100, &r[kQueLine100]);
  r[kResQueRebateRemainder] = CalcRebateRemainder(0);

  // Employment deductions (result 301) and their codes.
  // The foreign employment expenses of codes 2 and 5 (and other codes) are
  // entries 1430 and 1431; those of code 4 have no entry of the line's own.
  r[kResEmploymentDeductions] = r[kResUnionDuesSecondAmount] + r[kResEntry1431] + r[kResEntry1430] +
                                r[kResRepaidAmountCode4Second] + r[kResEntry1184] + r[kResEntry518] +
                                r[kResEntry353] + r[kResQueRebateRemainder] + r[kExtLegalT4] + r[kExtClergy] +
                                r[kResForeignEmplExpC];
  AddCodeIf(r[kExtLegalT4] != 0, kListEmploymentDeductions, 9);
  AddCodeIf(r[kExtClergy] != 0, kListEmploymentDeductions, 4);

  // TP-1 line 250: other deductions.
  outQueA66(0, 0);
  r[kResEntry1592] = 0;
  r[kQueLine250OtherDeductions] =
      r[kQueForm22000Line41PageA66Deduction] + r[kResOtherDeductions] + r[kResQuePartnershipAmountU];
  AddCodeIf(r[kResQuePartnershipAmountU] != 0, kListOtherDeductions, 13);
  GetLineOverride(kFormTP1, 250, &r[kQueLine250OtherDeductions]);

  // TP-1 line 207: employment deductions; a note when it differs from the
  // federal deductions of T1 line 229.
  r[kQueLine207EmploymentDeductions] =
      r[kResRepaidAmountCode30Second] + r[kResRepaidAmountCode11Second] + r[kResEmploymentDeductions] +
      r[kResQcMealsLodgingClaimTotal];
  GetLineOverride(kFormTP1, 207, &r[kQueLine207EmploymentDeductions]);
  p.NoteCounters[kNoteAmountQuebecEmploymentExpensesClaimed] =
      r[kQueLine207EmploymentDeductions] != r[kLine229DeductionsTotal] ? 1 : 0;

  GetLineOverride(kFormTP1, 225, &r[kQueLine225SupportPaymentsDeductible]);
  CalcResourceDeductions(0, 0, 0, 0, 1);
  outQueA39(0);

  // The income the residence-period deduction is limited by.
  r[kResEntry1900] =
      std::max<int64_t>(r[kQueLine260] + r[kQueLine199TotalIncome] - DeductionsBut236(r), 0);
  if (p.sectionCounts[kSectionResidencePeriods] != 0) CalcResidencePeriodDeduction(kQuebecJurisdiction, 0);
  GetLineOverride(kFormTP1, 236, &r[kQueLine236ResidencePeriodDeduction]);

  // TP-1 line 254: total deductions.
  r[kQueLine254TotalDeductions] = DeductionsBut236(r) + r[kQueLine236ResidencePeriodDeduction];
  GetLineOverride(kFormTP1, 254, &r[kQueLine254TotalDeductions]);

  // The provisional net income, for the statements pass, which must run as
  // an ordinary repeat and leave the federal optimiser claim as it was.
  r[kQueLine275NetIncome] = std::max<int64_t>(r[kQueLine199TotalIncome] - r[kQueLine254TotalDeductions], 0);
  {
    const StatementsPassGuard guard;
    QueNetIncomeStatements(kStatementsQuebecFlags, 0);
  }

  // Total income again, with the business income the statements left.
  CalcQueBusinessIncome(0);
  r[kQueLine199TotalIncome] = r[kResTotalIncomeBeforeTp1] + r[kQueLine164BusinessIncomeTotal];
  GetLineOverride(kFormTP1, 199, &r[kQueLine199TotalIncome]);

  r[kResQueNetIncomeProvisional] = r[kQueLine275NetIncome];
  if (r[kResQueNetIncomeProvisional] > kEfileAmountLimit) {
    ++p.EfileReasons[kEfileQuebec][kReasonCertainAmountsExceedMaximumAllowed];
  }
  r[kResEntry672] = r[kResQueReconciliationAddition] - r[kResBusinessStatementsTotalSubtractedConvergence];

  // TP-1 line 256 and line 275 (net income, not floored).  Both lines are
  // keyed to one entry: line 256 is the amount before line 260.  The
  // override of line 275 is applied again once line 260 is in, as a
  // replacing one only, so that an addition counts once.
  r[kQueLine275NetIncome] = r[kQueLine199TotalIncome] - r[kQueLine254TotalDeductions];
  GetLineOverride(kFormTP1, 275, &r[kQueLine275NetIncome]);
  GetLineOverride(kFormTP1, 256, &r[kQueLine275NetIncome]);
  r[kQueLine256NetIncomeBefore] = r[kQueLine275NetIncome];
  r[kQueLine275NetIncome] += r[kQueLine260];
  GetReplacingLineOverride(kFormTP1, 275, &r[kQueLine275NetIncome]);

  TestNinetyPercentRule(0);

  // The net income of the family income routines, with the amount carried
  // from a return before a bankruptcy; line 122 is recorded for the return
  // after it.
  r[kResQueFamilyCreditIncome] = r[kQueLine275NetIncome];
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfoQuebec, kPreBankruptLineNetIncome,
                    &r[kResQueFamilyCreditIncome], LastPass);
  int64_t line122 = r[kQueLine122];
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfoQuebec, kPreBankruptLine122, &line122, LastPass);
  ReturnJurisdiction = kQuebecJurisdiction;
}
