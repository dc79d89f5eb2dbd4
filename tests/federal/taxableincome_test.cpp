// Federal taxable income (T1 lines 249 to 260 and 400) and the tax on it.
// Expected amounts are computed by hand from the 2005 federal brackets:
// 15% up to $35,595, 22% up to $71,190, 26% up to $115,739, 29% above, with
// the stored whole-dollar tax at each bound ($5,339.00 at $35,595, where
// 15% gives $5,339.25; $13,170.00 at $71,190).
#include <gtest/gtest.h>

#include <cstdlib>

#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/taxableincome.h"
#include "person/personslots.h"

namespace {

class TaxableIncome : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    PersonSlots[0].age = 40;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;  // Ontario
    ReturnJurisdiction = 0;
    SelectPerson(0);
    // As the round reset leaves it: no line 253 entered.
    R(kResLine253Entered) = kEmptyAmount;
  }
  void TearDown() override { ResetPersonSlot(0); }
  int64_t& R(int entry) { return CurResults[entry]; }
};

// A person whose only income is an employment slip of 45,000.00.
TEST_F(TaxableIncome, EmploymentIncomeOnly) {
  R(kLine150TotalIncome) = 45'000'00;
  R(kLine234NetIncomeBefore) = 45'000'00;
  R(kLine236NetIncome) = 45'000'00;
  R(kResPensionableEmploymentEarnings) = 45'000'00;
  R(kResT4FCompanionCodes34) = 1'861'20;
  CalcFedTaxableIncome();
  EXPECT_EQ(R(kResNetIncomeDeductions), 45'000'00);
  EXPECT_EQ(R(kLine257TotalDeductionsNet), 0);
  EXPECT_EQ(R(kLine260TaxableIncome), 45'000'00);
  EXPECT_EQ(R(kLine400), 45'000'00);
  EXPECT_EQ(R(kResIncomeTaxedBrackets), 45'000'00);
  // 45,000 - 35,595 = 9,405.00 at 22% = 2,069.10; + 5,339.00 = 7,408.10.
  EXPECT_EQ(R(kResFedBracketLowerBound), 35'595'00);
  EXPECT_EQ(R(kResFedBracketBaseTax), 5'339'00);
  EXPECT_EQ(R(kResFedBracketExcess), 9'405'00);
  EXPECT_EQ(R(kResFedBracketRatePercent), 22);
  EXPECT_EQ(R(kResFedBracketTaxOnExcess), 2'069'10);
  EXPECT_EQ(R(kResFedBracketTax), 7'408'10);
  EXPECT_EQ(R(kResTaxOnTaxableIncome), 7'408'10);
  // The contributions are computed again at the end: (41,100 - 3,500) x
  // 4.95% = 1,861.20, as deducted.
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
}

struct TaxableCase {
  const char* what;
  int64_t netIncome = 0;  // line 234
  int64_t line235 = 0;
  uint8_t residency = 0;
  int64_t line248 = 0;
  int64_t line253 = 0;
  int64_t partnershipLosses = 0;  // result 1545
  int64_t farmLosses = 0;         // result 1351
  int64_t nonCapLosses = 0;       // result 654
  int64_t line252Before = 0;
  int64_t worldIncome = 0;        // result 849
  // Expected.
  int64_t line251 = 0;
  int64_t line252 = 0;
  int64_t line260 = 0;
  int64_t line400 = 0;
  int64_t taxed = 0;  // result 1038
  int64_t tax = 0;    // result 40
};

