// Basic federal tax, abatements, surtax and federal tax.  The tax on
// taxable income and the non-refundable credits come from the federal pass;
// here the tests give them, computed by hand from the 2005 figures.
#include <gtest/gtest.h>

#include <cstring>

#include "common/money.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "person/personslots.h"
#include "specialforms/basicfedtax.h"
#include "specialforms/foreignblocks.h"

namespace {

constexpr int kIdValueFirstNation = 32;

class BasicFederalTax : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    PersonSlots[0].age = 40;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override { std::memset(&PersonSlots[0], 0, sizeof(PersonRecord)); }
  void Give(int64_t taxOnTaxableIncome, int64_t credits) {
    CurResults[kResTaxOnTaxableIncome] = taxOnTaxableIncome;
    CurResults[kLine350NonRefundableCredits] = credits;
  }
  int64_t R(int entry) const { return CurResults[entry]; }
};

// A single Ontario earner with only employment income, CPP and EI withheld
// at the rates of the year (at the maximum from 41,100 and 39,000 up).
//
// By hand: CPP = (min(E, 41,100) - 3,500) x 4.95%; EI = min(E, 39,000) x
// 1.95%.  Line 335 = 8,648 (basic personal amount) + line 308 + line 312
// (2005 has no employment amount); line 338 = 15% of line 335 = line 350.  Tax on
// taxable income E from the 2005 Schedule 1 chart: 15% to 35,595, then
// 5,339 + 22% of the excess to 71,190, 13,170 + 26% of the excess to
// 115,739, 24,753 + 29% above (the chart's whole-dollar base taxes, as
// the bracket table holds them).  Line 429 = tax - line 350.
struct EarnerCase {
  int64_t employment;
  int64_t line308, line312, line335, line338, tax, line429;
};

TEST_F(BasicFederalTax, SingleOntarioEarner) {
  const EarnerCase cases[] = {
      // 16,500 x 4.95% = 816.75; 20,000 x 1.95% = 390.00; 9,854.75 x 15% =
      // 1,478.21; 20,000 x 15% = 3,000.00.
      {20'000'00, 816'75, 390'00, 9'854'75, 1'478'21, 3'000'00, 1'521'79},
      // 11,269.70 x 15% = 1,690.46; 5,339 + 9,405 x 22% = 7,408.10.
      {45'000'00, 1'861'20, 760'50, 11'269'70, 1'690'46, 7'408'10, 5'717'64},
      // 13,170 + 18,810 x 26% = 18,060.60.
      {90'000'00, 1'861'20, 760'50, 11'269'70, 1'690'46, 18'060'60, 16'370'14},
      // 24,753 + 34,261 x 29% = 34,688.69.
      {150'000'00, 1'861'20, 760'50, 11'269'70, 1'690'46, 34'688'69, 32'998'23},
  };
  for (const EarnerCase& c : cases) {
    SetUp();
    // The slip totals, with the contributions withheld as the employer
    // computes them.
    CurResults[kResPensionableEmploymentEarnings] = c.employment;
    CurResults[kResT4FCompanionCodes34] = c.line308;
    CurResults[kResInsurableEarningsComponent] = c.employment;
    CurResults[kResT4FCompanionCode1Amounts] = c.line312;
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kLine308CppQppContributions), c.line308) << c.employment;
    EXPECT_EQ(R(kLine312EiPremiumsAllowed), c.line312) << c.employment;
    EXPECT_EQ(R(kLine448CppOverpayment), 0) << c.employment;
    EXPECT_EQ(R(kLine450EiOverpayment), 0) << c.employment;
    const int64_t line335 =
        YearParams.BasicPersonalAmount + R(kLine308CppQppContributions) + R(kLine312EiPremiumsAllowed);
    EXPECT_EQ(line335, c.line335) << c.employment;
    Give(c.tax, c.line338);
    CalcBasicFederalTax();
    EXPECT_EQ(R(kLine427), 0) << c.employment;
    EXPECT_EQ(R(kLine429BasicFederalTax), c.line429) << c.employment;
    EXPECT_EQ(R(kLine434), c.line429) << c.employment;
    EXPECT_EQ(R(kLine406BasicTax), c.line429) << c.employment;
    EXPECT_EQ(R(kResBasicFederalTaxForForeignCredit), c.line429) << c.employment;
    EXPECT_EQ(R(kLine440RefundableAbatement), 0) << c.employment;
  }
}

TEST_F(BasicFederalTax, CarryOverIsLimitedByTheRoom) {
  struct Case {
    int64_t minimumAmount, available, line427, line429;
  } cases[] = {
      {0, 0, 0, 7'000'00},
      // Room 7,000 - 6,700 = 300 below the 500 available.
      {6'700'00, 500'00, 300'00, 6'700'00},
      // Room 800 above the 500 available.
      {6'200'00, 500'00, 500'00, 6'500'00},
  };
  for (const Case& c : cases) {
    SetUp();
    Give(10'000'00, 3'000'00);
    CurResults[kResMinTaxMinimumAmount] = c.minimumAmount;
    CurResults[kResFedMinTaxCarryOverTotal] = c.available;
    CalcBasicFederalTax();
    EXPECT_EQ(R(kResFedCreditsTotal), 3'000'00);
    EXPECT_EQ(R(kResMinTaxTaxAfterCredits), 7'000'00);
    EXPECT_EQ(R(kLine427), c.line427);
    EXPECT_EQ(R(kLine429BasicFederalTax), c.line429);
  }
}

TEST_F(BasicFederalTax, BankruptcyValue3LeavesNoCarryForward) {
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3;
  Give(10'000'00, 3'000'00);
  CurResults[kResFedMinTaxCarryOverTotal] = 500'00;
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine427), 0);
  EXPECT_EQ(R(kResFedMinTaxCarryOverTotal), 0);
  EXPECT_EQ(R(kLine429BasicFederalTax), 7'000'00);
}

