#include "quebec/stages/queincome.h"

#include <algorithm>

#include "calc/codelists.h"
#include "calc/farmloss.h"
#include "calc/optimiser.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "investments/invpages.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kPostBankruptcyReturn = 2;
constexpr uint32_t kTrusteeReturn = 3;
constexpr int kSectionTaxiRefund = 130;  // pages A41 and A42

// Identification amount position of "CNIL-Quebec" (no results name: only
// this stage reads it).
constexpr int kIdAmountCnilQuebec = 65;

// Code list 1: what TP-1 line 107 holds.
constexpr int32_t kEmploymentCodeList = 1;
constexpr int32_t kCodeTips = 1;
constexpr int32_t kCodeSlipOtherEmployment = 2;
constexpr int32_t kCodeSlipAmount385 = 3;
constexpr int32_t kCodeSalesTaxRebate = 4;
constexpr int32_t kCodeOtherEmployment = 5;

// The override forms of the business lines.
constexpr int32_t kForm27000 = 27000;
constexpr int32_t kForm32000 = 32000;
constexpr int kForm27000Line28 = 28;

int32_t Self() { return CurrentPerson == 1 ? 1 : 0; }

// The user's override of a line this stage did not compute: whole in the
// round preparation, only a replacing one in the pass (the amount already
// went through the override in the preparation).
void OverrideCarried(uint8_t first, int32_t form, int32_t line, int64_t* amount) {
  if (first != 0)
    GetLineOverride(form, line, amount);
  else
    GetReplacingLineOverride(form, line, amount);
}

}  // namespace

void CalcQueEmploymentIncome() {
  int64_t* r = CurResults;
  const int32_t self = Self();

  // TP-1 line 101: the Quebec slips for a Quebec resident (the RL-1
  // employment income of the employment slips, their RL-22 amounts of
  // sub-code 1, the deferred stock-option benefit taxable this year, and
  // the other slips), the federal line for anyone else; exempt Indian
  // income and foreign employment income.
  if (CurIdNumbers[kIdValueProvResidence] == kProvinceQuebec) {
    r[kQueLine101EmploymentIncome] = r[kResQuebecSlipEmploymentIncome] + r[kResRl22Code1Total] +
                                     r[kResStockOptionDisposalQue] + r[kResEmploymentOtherSlipAmount1205] -
                                     r[kResEmploymentEarningsSubtractedQuePensionable] +
                                     r[kResEmploymentOtherSlipAmount765] + r[kResSlipAmountAddedTp1];
  } else {
    r[kQueLine101EmploymentIncome] = r[kLine101EmploymentIncome];
  }
  r[kQueLine101EmploymentIncome] += r[kResIndianExemptIncomeCleared] + r[kResForeignIncomeAddedTp11043];
  GetLineOverride(kFormTP1, 101, &r[kQueLine101EmploymentIncome]);

  // TP-1 line 105.
  r[kQueLine105] = r[kResEmploymentOtherSlipAmount1206] - r[kResEmploymentOtherSlipAmount844];
  GetLineOverride(kFormTP1, 105, &r[kQueLine105]);

  // TP-1 line 107: other employment income.
  r[kQueLine107OtherEmploymentIncome] =
      r[kResEmploymentOtherSlipAmount1701] - r[kResAmountDeductedEmploymentIncomeLine] +
      r[kResEmploymentEarningsSubtractedQuePensionable] + r[kResEmploymentOtherSlipAmount1607] +
      r[kResEmploymentOtherSlipAmount1282] + r[kResEmploymentAmountAddedTp1] + r[kResEmploymentOtherSlipAmount] +
      r[kExtQSTrebateIncSecond] + r[kExtTipsSecond] + r[kExtOthEmployIncSecond] + r[kExtGSTrebateIncSecond];

  if (r[kExtTipsSecond] != 0) AddCode(self, kEmploymentCodeList, kCodeTips);
  if (r[kResEmploymentOtherSlipAmount1701] != 0) AddCode(self, kEmploymentCodeList, kCodeSlipOtherEmployment);
  if (r[kResEmploymentOtherSlipAmount] != 0) AddCode(self, kEmploymentCodeList, kCodeSlipAmount385);
  if (r[kExtGSTrebateIncSecond] != 0 || r[kExtQSTrebateIncSecond] != 0) {
    AddCode(self, kEmploymentCodeList, kCodeSalesTaxRebate);
  }
  if (r[kResEmploymentOtherSlipAmount1282] != 0 || r[kResClergyDeduction] != 0 ||
      r[kResEmploymentOtherSlipAmount1607] != 0 || r[kResEmploymentAmountAddedTp1] != 0 ||
      r[kResEmploymentEarningsSubtractedQuePensionable] != 0 || r[kExtOthEmployIncSecond] != 0) {
    AddCode(self, kEmploymentCodeList, kCodeOtherEmployment);
  }
  GetLineOverride(kFormTP1, 107, &r[kQueLine107OtherEmploymentIncome]);

  r[kResEntry1714] = r[kQueLine107OtherEmploymentIncome] + r[kQueLine105] + r[kQueLine101EmploymentIncome];
}

