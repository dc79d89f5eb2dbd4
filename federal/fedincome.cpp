#include "federal/fedincome.h"

#include <algorithm>

#include "calc/calcforms.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/benefitrepay.h"
#include "federal/capgainsded.h"
#include "federal/cppei.h"
#include "federal/fedforms.h"
#include "investments/invpages.h"
#include "person/personslots.h"
#include "specialforms/specialpages.h"
#include "statements/statementset.h"

namespace {

// ResidencyFlags bits.
constexpr uint8_t kResidencyRentalOnly = 0x04;          // a return for rental income only
constexpr uint8_t kResidencyWorldIncome = 0x18;         // non-resident or part-year resident
constexpr uint8_t kResidencySplitIncomeExcluded = 0x1d;  // no tax on split income

// Sections of the client data.
constexpr int kSectionTuition = 11;
constexpr int kSectionDisabilitySupports = 139;
constexpr int kSectionSplitIncome = 155;

// The school months (section 11) and the companion codes that make a
// person a student for the scholarship exemption.
constexpr uint16_t kSchoolMonths = 16001;
constexpr int32_t kSchoolFullTime = 1;
constexpr int32_t kSchoolBoth = 3;

constexpr uint32_t kPostBankruptcyReturn = 2;
constexpr uint32_t kTrusteeReturn = 3;
constexpr int32_t kAdultAge = 18;

// Flags of the statements' recalculation inside the pass.
constexpr uint32_t kStatementsInPass = kStmtFederalPass | kStmtReread;

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The identification amount of the current person at registry entry.
int64_t IdAmount(int entry) { return CurResults[entry]; }

bool HasSection(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }

void Raise(int32_t& counter) { ++counter; }

// Line 104, the employment income total, and the user's overrides of lines
// 104 and 101.  Line 101 is computed by the federal net income step just
// before; the employment expenses statement also recomputes line 104 (at
// the round preparation and in the statements' recalculation), when line
// 101 already holds its override: there only a replacing override is
// applied to it, so that an addition is made once per repeat.
void OtherEmploymentIncome(bool line101Fresh) {
  int64_t* r = CurResults;
  // T1 line 104: other employment income, with the foreign employment
  // income of the foreign income entries (kResForeignEmploymentFed)
  r[kLine104OtherEmploymentIncome] =
      r[kResEarnedIncomePartA] - r[kResAmountDeductedEmploymentIncomeLine] +
      r[kResOtherEmploymentIncomeComponent1562] + r[kResOtherEmploymentIncomeComponent1281] +
      r[kResEmploymentIncomeComponent] + r[kResOtherEmploymentIncomeComponent1276] +
      r[kResOtherEmploymentIncomeComponent1015] + r[kResEarnedIncomePartB] + r[kResClergyDeduction] +
      r[kResOtherEmploymentIncomeComponent] + r[kResEarnedIncomePartD] + IdAmount(kExtQSTrebateInc) +
      IdAmount(kExtTips) + IdAmount(kExtOthEmployInc) + IdAmount(kExtGSTrebateInc);
  GetLineOverride(kFormT1, 104, &r[kLine104OtherEmploymentIncome]);
  // T1 line 101: employment income
  if (line101Fresh)
    GetLineOverride(kFormT1, 101, &r[kLine101EmploymentIncome]);
  else
    GetReplacingLineOverride(kFormT1, 101, &r[kLine101EmploymentIncome]);
  r[kResEmploymentIncomeTotal] = r[kLine101EmploymentIncome] + r[kLine104OtherEmploymentIncome];
}

// Support paid to a spouse from whom the person separated in the year is
// deducted on line 220 only when it is at least the spouse amount that
// could be claimed instead; otherwise the spouse amount is claimed and the
// support is dropped.
void SupportPaidToSpouse(const PersonRecord& p) {
  int64_t* r = CurResults;
  if (p.SpouseEnteredMark == 0) {
    r[kResSupportPaidSpouse] = 0;
    return;
  }
  const int64_t spouseNet = r[kResSpouseNetIncomeBeforeChange];
  if (spouseNet == kEmptyAmount) {
    r[kResSupportPaidSpouse] = 0;
    return;
  }
  const double both = p.ProrationFactor1 * p.ProrationFactor2;
  const int64_t threshold = ApplyRate(YearParams.SpouseAmountThreshold, p.ProrationFactor2);
  const int64_t spouseAmount =
      spouseNet <= threshold
          ? ApplyRate(YearParams.SpouseAmountBase, both)
          : PositiveDiff(ApplyRate(YearParams.SpouseAmountBase + YearParams.SpouseAmountThreshold, both), spouseNet);
  if (r[kResSupportPaidSpouse] >= spouseAmount)
    r[kLine220SupportPaymentsDeducted] += r[kResSupportPaidSpouse];
  else
    r[kResSupportPaidSpouse] = 0;
}

// The scholarship exemption: the larger one when the person has months of
// school of the qualifying kinds.
int64_t ScholarshipExemption() {
  int64_t months = 0;
  const int32_t slot = CurrentSlot();
  for (int32_t mode = kFieldRestart; GetField(slot, kSchoolMonths, mode) != 0; mode = kFieldNext) {
    if (CurrentField.companionChoice == kSchoolFullTime || CurrentField.companionChoice == kSchoolBoth)
      months += CurrentField.integer;
  }
  return months != 0 ? YearParams.ScholarshipExemptionStudent : YearParams.ScholarshipExemption;
}

// T1 line 130: other income.
void OtherIncome() {
  int64_t* r = CurResults;
  const int64_t exemption = ScholarshipExemption();
  r[kLine130OtherIncome] = FloorAtZero(-r[kResResourceNegativeClasses]) + r[kResEntry1837] + r[kResTaxableGrants] +
                           r[kResEntry1536] + r[kResSaskatchewanPensionPlanIncomeKind1434] + r[kResEntry1380] +
                           r[kResEntry1273] + r[kResPartnershipGroup10Income] + r[kResEntry243] +
                           IdAmount(kExtOtherIncome) + IdAmount(kExtOthPropInc) + IdAmount(kExtMaternity) +
                           IdAmount(kExtLoanIncome) + IdAmount(kExtLabourAdj) + IdAmount(kExtGasRebate) -
                           std::min(r[kResDeathBenefitAmount], IdAmount(kExtDeathAllow)) -
                           std::min(r[kResScholarships], exemption);
  GetLineOverride(kFormT1, 130, &r[kLine130OtherIncome]);
}

// The statements are computed again as an ordinary pass, even inside the
// final repeat; the optimiser's Quebec claim (entry 275) survives them.
void RecalculateStatements() {
  int64_t* r = CurResults;
  const int64_t queClaim = r[kResOptimiserClaimQue];
  {
    LastPassCleared ordinaryPass;
    CalcStatements(kStatementsInPass, 0);
  }
  r[kResOptimiserClaimQue] = queClaim;
  ReturnJurisdiction = 0;
}

// T1 line 141: net farming income, after the restricted farm loss and the
// deduction claim the optimiser left for the person.
void FarmingIncome(PersonRecord& p, int64_t claim) {
  int64_t* r = CurResults;
  r[kResFedNetFarmingIncomeRestricted] =
      r[kResFedFarmingIncomePartnerships] + r[kResBusNetFed10] - r[kResIndianExemptIncomeCode9];
  if (p.IdNumbers[kIdValueBankruptcy] == kPostBankruptcyReturn) r[kResRestrictedFarmLossesOtherYears] = 0;
  r[kResFedNetFarmingIncomeRestricted] -= claim;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears], r[kResFedNetFarmingIncomeRestricted],
                         &r[kResRestrictedFarmLoss1033], &r[kLine141NetFarmingIncome],
                         &r[kResRestrictedFarmLossCarryForward], 0);
  r[kLine141NetFarmingIncome] -= r[kResBusinessStatementsTotalType1292];
  if (LastPass != 0) {
    const int64_t carried = r[kResRestrictedFarmLossesOtherYears];
    if (carried != 0 && r[kResFedNetFarmingIncomeRestricted] <= 0)
      Raise(p.WarningCounters[kWarnRestrictedFarmingLossCarryforwardsNot]);
    if (r[kResRestrictedFarmLossCarryForward] < carried)
      Raise(p.WarningCounters[kWarnRestrictedFarmingLossCarryforwardsNot26]);
  }
}