TEST_F(TaxableIncome, DeductionsFloorAndBrackets) {
  const TaxableCase cases[] = {
      // Net income less the repayment: 70,000 - 1,379.10 = 68,620.90;
      // 5,339.00 + 22% of 33,025.90 (7,265.70) = 12,604.70.
      {.what = "social benefits repayment taken off", .netIncome = 70'000'00, .line235 = 1'379'10,
       .line260 = 68'620'90, .line400 = 68'620'90, .taxed = 68'620'90, .tax = 12'604'70},
      // 5,000 - 8,000 of net capital losses (a balance of 8,000.00 all
      // applied on the return of a status change of return type 1, which
      // the room does not limit): line 260 stays -3,000.00.
      {.what = "negative taxable income", .netIncome = 5'000'00, .line253 = 8'000'00, .line260 = -3'000'00},
      // Income left 20,000 - 5,000 = 15,000.00 cuts the 18,000.00 claimed.
      {.what = "limited partnership losses cut", .netIncome = 20'000'00, .line248 = 5'000'00,
       .partnershipLosses = 18'000'00, .line251 = 15'000'00},
      // Nothing left after line 248: no limited partnership losses.
      {.what = "no income left for partnership losses", .netIncome = 3'000'00, .line248 = 5'000'00,
       .partnershipLosses = 18'000'00, .line260 = -2'000'00},
      // 5,000 + 30,000 of losses, 20,000.00 of income left.
      {.what = "non-capital losses up to the income left", .netIncome = 20'000'00, .farmLosses = 5'000'00,
       .nonCapLosses = 30'000'00, .line252 = 20'000'00},
      // A rental-only return keeps line 252 as it was: 20,000 - 1,234 =
      // 18,766.00 at 15% = 2,814.90.
      {.what = "rental-only return", .netIncome = 20'000'00, .residency = 0x04, .nonCapLosses = 30'000'00,
       .line252Before = 1'234'00, .line252 = 1'234'00, .line260 = 18'766'00, .line400 = 18'766'00,
       .taxed = 18'766'00, .tax = 2'814'90},
      // Taxed on 60,000.00: 5,339.00 + 22% of 24,405.00 (5,369.10).
      {.what = "non-resident taxed on net world income", .netIncome = 45'000'00, .residency = 0x08,
       .worldIncome = 60'000'00, .line260 = 45'000'00, .line400 = 45'000'00, .taxed = 60'000'00,
       .tax = 10'708'10},
      {.what = "net world income below taxable income", .netIncome = 45'000'00, .residency = 0x08,
       .worldIncome = 30'000'00, .line260 = 45'000'00, .line400 = 45'000'00, .taxed = 45'000'00, .tax = 7'408'10},
      {.what = "net world income empty", .netIncome = 45'000'00, .residency = 0x08, .worldIncome = kEmptyAmount,
       .line260 = 45'000'00, .line400 = 45'000'00, .taxed = 45'000'00, .tax = 7'408'10},
      {.what = "net world income of a resident", .netIncome = 45'000'00, .worldIncome = 60'000'00,
       .line260 = 45'000'00, .line400 = 45'000'00, .taxed = 45'000'00, .tax = 7'408'10},
  };
  for (const TaxableCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonSlots[0].ResidencyFlags = c.residency;
    R(kLine150TotalIncome) = c.netIncome;
    R(kLine234NetIncomeBefore) = c.netIncome;
    R(kLine235SocialBenefitsRepayment) = c.line235;
    R(kLine248Deduction) = c.line248;
    R(kResNclBalanceCurrent) = c.line253;
    if (c.line253 != 0) {
      PersonSlots[0].status = 2;
      PersonSlots[0].StatusChangeReturnKind = 1;
    }
    R(kResFedLimitedPartnershipLossesClaimed) = c.partnershipLosses;
    R(kResFarmLossCarryForward) = c.farmLosses;
    R(kResNonCapLossCarryForward) = c.nonCapLosses;
    R(kLine252NonCapLosses) = c.line252Before;
    R(kLine169NetWorldIncome) = c.worldIncome;
    CalcFedTaxableIncome();
    EXPECT_EQ(R(kLine251LimitedPartnershipLosses), c.line251);
    EXPECT_EQ(R(kLine252NonCapLosses), c.line252);
    EXPECT_EQ(R(kLine257TotalDeductionsNet), c.line248 + c.line253 + c.line251 + c.line252);
    EXPECT_EQ(R(kLine260TaxableIncome), c.line260);
    EXPECT_EQ(R(kLine400), c.line400);
    EXPECT_EQ(R(kResIncomeTaxedBrackets), c.taxed);
    EXPECT_EQ(R(kResFedBracketTax), c.tax);
  }
}