void CalcQueIncome(uint8_t first) {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  const uint32_t bankruptcy = CurIdNumbers[kIdValueBankruptcy];

  // The Quebec cumulative net investment loss, when not entered: the
  // expenses less the income carried forward.
  if (CurInputCounts[kIdAmountCnilQuebec] == 0) {
    CurInputAmounts[kIdAmountCnilQuebec] = r[kExtCnilOtherExpense] - r[kExtCnilOtherIncome];
  }

  OverrideCarried(first, kFormTP1, 142, &r[kQueLine142SupportPaymentsReceived]);
  OverrideCarried(first, kFormTP1, 241, &r[kQueLine241ResourceDeductions]);
  CalcQueEmploymentIncome();
  r[kResEntry822] = r[kQueLine105] + r[kQueLine101EmploymentIncome];

  // TP-1 line 114 shares its entry with T1 line 113 (old age security),
  // which every repeat of the federal pass computes again: the Quebec pass
  // starts from a fresh amount, so the whole override is applied.
  GetLineOverride(kFormTP1, 114, &r[kLine113OldAgeSecurity]);
  OverrideCarried(first, kFormTP1, 119, &r[kQueLine119]);
  r[kResEntry123] = r[kQueLine119];

  // The death benefit above the part the slips already gave.
  r[kResSecondAmountDeathAllowLess] = PositiveDiff(r[kExtDeathAllowSecond], r[kResEmploymentOtherSlipAmount1369]);

  r[kResEntry564] = r[kResEntry1501] + r[kResSaskatchewanPensionPlanIncomeKind] + r[kResEntry1178] +
                    r[kResSaskatchewanPensionPlanIncomeKinds];
  OverrideCarried(first, kFormTP1, 122, &r[kQueLine122]);

  // The other income that TP-1 line 154 takes.
  r[kResOtherIncomeTotalCarriedTp] =
      r[kResOtherIncome19] + r[kResEntry1536] + r[kResSaskatchewanPensionPlanIncomeKind1434] + r[kResEntry1273] +
      r[kResPensionIncomeCutB] + r[kExtOtherIncomeSecond] + r[kExtOthPropIncSecond] + r[kExtMaternity] +
      r[kExtLoanIncome] + r[kExtLabourAdj] + r[kExtGasRebate] -
      std::min(r[kExtDeathAllow], r[kResEmploymentOtherSlipAmount1369]);

  r[kResEntry665] = r[kQueLine101EmploymentIncome];
  if (bankruptcy == kPostBankruptcyReturn) r[kResQueNonCapLossCarry] = 0;

  // The farming result and the restricted farm loss rule.
  const int64_t claimed =
      first != 0 ? r[kResQueComputedInventoryAdjustmentFirst] : OptimiserDeductionClaim(Self());
  r[kResFarmingBeforeRestrictedFarmLoss] =
      r[kResQueFarmingNetIncomePartnership] + r[kResBusNetQue10] - r[kResBusinessStatementsTotalType1737];
  if (bankruptcy == kPostBankruptcyReturn) r[kResRestrictedFarmLossesOtherYears629] = 0;
  r[kResFarmingBeforeRestrictedFarmLoss] -= claimed;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears629], r[kResFarmingBeforeRestrictedFarmLoss],
                         &r[kResRestrictedFarmLoss], &r[kResFarmingDeductibleFarmLoss], &r[kResEntry1057], 0);

  // Form 32000 lines 23 to 26 (business, farming and fishing, professional
  // and commission income), each with the foreign income of its kind;
  // foreign fishing income is business income on this form.
  r[kQueForm32000Line23BusinessIncome] =
      r[kResQueBusinessNetIncomePartnership] - r[kResBusinessStatementsTotalType1667] +
      r[kResQueBusinessIncomePartnershipCca] + r[kResBusNetQue1] + r[kResBusNetQue11];
  r[kQueForm32000Line25BusinessIncome] =
      r[kResQueProfessionalNetIncomePartnership] - r[kResBusinessStatementsTotalType1668] + r[kResBusNetQue8];
  r[kQueForm32000Line26BusinessIncome] =
      r[kResQueCommissionNetIncomePartnership] - r[kResBusinessStatementsTotalType1669] + r[kResBusNetQue9];
  r[kResEntry435] = r[kResQueFishingNetIncomePartnership] - r[kResBusinessStatementsTotalType1677];
  r[kQueForm32000Line24BusinessIncome] = r[kResEntry435] + r[kResFarmingDeductibleFarmLoss];

  // The business lines take the override keyed by form 32000, then the one
  // keyed by the TP-1 with the same line number.  Lines 13 to 16 come from
  // the statements and slips, lines 23 to 26 were computed just now.
  struct BusinessLine {
    int line;
    int entry;
    bool computedHere;
  };
  constexpr BusinessLine kBusinessLines[] = {
      {13, kQueForm32000Line13GrossBusinessIncome, false},
      {14, kResQueGrossFarmingFishing, false},
      {15, kQueForm32000Line15GrossProfessionalIncome, false},
      {16, kQueForm32000Line16GrossCommissionIncome, false},
      {23, kQueForm32000Line23BusinessIncome, true},
      {24, kQueForm32000Line24BusinessIncome, true},
      {25, kQueForm32000Line25BusinessIncome, true},
      {26, kQueForm32000Line26BusinessIncome, true},
  };
  for (const BusinessLine& b : kBusinessLines) {
    const uint8_t fresh = b.computedHere ? 1 : first;
    OverrideCarried(fresh, kForm32000, b.line, &r[b.entry]);
    OverrideCarried(fresh, kFormTP1, b.line, &r[b.entry]);
  }
  r[kResEntry396] = r[kQueForm32000Line26BusinessIncome] + r[kQueForm32000Line25BusinessIncome] +
                    r[kQueForm32000Line23BusinessIncome] + r[kQueForm32000Line24BusinessIncome];

  // The farming income the rule allows, for the net statement income.
  int64_t restricted = 0;
  int64_t allowed = 0;
  int64_t carried = 0;
  CalcRestrictedFarmLoss(r[kResRestrictedFarmLossesOtherYears629],
                         r[kResQueFarmingIncomeFloored] - r[kResBusinessStatementsTotalType1737] - claimed,
                         &restricted, &allowed, &carried, 0);
  r[kResEntry896] = r[kResQueNetStatementIncome] - r[kResBusinessStatementsTotalType1677] -
                    r[kResBusinessStatementsTotalType1669] - r[kResBusinessStatementsTotalType1668] -
                    r[kResBusinessStatementsTotalType1667] + allowed;

  // TP-1 line 231: carrying charges and interest.
  r[kQueLine231] = r[kResQueCarryingCharges] + r[kResForeignIncomeAddedTp1] + r[kExtIntCarCharge] +
                   r[kExtOthInvExpSecond];
  GetLineOverride(kFormTP1, 231, &r[kQueLine231]);

  // Page A74: TP-1 lines 233 and 234 and form 27000 line 28.
  outQueA74(0);
  GetLineOverride(kFormTP1, 234, &r[kQueLine234]);
  GetLineOverride(kFormTP1, 233, &p.QueLine233);
  GetLineOverride(kForm27000, kForm27000Line28, &p.QueCapGainLines[kForm27000Line28]);

  if (p.sectionCounts[kSectionTaxiRefund] != 0) outQueA41A42(0);

  if (bankruptcy == kTrusteeReturn) {
    r[kResClearedBankruptcyKind3] = 0;
    r[kResQueSecurityOptionsDeduction] = 0;
    r[kResQuePartnershipCcaAmountK4] = 0;
    r[kResQuePartnershipCcaAmountK3] = 0;
  }

  // TP-1 line 378: the medical expenses paid outside Quebec (the
  // identification amount of "Medical-OutQ"), none for a non-resident.
  r[kQueLine378TotalMedicalOutQ] =
      ResidencyTestFailed(p.ResidencyFlags) ? 0 : r[kExtFedMedicalExpenseAmountIdentification];
  GetLineOverride(kFormTP1, 378, &r[kQueLine378TotalMedicalOutQ]);
  OverrideCarried(first, kFormTP1, 381, &r[kQueLine381]);
}