// The net self-employment lines 126 to 143 and their gross amounts.
void SelfEmploymentLines() {
  int64_t* r = CurResults;
  // Each line also takes the foreign income of its kind (foreign income
  // entries and the foreign business amounts of slips).
  // T1 line 135: net business income
  r[kLine135NetBusinessIncome] = r[kResFedBusinessNetIncomePartnership] - r[kResBusinessStatementsTotalType1348] -
                                 r[kResIndianExemptIncomeCode5] + r[kResFedBusinessIncomePartnershipCca] +
                                 r[kResBusNetFed1];
  // T1 line 137: net professional income
  r[kLine137NetProfessionalIncome] = r[kResFedProfessionalNetIncomePartnership] - r[kResIndianExemptIncomeCode7] -
                                     r[kResBusinessStatementsTotalType1288] + r[kResBusNetFed8];
  // T1 line 139: net commission income
  r[kLine139NetCommissionIncome] = r[kResFedCommissionNetIncomePartnership] - r[kResIndianExemptIncomeCode8] -
                                   r[kResBusinessStatementsTotalType1261] + r[kResBusNetFed9];
  // T1 line 143: net fishing income
  r[kLine143NetFishingIncome] = r[kResFedFishingNetIncomePartnership] - r[kResBusinessStatementsTotalType1291] -
                                r[kResIndianExemptFishing] + r[kResBusNetFed11];
  // T1 line 126: net rental income; a loss is first absorbed by the
  // restricted capital cost allowance.
  r[kLine126NetRentalIncome] = r[kResRentalNetIncomePartnershipSlips] + r[kResRentalNetFed];
  if (r[kLine126NetRentalIncome] < 0) {
    r[kResRentalLossAbsorbedCcaLimit] = std::min(-r[kLine126NetRentalIncome], r[kResFedRestrictedRentalCcaR4]);
    r[kLine126NetRentalIncome] += r[kResRentalLossAbsorbedCcaLimit];
  }
  r[kLine126NetRentalIncome] -= r[kResIndianExemptIncomeCode12];

  GetLineOverride(kFormT1, 160, &r[kLine160GrossRentalIncome]);
  GetLineOverride(kFormT1, 126, &r[kLine126NetRentalIncome]);
  GetLineOverride(kFormT1, 162, &r[kLine162GrossBusinessIncome]);
  GetLineOverride(kFormT1, 135, &r[kLine135NetBusinessIncome]);
  GetLineOverride(kFormT1, 164, &r[kLine164GrossProfessionalIncome]);
  GetLineOverride(kFormT1, 137, &r[kLine137NetProfessionalIncome]);
  GetLineOverride(kFormT1, 166, &r[kLine166GrossCommissionIncome]);
  GetLineOverride(kFormT1, 139, &r[kLine139NetCommissionIncome]);
  GetLineOverride(kFormT1, 168, &r[kLine168GrossFarmingIncome]);
  GetLineOverride(kFormT1, 141, &r[kLine141NetFarmingIncome]);
  GetLineOverride(kFormT1, 170, &r[kLine170GrossFishingIncome]);
  GetLineOverride(kFormT1, 143, &r[kLine143NetFishingIncome]);
  r[kResSelfEmploymentIncome] = r[kLine135NetBusinessIncome] + r[kLine137NetProfessionalIncome] +
                                r[kLine139NetCommissionIncome] + r[kLine141NetFarmingIncome] +
                                r[kLine143NetFishingIncome];
}

