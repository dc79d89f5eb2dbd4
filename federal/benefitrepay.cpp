#include "federal/benefitrepay.h"

#include "calc/yearsetup.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "federal/linedetails.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

// The employment insurance benefit slips: section-92 slips of kind 18.
constexpr int32_t kSectionIncomeSlips = 92;
constexpr int kSlotSlipKind = 17;  // T-Slip
constexpr int32_t kSlipKindEIBenefits = 18;
constexpr int kSlotEIBRate = 11;     // EIB-Rate: the repayment rate code
constexpr int kSlotEIBRepaid = 87;   // EIB-Repaid: benefits repaid
constexpr uint16_t kVarEIB = 13086;  // EIB: benefit amounts by companion code

// Rate codes: 1 the benefits are repaid at the repayment rate; 9 (or no
// code) the slip is not read.
constexpr int32_t kRateRepayable = 1;
constexpr int32_t kRateNotRead = 9;
// EIB companion codes.
constexpr int32_t kEIBRegular = 2;
constexpr int32_t kEIBOther = 3;

// Bankruptcy values.
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kPostBankruptReturn = 2;
constexpr uint32_t kTrusteeReturn = 3;

// Amounts kept by the return before the bankruptcy (information code, then
// the line code of each amount).
constexpr int32_t kAdd = 1;
constexpr int32_t kEIInformation = 12;
constexpr int32_t kKeepRegular = 72;
constexpr int32_t kKeepOther = 73;
constexpr int32_t kKeepRepaid = 77;
constexpr int32_t kKeepNetIncome = 78;
constexpr int32_t kRepaymentInformation = 6;
constexpr int32_t kKeepRepayment = 87;
constexpr int32_t kAgeInformation = 14;
constexpr int32_t kKeepAgeIncome = 13;

constexpr int32_t kAgeAmountAge = 65;

// Detail groups of the line-detail page and their fields.
constexpr uint16_t kGroupEIRepayment = 1100;
constexpr uint16_t kGroupOasRepayment = 1101;
constexpr uint16_t kGroupAgeAmount = 1102;

int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

}  // namespace

void CalcEIBenefitRepayment(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];

  int64_t N = r[kLine234NetIncomeBefore];
  int64_t R = 0;
  int32_t C = kRateRepayable;
  int64_t B = 0;
  int64_t O = 0;

  // The benefit slips, up to the first that carries a rate code.
  if (bankruptcy != kPreBankruptReturn) {
    for (int32_t mode = kSectionFirst; GetSection(person, kSectionIncomeSlips, mode); mode = kSectionNext) {
      if (SectionValues.integers[kSlotSlipKind] != kSlipKindEIBenefits) continue;
      C = SectionValues.integerCounts[kSlotEIBRate] != 0 ? SectionValues.integers[kSlotEIBRate] : kRateNotRead;
      if (C != kRateNotRead) {
        R = SectionValues.amounts[kSlotEIBRepaid];
        for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarEIB, m) != 0;
             m = kFieldNext | kFieldInSection) {
          if (CurrentField.companionChoice == kEIBRegular) B += CurrentField.amount;
          if (CurrentField.companionChoice == kEIBOther) O += CurrentField.amount;
        }
      }
      if (C > 0) break;
    }
  }

  // The amounts of the return before the bankruptcy.  The repayment kept
  // by that return is set, not added, so that the several runs of a pass
  // count it once.
  if (bankruptcy == kPostBankruptReturn) {
    PreBankruptAmount(0, kAdd, kEIInformation, kKeepRegular, &B, 0);
    PreBankruptAmount(0, kAdd, kEIInformation, kKeepOther, &O, 0);
    PreBankruptAmount(0, kAdd, kEIInformation, kKeepRepaid, &R, 0);
    PreBankruptAmount(0, kAdd, kEIInformation, kKeepNetIncome, &N, 0);
    if (flags == 0) {
      int64_t kept = 0;
      PreBankruptAmount(0, kAdd, kRepaymentInformation, kKeepRepayment, &kept, 0);
      r[kResPreBankruptcyStoredAmountCode] = kept;
    }
  }

  // Only regular benefits at rate code 1 are repaid; other benefits alone
  // still show the worksheet.
  int64_t base = B;
  if (B == 0 || C != kRateRepayable) {
    if (O == 0) return;
    base = 0;
  }

  const int64_t A = PositiveDiff(base, R);
  const int64_t T = PositiveDiff(N, y.EIRepaymentThreshold);
  const int64_t repaid = Min(A, T);
  const int64_t repayment = ApplyRate(repaid, y.EIRepaymentRate);

  if (flags == 0) {
    r[kResEmploymentInsuranceBenefitRepayment] = repayment;
    return;
  }
  BeginFedLinePage(235);
  BeginGroup(kGroupEIRepayment);
  PutAmount(621, base);
  PutAmount(624, R);
  PutAmount(625, A);
  PutAmount(626, N);
  PutAmount(628, T);
  PutAmount(629, repaid);
  PutAmountAlways(630, repayment);
  EndGroup(kGroupEIRepayment);
}