// Net income entered by the user: the deductions start from line 236.
TEST_F(TaxableIncome, NetIncomeEntered) {
  CurInputCounts[kIdAmountNetIncome] = 1;
  R(kLine234NetIncomeBefore) = 60'000'00;
  R(kLine236NetIncome) = 50'000'00;
  CalcFedTaxableIncome();
  EXPECT_EQ(R(kResNetIncomeDeductions), 50'000'00);
  EXPECT_EQ(R(kLine260TaxableIncome), 50'000'00);
}

// Line 256: the provinces' line 6054 amounts, the additional deductions
// and the income exempt under a vow of perpetual poverty, which is at most
// total income.
TEST_F(TaxableIncome, AdditionalDeductions) {
  const struct {
    const char* what;
    int64_t totalIncome;
    bool vowGiven;
    int64_t vow;  // result 947
  } cases[] = {
      {"vow amount of the sections", 30'000'00, false, 10'000'00},
      {"Poverty-OV given", 30'000'00, true, 12'000'00},
      {"vow above total income", 8'000'00, true, 8'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    R(kLine150TotalIncome) = c.totalIncome;
    R(kLine234NetIncomeBefore) = c.totalIncome;
    R(kResPovertyVowAmount) = 10'000'00;
    if (c.vowGiven) {
      R(kExtPovertyOv) = 12'000'00;
      CurInputCounts[kExtPovertyOv - kExtendedResultsBase] = 1;
    }
    R(kResForeignIncomeDeductionA) = 100'00;
    R(kResPensionIncomeCutA) = 200'00;
    R(kResForeignIncomeDeductionB) = 300'00;
    R(kResAdditionalDeductionCode1Fed) = 400'00;
    R(kResAdditionalDeductionCode8Fed) = 500'00;
    R(kResEntry215) = 600'00;
    CalcFedTaxableIncome();
    EXPECT_EQ(R(kResTotalIncomeFlooredCappedVow), c.vow);
    EXPECT_EQ(R(kResProvLine6054Total), 600'00);
    // 600 + 400 + 500 + 600 and the vow amount.
    EXPECT_EQ(R(kLine256AdditionalDeductions), 2'100'00 + c.vow);
  }
}

// Net capital losses: the capital-gains amount of the setup times 0.75,
// times the share of the eligible gains that line 254 deducted.
TEST_F(TaxableIncome, NetCapitalLossShare) {
  const struct {
    const char* what;
    int64_t sharesGain, farmGain;  // schedule lines 107 and 110
    int64_t line254;
    int64_t share;     // result 1221
    int64_t line339;   // result 1223
  } cases[] = {
      // Taxable gains 4,000 (shares) and 2,000 (farm); the claims take
      // 3,000 of shares and no farm gains.  10,000 x 0.75 = 7,500.00;
      // 3,000 / (4,000 + 2,000) = 0.5: 3,750.00; 5,000 - 3,750 = 1,250.00.
      {"gains deducted in part", 8'000'00, 4'000'00, 3'000'00, 3'750'00, 1'250'00},
      // No eligible gains: the share is left as it was (0).
      {"no eligible gains", 0, 0, 0, 0, 5'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonRecord& p = PersonSlots[0];
    p.CapGainsAmounts[kCapGainsAmountSetup] = 10'000'00;
    p.FedCapGains.slotGain[ScheduleRowSlot(0)] = c.sharesGain;
    p.FedCapGains.slotGain[ScheduleRowSlot(1)] = c.farmGain;
    p.FedCapGains.line199 = (c.sharesGain + c.farmGain) / 2;
    R(kResCgClaimFarm) = 0;
    R(kResCgClaimShares) = 3'000'00;
    R(kLine234NetIncomeBefore) = 50'000'00;
    R(kResNetCapLossBase) = 5'000'00;
    CalcFedTaxableIncome();
    EXPECT_EQ(R(kLine254CapitalGainsDeduction), c.line254);
    EXPECT_EQ(R(kResNetCapLossWorkAmount), c.share);
    EXPECT_EQ(R(kLine339GiftedPropertyGains), c.line339);
    // Line 254 is among the deductions.
    EXPECT_EQ(R(kLine260TaxableIncome), 50'000'00 - c.line254);
  }
}

}  // namespace