// Line 300 for a resident, the world income of a non-resident or
// part-year resident, and the dependant amounts that residency clears.
// Lines 303, 305 and 306 are computed later in the pass, where an added
// override is applied to them; here only a replacing one is.
void ResidencyAmounts(PersonRecord& p) {
  int64_t* r = CurResults;
  bool line300Set = false;
  if ((p.ResidencyFlags & kResidencyWorldIncome) != 0) {
    CalcWorldIncome(0);
    CalcNonResBenefitIncome(0, 1, 0);
    CalcNonResCreditLimit(0);
  } else {
    TestNinetyPercentRule(0);
    // T1 line 300: basic personal amount; none on a trustee's return, as
    // the person year setup decided.
    r[kLine300BasicPersonal] = p.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn
                                   ? 0
                                   : ApplyRate(YearParams.BasicPersonalAmount, p.ProrationFactor1 * p.ProrationFactor2);
    line300Set = true;
  }
  if (ResidencyTestFailed(p.ResidencyFlags)) {
    r[kLine300BasicPersonal] = 0;
    r[kLine303Spouse] = 0;
    r[kLine305EligibleDependant] = 0;
    r[kLine306InfirmDependants] = 0;
    line300Set = true;
  }
  if ((p.ResidencyFlags & kResidencyRentalOnly) != 0) {
    r[kResFedCreditsAllowed] = 0;
    r[kLine350NonRefundableCredits] = 0;
  }
  if (line300Set)
    GetLineOverride(kFormT1, 300, &r[kLine300BasicPersonal]);
  else
    GetReplacingLineOverride(kFormT1, 300, &r[kLine300BasicPersonal]);
  GetReplacingLineOverride(kFormT1, 303, &r[kLine303Spouse]);
  GetReplacingLineOverride(kFormT1, 305, &r[kLine305EligibleDependant]);
  GetReplacingLineOverride(kFormT1, 306, &r[kLine306InfirmDependants]);
}