void CalcSocialBenefitsRepayment(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];

  // Net income for the repayment test.
  const int64_t I = PositiveDiff(r[kLine234NetIncomeBefore], r[kResCapGainsLimitedInclusion]);

  CalcEIBenefitRepayment(0);
  const int64_t E = r[kResEmploymentInsuranceBenefitRepayment];

  // Old age security and net federal supplements repaid above the threshold.
  const int64_t benefits = r[kLine113OldAgeSecurity] + r[kLine146NetSupplements];
  const int64_t subtracted = r[kResOtherDeductionsComponentSubtractedBenefits] + r[kResRepaidAmountCode3];
  const int64_t X = PositiveDiff(benefits, subtracted);
  int64_t t1 = 0;
  int64_t t2 = 0;
  int64_t t3 = 0;
  int64_t P = 0;
  if (X > 0) {
    t1 = PositiveDiff(I, E);
    t2 = PositiveDiff(t1, y.OasRecoveryThreshold);
    t3 = ApplyRate(t2, y.OasRecoveryRate);
    P = Min(X, t3);
  }

  // T1 line 301: the age amount, reduced by the repayment rate on the net
  // income above the threshold; both prorated for a part year.
  int64_t M = 0;
  int64_t H = 0;
  int64_t G = 0;
  int64_t excess = 0;
  int64_t D = 0;
  int64_t ageAmount = 0;
  const bool changeBefore65 = IsChangeBeforeAge65(CurrentPerson) != 0;
  if (p.age >= kAgeAmountAge && bankruptcy != kTrusteeReturn) {
    M = PositiveDiff(I, P + E);
    // The return before a bankruptcy keeps this income for the return after
    // it once, when its detail is printed: the calculation runs on every
    // repeat and would append the record again each time.
    PreBankruptAmount(0, kAdd, kAgeInformation, kKeepAgeIncome, &M, flags == 1 ? 1 : 0);
    if (bankruptcy == kPreBankruptReturn && r[kResPreBankruptcyNetIncome] != kEmptyAmount) {
      M = r[kResPreBankruptcyNetIncome];
    }
    H = ApplyRate(y.AgeAmountThreshold, p.ProrationFactor1);
    G = ApplyRate(y.AgeAmountMax, p.ProrationFactor1);
    excess = PositiveDiff(M, H);
    D = Min(ApplyRate(excess, y.OasRecoveryRate), G);
    ageAmount = ApplyRate(FloorAtZero(G - D), p.ProrationFactor2);
    if (ResidencyTestFailed(p.ResidencyFlags) || changeBefore65) ageAmount = 0;
  }

  if (flags == 0) {
    r[kResOldAgeSecurityRepayment] = P;
    r[kResCopyEmploymentInsuranceRepayment] = E;
    // T1 line 235: social benefits repayment.
    int64_t line235 = P + E;
    GetLineOverride(0, 235, &line235);
    r[kLine235SocialBenefitsRepayment] = line235;
    r[kResLine235Copy] = line235;
    // T1 line 236: net income.
    int64_t line236 = PositiveDiff(r[kLine234NetIncomeBefore], line235);
    GetLineOverride(0, 236, &line236);
    r[kLine236NetIncome] = line236;
    r[kResNetIncomeFloored0] = FloorAtZero(line236);
    // T1 line 422: the repayment again, on the tax side.
    int64_t line422 = line235;
    GetLineOverride(0, 422, &line422);
    r[kLine422SocialBenefitsRepayment] = line422;
    // T1 line 301: age amount.
    int64_t line301 = ageAmount;
    GetLineOverride(0, 301, &line301);
    r[kLine301Age] = line301;
    // T1 line 250: the repayment above the old age security is taken out
    // of the supplements deducted.  Line 250 was set with its override
    // earlier in the pass: only a replacing override applies again.
    int64_t line250 = PositiveDiff(r[kLine250OtherPaymentsDeduction], PositiveDiff(P, r[kLine113OldAgeSecurity]));
    GetReplacingLineOverride(0, 250, &line250);
    r[kLine250OtherPaymentsDeduction] = line250;
    // TP-1 line 295 is not computed here: only a replacing override applies.
    GetReplacingLineOverride(kFormTP1, 295, &r[kQueLine295]);
    r[kResOasRepaymentInLine235] = Min(P, line235);
    return;
  }
  if (flags != 1) return;

  if (P > 0) {
    BeginFedLinePage(235);
    BeginGroup(kGroupOasRepayment);
    PutAmount(558, r[kLine113OldAgeSecurity]);
    PutAmount(559, r[kLine146NetSupplements]);
    PutAmount(56, benefits);
    PutAmount(560, subtracted);
    PutAmount(563, E);
    PutAmountAlways(561, X);
    PutAmountAlways(562, I);
    PutAmountAlways(564, t1);
    PutAmountAlways(565, t2);
    PutAmountAlways(566, t3);
    PutAmountAlways(567, P);
    PutAmountAlways(756, E);
    PutAmountAlways(1568, P + E);
    EndGroup(kGroupOasRepayment);
  }
  if (!changeBefore65 && (r[kLine301Age] > 0 || D > 0)) {
    BeginFedLinePage(301);
    BeginGroup(kGroupAgeAmount);
    PutAmountAlways(572, G);
    PutAmountAlways(568, M);
    PutAmountAlways(573, H);
    PutAmountAlways(569, excess);
    PutAmountAlways(570, D);
    PutAmountAlways(571, ageAmount);
    EndGroup(kGroupAgeAmount);
  }
}

void RecalcSocialBenefitsRepayment() { CalcSocialBenefitsRepayment(0); }