TEST_F(BasicFederalTax, QuebecAbatement) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  Give(10'000'00, 3'000'00);
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine440RefundableAbatement), 1'155'00);  // 7,000 x 16.5%
  // Once the minimum tax worksheet has run, 16.5% of its base.
  CurResults[kResMinTaxAbatementBase] = 8'000'00;
  CalcQuebecAbatement();
  EXPECT_EQ(R(kLine440RefundableAbatement), 1'320'00);
}

TEST_F(BasicFederalTax, AbatementIsClearedOutsideQuebec) {
  CurResults[kLine440RefundableAbatement] = 55'00;
  CurResults[kResMinTaxAbatementBase] = 8'000'00;
  CalcQuebecAbatement();
  EXPECT_EQ(R(kLine440RefundableAbatement), 0);
}

TEST_F(BasicFederalTax, YukonFirstNationsAbatement) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 11;
  PersonSlots[0].IdNumbers[kIdValueFirstNation] = 1;
  Give(2'000'00, 1'000'00);
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine441YukonFirstNations), 0);
  PersonSlots[0].IdNumbers[kIdValueFirstNation] = 2;
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine441YukonFirstNations), 750'00);
}

TEST_F(BasicFederalTax, NonResidentSurtax) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 13;
  Give(2'000'00, 1'000'00);
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 480'00);
  EXPECT_EQ(R(kLine434), 1'480'00);
  EXPECT_EQ(R(kLine406BasicTax), 1'480'00);
  // An entered surtax replaces the computed one.
  CurResults[kExtFed48PctSurtax] = 100'00;
  CurInputCounts[kExtFed48PctSurtax - kExtendedResultsBase] = 1;
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 100'00);
  EXPECT_EQ(R(kLine434), 1'100'00);
}

TEST_F(BasicFederalTax, ForeignTaxCreditIsTakenFromLine434) {
  // A country whose non-business credit the user fixed at 1,200.00, above
  // line 434 (1,000.00): line 406 is 0, not negative.
  Give(2'000'00, 1'000'00);
  CurResults[kLine236NetIncome] = 50'000'00;
  int32_t index = 0;
  GetForeignCountryBlock(&index, 2, "2");
  ForeignCountryBlock* block = ForeignBlockOf(0, index);
  ASSERT_NE(block, nullptr);
  block->NonBusCreditFed = 1'200'00;
  block->FixedNonBusCreditFed = 1;
  CalcBasicFederalTax();
  EXPECT_EQ(R(kResFedForeignTaxCredit), 1'200'00);
  EXPECT_EQ(R(kLine406BasicTax), 0);
  FreeForeignCountryBlocks(0, true);
}

}  // namespace