// The earned-income bases the child care, medical supplement and RRSP
// steps read.
void EarnedIncomeBases(int64_t claim) {
  int64_t* r = CurResults;
  int64_t restricted = 0;
  int64_t claimed = 0;
  int64_t a = 0;
  int64_t b = 0;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears],
                         r[kResFedPartnershipBusinessFarmingIncome] - r[kResIndianExemptIncomeCode9] - claim,
                         &restricted, &a, &claimed, 0);
  a -= r[kResBusinessStatementsTotalType1292];
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears],
                         r[kResFedFarmingIncomePartnerships] - r[kResLimitedPartnerFarmingIncomePartnership] -
                             r[kResIndianExemptIncomeCode9] - claim,
                         &restricted, &b, &claimed, 0);
  b -= r[kResBusinessStatementsTotalType1292];

  const int64_t employment = r[kResEmploymentIncomeCountedEarnedIncome] + r[kResTaxableScholarships] +
                             r[kResEarnedIncomeComponent1653] + r[kResEarnedIncomeComponent1539] +
                             r[kResWorkIncomeAmountMedicalChild] + r[kResEarnedIncomeComponent] +
                             r[kResComponentChildCareLine16] + r[kLine152];
  const int64_t flooredSelfEmployment = r[kResFedFishingNetIncomeFloored] + r[kResFedCommissionNetIncomeFloored] +
                                        r[kResFedProfessionalNetIncomeFloored] + r[kResFedBusinessNetIncomeFloored];

  r[kResEarnedIncomeBaseSelfEmployment] = r[kLine143NetFishingIncome] + r[kLine139NetCommissionIncome] +
                                          r[kLine137NetProfessionalIncome] + r[kLine135NetBusinessIncome] + b;
  r[kResEarnedIncomeChildCare] =
      employment + flooredSelfEmployment - r[kResIndianExemptIncomeCode8] - r[kResIndianExemptIncomeCode7] -
      r[kResBusinessStatementsTotalType1348] - r[kResBusinessStatementsTotalType1291] -
      r[kResBusinessStatementsTotalType1288] - r[kResBusinessStatementsTotalType1261] -
      r[kResIndianExemptIncomeCode5] - r[kResIndianExemptFishing] + r[kResEmploymentIncomeTotal] + a;
  r[kResEarnedIncomeBase] = flooredSelfEmployment + a - FloorAtZero(r[kResFedBusinessNetIncomePartnership]) -
                            FloorAtZero(r[kResFedProfessionalNetIncomePartnership]) -
                            FloorAtZero(r[kResFedCommissionNetIncomePartnership]) -
                            FloorAtZero(r[kResFedFishingNetIncomePartnership]) - FloorAtZero(b);
  r[kResEarnedIncome] = FloorAtZero(r[kResSelfEmploymentIncome]) + employment + r[kResEmploymentIncomeTotal];
}

}  // namespace

void CalcFedNetIncome() {
  const int32_t slot = CurrentSlot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = CurResults;

  CalcAdoptionExpenses(0);
  SumForeignCountryBlocks();

  SupportPaidToSpouse(p);
  // T1 line 220: support payments deducted; line 230: support payments made
  GetLineOverride(kFormT1, 220, &r[kLine220SupportPaymentsDeducted]);
  GetLineOverride(kFormT1, 230, &r[kLine230SupportPaymentsMade]);

  // T1 line 101 less the clergy amount; line 102, the commissions included
  // in it, never more than line 101.
  r[kLine101EmploymentIncome] = PositiveDiff(r[kLine101EmploymentIncome], r[kResClergyDeduction]);
  r[kLine102CommissionsIncluded] = std::min(r[kLine102CommissionsIncluded], r[kLine101EmploymentIncome]);
  GetLineOverride(kFormT1, 102, &r[kLine102CommissionsIncluded]);

  OtherEmploymentIncome(true);
  // T1 line 114: CPP or QPP benefits
  GetLineOverride(kFormT1, 114, &r[kLine114CppQppBenefits]);
  r[kResPensionsOasTotal] = r[kLine113OldAgeSecurity] + r[kLine114CppQppBenefits];

  outFedS22(0);
  CalcTaxableCapGains();
  CalcMinTaxForm(1, 0);
  CalcFedInvestmentLines();

  // T1 line 212: union and professional dues
  r[kLine212UnionDues] += r[kResUnionProfessionalDuesTotal];
  GetLineOverride(kFormT1, 212, &r[kLine212UnionDues]);
  CalcRrspDeduction(0, 0);

  // T1 line 115: other pensions, with the pension boxes of the income slips
  r[kLine115OtherPensions] = r[kResSaskatchewanPensionPlanIncomeKind] + r[kResOtherPensionIncomeComponentLine] +
                             r[kResEntry1324] + r[kResPensionIncomeCutB] + r[kResSaskatchewanPensionPlanIncomeKinds];
  GetLineOverride(kFormT1, 115, &r[kLine115OtherPensions]);
  outFedLine314Details(0);

  // T1 line 129: RRSP income, with the retirement-plan boxes of the slips
  r[kLine129RrspIncome] =
      r[kResEntry1474] + r[kResLlpIncomeInclusionFed] + r[kResHbpIncomeInclusion];
  GetLineOverride(kFormT1, 129, &r[kLine129RrspIncome]);

  OtherIncome();

  r[kResTotalIncomeLessPensions] = r[kLine150TotalIncome] - r[kResPensionsOasTotal] - r[kResEligiblePensionIncome];
  // T1 line 219: moving expenses
  GetLineOverride(kFormT1, 219, &r[kLine219MovingExpenses]);
  CalcFedTotalDeductions();

  RecalculateStatements();

  const int64_t claim = OptimiserDeductionClaim(slot);
  FarmingIncome(p, claim);
  SelfEmploymentLines();

  CalcRrspDeduction(0, 0);
  CalcFedTotalDeductions();
  CalcFedTotalIncome();
  CalcFedNetIncomeBeforeAdj();

  if (p.FedDisability != 0 && HasSection(p, kSectionDisabilitySupports) && HasSection(p, kSectionTuition)) {
    CalcSocialBenefitsRepayment(0);
    CalcFedTotalDeductions();
    CalcFedNetIncomeBeforeAdj();
  }

  ResidencyAmounts(p);
  EarnedIncomeBases(claim);
}

void CalcFedTotalIncome() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  // T1 line 150: total income
  if ((p.ResidencyFlags & kResidencyRentalOnly) != 0) {
    r[kLine150TotalIncome] = r[kLine126NetRentalIncome];
  } else {
    r[kLine150TotalIncome] = r[kLine122PartnershipIncome] + r[kLine113OldAgeSecurity] + r[kLine126NetRentalIncome] +
                             r[kLine129RrspIncome] + r[kLine127TaxableCapitalGains] + r[kLine120TaxableDividends] +
                             r[kLine115OtherPensions] + r[kLine114CppQppBenefits] + r[kLine147] + r[kLine119] +
                             r[kResSelfEmploymentIncome] + r[kLine130OtherIncome] + r[kLine121InterestIncome] +
                             r[kLine128SupportPaymentsReceived] + r[kResEmploymentIncomeTotal];
  }
  GetLineOverride(kFormT1, 150, &r[kLine150TotalIncome]);
  GetLineOverride(kFormT1, 200, &r[kLine200TotalIncome]);
}

void CalcFedTotalDeductions() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  if (HasSection(p, kSectionSplitIncome)) {
    if (p.age < kAdultAge && (p.ResidencyFlags & kResidencySplitIncomeExcluded) == 0)
      CalcFedSplitIncomeTax(0, 0);
    else
      Raise(p.WarningCounters[kWarnSplitIncomeT1206HoweverSince]);
  }

  // T1 line 232: other deductions
  r[kLine232OtherDeductions] =
      r[kResOtherDeductionsComponentSubtractedBenefits] + r[kResOtherDeductionsComponent1803] +
      r[kResIndianExemptIncomeCode6] + r[kResRepaidAmountCode7] + r[kResRepaidAmountCode5] +
      r[kResRepaidAmountCode6] + r[kResRepaidAmountCode3] + r[kResRepaidAmountCode291640] +
      r[kResRepaidAmountCode27] + r[kResEntry1559] + r[kResRepaidAmountCode28] + r[kResRepaidAmountCode16] +
      r[kResRepaidAmountCode15] + r[kResRepaidAmountCode14] + r[kResRepaidAmountCode13] +
      r[kResRepaidAmountCode12] + r[kResCnil6808ItemC] + r[kResCnil6808ItemB] + r[kResOtherDeductionsComponent] +
      r[kResIndianExemptIncomeCode17] + r[kResIndianExemptIncomeCopyLine] + r[kResResourcePools5To7] +
      r[kResCnil6808ItemA] + r[kResEntry646] + r[kForm19000Line6836Total] + IdAmount(kExtOtherDeduction) +
      IdAmount(kExtOthPropExp) + IdAmount(kExtLegalFees);
  GetLineOverride(kFormT1, 232, &r[kLine232OtherDeductions]);

  // T1 line 231: clergy residence deduction
  r[kLine231ClergyResidenceDeduction] = IdAmount(kExtClergy);
  GetLineOverride(kFormT1, 231, &r[kLine231ClergyResidenceDeduction]);

  CalcCppEiContributions(0);

  // T1 line 233: total deductions
  r[kLine233TotalDeductions] = r[kLine231ClergyResidenceDeduction] + r[kLine220SupportPaymentsDeducted] +
                               r[kLine224ResourceDeductions] + r[kLine209] + r[kLine214ChildCare] +
                               r[kLine217BusinessInvestmentLoss] + r[kLine208] + r[kLine207] +
                               r[kLine219MovingExpenses] + r[kLine221CarryingCharges] +
                               r[kLine222CppQppContributions] + r[kLine212UnionDues] + r[kLine232OtherDeductions] +
                               r[kLine229DeductionsTotal];
  r[kResTotalIncomeLessTotalDeductions] = PositiveDiff(r[kLine150TotalIncome], r[kLine233TotalDeductions]);
  CalcDisabilitySupports(0);
  // T1 line 215: disability supports deduction
  r[kLine233TotalDeductions] += r[kResAttendantCare];
  if ((p.ResidencyFlags & kResidencyRentalOnly) != 0)
    r[kLine233TotalDeductions] = r[kLine220SupportPaymentsDeducted] + r[kLine208] + r[kLine232OtherDeductions];
  GetLineOverride(kFormT1, 233, &r[kLine233TotalDeductions]);
}

void CalcFedNetIncomeBeforeAdj() { CalcFedNetIncomeBeforeAdj(CurrentSlot()); }

void CalcFedNetIncomeBeforeAdj(int32_t slot) {
  int64_t* r = PersonSlots[slot].results;
  // T1 line 234: net income before adjustments, or the net income the user
  // gave for a person who files elsewhere (an identification amount).
  r[kLine234NetIncomeBefore] = r[kLine150TotalIncome] - r[kLine233TotalDeductions];
  if (r[kExtNetIncome] != 0) r[kLine234NetIncomeBefore] = r[kExtNetIncome];
  GetLineOverride(kFormT1, 234, &r[kLine234NetIncomeBefore], slot);
}

void CalcOtherEmploymentIncome() { OtherEmploymentIncome(false); }

void CalcFedBenefitLines(int32_t mode) {
  const int32_t previous = CurrentSlot();
  const int32_t last = CoupleFlag == 1 ? 1 : 0;

  // Social assistance of a couple is reported by the spouse with the higher
  // net income (before social assistance).
  int64_t netIncome[2] = {0, 0};
  int64_t assistance[2] = {0, 0};
  for (int32_t s = 0; s <= last; ++s) {
    const int64_t* r = PersonSlots[s].results;
    netIncome[s] = PositiveDiff(r[kLine234NetIncomeBefore], r[kLine145SocialAssistancePayments]);
    assistance[s] = PositiveDiff(r[kResMemberClaimAmountAlt], r[kResSocialAssistanceAmount]);
  }
  int64_t reported[2] = {assistance[0], assistance[1]};
  if (mode != 0 && last == 1 && PersonSlots[0].coupleCategory == 2 && PersonSlots[1].coupleCategory == 2 &&
      netIncome[0] != netIncome[1]) {
    const int32_t higher = netIncome[0] > netIncome[1] ? 0 : 1;
    reported[higher] = assistance[0] + assistance[1];
    reported[1 - higher] = 0;
  }

  // The benefit lines read and write the person's own results and look up
  // the person's overrides by slot.  In the pass (mode 1) nobody is
  // selected for them: what follows selects afresh (each person for the
  // totals, then the person who was current), and nothing a selection binds
  // changes in the pass, so the state is the one the selections around these
  // lines left.  The preparation of the persons (mode 0) still fills their
  // records, and each person is selected as before.
  for (int32_t s = 0; s <= last; ++s) {
    if (mode == 0) SelectPerson(s);
    int64_t* r = PersonSlots[s].results;
    // T1 line 144: workers' compensation benefits, with those of the slips
    r[kLine144WorkersCompensationBenefits] =
        r[kResWorkersCompensationComponent691] + r[kResWorkersCompensationComponent];
    GetLineOverride(kFormT1, 144, &r[kLine144WorkersCompensationBenefits], s);
    // T1 line 145: social assistance payments
    r[kLine145SocialAssistancePayments] = r[kResSocialAssistanceAmount] + reported[s];
    GetLineOverride(kFormT1, 145, &r[kLine145SocialAssistancePayments], s);
    // T1 line 146: net federal supplements
    r[kLine146NetSupplements] = r[kResNetFedSupplements];
    GetLineOverride(kFormT1, 146, &r[kLine146NetSupplements], s);
    // T1 line 147: lines 144 + 145 + 146
    r[kLine147] = r[kLine144WorkersCompensationBenefits] + r[kLine145SocialAssistancePayments] +
                  r[kLine146NetSupplements];
    GetLineOverride(kFormT1, 147, &r[kLine147], s);
    // T1 line 250: other payments deduction
    r[kLine250OtherPaymentsDeduction] = r[kLine147];
    GetLineOverride(kFormT1, 250, &r[kLine250OtherPaymentsDeduction], s);
  }

  if (mode != 0) {
    for (int32_t s = 0; s <= last; ++s) {
      SelectPerson(s);
      CalcFedTotalIncome();
      CalcFedTotalDeductions();
      CalcFedNetIncomeBeforeAdj();
      int64_t* r = CurResults;
      r[kResTotalIncomeLessPensions] =
          r[kLine150TotalIncome] - r[kResPensionsOasTotal] - r[kResEligiblePensionIncome];
    }
  }
  SelectPerson(previous);
}
