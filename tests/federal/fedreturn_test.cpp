// The federal return of a single Ontario earner with only employment
// income, from the T4 slip through the round preparation and the federal
// pass.
//
// Expectations are computed by hand from the official 2005 figures:
//   - basic personal amount 8,648.00 (line 300);
//   - CPP: maximum pensionable earnings 41,100.00, basic exemption 3,500.00,
//     rate 4.95% (maximum 1,861.20) (line 308);
//   - EI: maximum insurable earnings 39,000.00, rate 1.95% (maximum 760.50)
//     (line 312);
//   - credits at 15% (line 338), each product rounded to the cent;
//   - tax on taxable income from the 2005 Schedule 1 chart: 15% up to
//     35,595; 5,339 + 22% of the excess up to 71,190; 13,170 + 26% of the
//     excess up to 115,739; 24,753 + 29% above (the chart's whole-dollar
//     base taxes);
//   - basic federal tax (line 429) = tax - line 338; with no other credit it
//     is also lines 406 and 420.
// Line 435 is the net federal tax plus the provincial tax of line 428.
// The Ontario tax of line 428, by hand from the 2005 Ontario figures of the
// parameter set: tax 6.05% up to 34,010.00 (2,058.00 on it), 9.15% up to
// 68,020.00 (5,170.00 on it), 11.16% above, rounded to the cent; less the
// non-refundable credits (8,196.00 + CPP + EI) x 6.05%; surtax 20% above
// 3,929.00 plus 36% above 4,957.00; reduction 2 x 190.00 less the tax
// (floored at 0); plus the health premium on taxable income.  Line 479
// (Ontario property and sales tax credits) stays 0: with no rent or
// property tax the credit is the 100.00 sales amount, less 2% of the
// income above 4,000.00, which is at least 320.00 here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/fedpass.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// A T4 slip with its income, pensionable and insurable earnings (the
// income, capped at the year's maxima), CPP and EI deducted and income tax
// deducted.
std::string T4(const char* income, const char* pensionable, const char* cpp, const char* insurable, const char* ei,
               const char* tax) {
  return StreamItem(9998, "1") + StreamItem(15079, std::string(income) + " Employer Ltd") +
         StreamItem(13909, pensionable) + StreamItem(13908, cpp) + StreamItem(13097, insurable) +
         StreamItem(13099, ei) + StreamItem(13134, tax) + StreamItem(9999, "");
}

class FedReturnTest : public ::testing::Test {
 protected:
  void SetUp() override { InitYearParameters(2005); }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
  }
  // Computes the federal return of a single resident of province (Ontario
  // unless given) aged 40 whose client data holds slipCount T4 slips.
  void Compute(const std::string& slips, int slipCount, uint32_t province = 6) {
    CoupleFlag = 0;
    SelectPerson(1);
    ResetPersonSlot(1);
    ResetReturnLines();
    SelectPerson(0);
    ResetPersonSlot(0);
    ResetReturnLines();
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0],
                                StreamItem(100, "1") + testsupport::IdentificationItems(province) + slips);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.personType = kPersonApplicant;
    testsupport::GiveIdentification(p, province);
    p.QuebecReturn = province == 1 ? 1 : 0;
    p.age = 40;
    p.printQueueSlot = -1;
    p.sectionCounts[1] = static_cast<uint8_t>(slipCount);
    SelectPerson(0);
    SetupLineOV(0, 1);
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    ASSERT_FALSE(abort);
    FedPass();
  }
  static int64_t R(int entry) { return PersonSlots[0].results[entry]; }
};

}  // namespace

TEST_F(FedReturnTest, SingleOntarioEarner) {
  struct Case {
    const char* income;
    const char* pensionable;
    const char* cpp;
    const char* insurable;
    const char* ei;
    int64_t employment;  // lines 101, 150, 236, 260
    int64_t line308, line312;
    int64_t line335, line338;
    int64_t tax;       // tax on taxable income
    int64_t line429;   // basic federal tax, also lines 406 and 420
    int64_t line428;   // Ontario tax
    int64_t line435;   // 429 + 428
  } cases[] = {
      // CPP (20,000 - 3,500) x 4.95% = 816.75; EI 20,000 x 1.95% = 390.00;
      // 335 = 8,648 + 816.75 + 390.00 = 9,854.75; 338 = 1,478.2125 -> 1,478.21;
      // tax 20,000 x 15% = 3,000.00; 429 = 3,000.00 - 1,478.21.
      // Ontario: 20,000 x 6.05% = 1,210.00; credits (8,196.00 + 816.75 +
      // 390.00) x 6.05% = 568.866 -> 568.87; 641.13; no surtax; reduction
      // 380.00 - 641.13 < 0; no premium at 20,000.00: 428 = 641.13;
      // 435 = 1,521.79 + 641.13.
      {"20000.00", "20000.00", "816.75", "20000.00", "390.00", 20'000'00, 816'75, 390'00, 9'854'75, 1'478'21,
       3'000'00, 1'521'79, 641'13, 2'162'92},
      // Maximum CPP and EI: 335 = 8,648 + 1,861.20 + 760.50 = 11,269.70;
      // 338 = 1,690.455 -> 1,690.46; tax 5,339 + 9,405 x 22% = 7,408.10.
      // Ontario: 2,058.00 + 10,990 x 9.15% = 3,063.585 -> 3,063.59; credits
      // (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47; 2,409.12; no surtax
      // or reduction; premium 450.00 (48,000.00 band): 428 = 2,859.12;
      // 435 = 5,717.64 + 2,859.12.
      {"45000.00", "41100.00", "1861.20", "39000.00", "760.50", 45'000'00, 1'861'20, 760'50, 11'269'70,
       1'690'46, 7'408'10, 5'717'64, 2'859'12, 8'576'76},
      // tax 13,170 + 18,810 x 26% = 18,060.60.
      // Ontario: 5,170.00 + 21,980 x 11.16% = 7,622.968 -> 7,622.97; less
      // 654.47 = 6,968.50; surtax 20% x 3,039.50 = 607.90 + 36% x 2,011.50 =
      // 724.14; 8,300.54; premium 750.00: 428 = 9,050.54;
      // 435 = 16,370.14 + 9,050.54.
      {"90000.00", "41100.00", "1861.20", "39000.00", "760.50", 90'000'00, 1'861'20, 760'50, 11'269'70,
       1'690'46, 18'060'60, 16'370'14, 9'050'54, 25'420'68},
      // tax 24,753 + 34,261 x 29% = 34,688.69.
      // Ontario: 5,170.00 + 81,980 x 11.16% = 14,318.968 -> 14,318.97; less
      // 654.47 = 13,664.50; surtax 20% x 9,735.50 = 1,947.10 + 36% x
      // 8,707.50 = 3,134.70; 18,746.30; premium 750.00: 428 = 19,496.30;
      // 435 = 32,998.23 + 19,496.30.
      {"150000.00", "41100.00", "1861.20", "39000.00", "760.50", 150'000'00, 1'861'20, 760'50, 11'269'70,
       1'690'46, 34'688'69, 32'998'23, 19'496'30, 52'494'53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.income);
    Compute(T4(c.income, c.pensionable, c.cpp, c.insurable, c.ei, "0.00"), 1);
    EXPECT_EQ(R(kLine101EmploymentIncome), c.employment);
    EXPECT_EQ(R(kLine150TotalIncome), c.employment);
    EXPECT_EQ(R(kLine236NetIncome), c.employment);
    EXPECT_EQ(R(kLine260TaxableIncome), c.employment);
    EXPECT_EQ(R(kLine300BasicPersonal), 8'648'00);
    EXPECT_EQ(R(kLine308CppQppContributions), c.line308);
    EXPECT_EQ(R(kLine312EiPremiumsAllowed), c.line312);
    EXPECT_EQ(R(kLine335TotalCreditAmounts), c.line335);
    EXPECT_EQ(R(kLine338NonRefundableCredits), c.line338);
    EXPECT_EQ(R(kResFedBracketTax), c.tax);
    EXPECT_EQ(R(kLine429BasicFederalTax), c.line429);
    EXPECT_EQ(R(kLine406BasicTax), c.line429);
    EXPECT_EQ(R(kLine420NetTax), c.line429);
    EXPECT_EQ(R(kLine428ProvTerritorialTax), c.line428);
    EXPECT_EQ(R(kLine435TotalPayable), c.line435);
    EXPECT_EQ(R(kLine479ProvincialCredits), 0);
    EXPECT_EQ(R(kLine448CppOverpayment), 0);
    EXPECT_EQ(R(kLine450EiOverpayment), 0);
  }
}

// Two employers each deducted the maximum: the second contributions and
// premiums come back on lines 448 and 450 and are credited against the
// tax, with the income tax deducted, on line 482.
TEST_F(FedReturnTest, TwoSlipsAtTheMaximumGiveBothOverpayments) {
  Compute(T4("45000.00", "41100.00", "1861.20", "39000.00", "760.50", "7000.00") +
              T4("50000.00", "41100.00", "1861.20", "39000.00", "760.50", "9000.00"),
          2);
  EXPECT_EQ(R(kLine150TotalIncome), 95'000'00);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
  EXPECT_EQ(R(kLine312EiPremiumsAllowed), 760'50);
  EXPECT_EQ(R(kLine448CppOverpayment), 1'861'20);
  EXPECT_EQ(R(kLine450EiOverpayment), 760'50);
  // Tax 13,170 + (95,000 - 71,190) x 26% = 19,360.60; less 1,690.46.
  EXPECT_EQ(R(kLine429BasicFederalTax), 17'670'14);
  // Ontario tax on 95,000.00: 5,170.00 + 26,980 x 11.16% = 8,180.968 ->
  // 8,180.97; credits (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47;
  // 7,526.50; surtax 20% x 3,597.50 = 719.50 + 36% x 2,569.50 = 925.02;
  // 9,171.02; premium 750.00: 9,921.02.
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 9'921'02);
  // 435 = 17,670.14 + 9,921.02.
  EXPECT_EQ(R(kLine435TotalPayable), 27'591'16);
  EXPECT_EQ(R(kLine437TotalIncomeTax), 16'000'00);
  // 482 = 437 + 448 + 450 = 16,000.00 + 1,861.20 + 760.50 (no Ontario
  // credit on line 479 at this income).
  EXPECT_EQ(R(kLine482TotalCredits), 18'621'70);
  // 435 - 482 = 27,591.16 - 18,621.70 = 8,969.46: a balance owing.
  EXPECT_EQ(R(kLine484Refund), 0);
  EXPECT_EQ(R(kLine485BalanceOwing), 8'969'46);
  EXPECT_EQ(R(kLine483RefundBalanceOwing), 8'969'46);
}

// An amount the user adds to a line of the input (here 50.00 to line 119)
// is added once, though the line's step runs in the round preparation and
// on every repeat of the pass.
TEST_F(FedReturnTest, AnAddedOverrideCountsOnce) {
  Compute(T4("45000.00", "41100.00", "1861.20", "39000.00", "760.50", "0.00") + StreamItem(14208, "50.00 -119"), 1);
  EXPECT_EQ(R(kLine119), 50'00);
  EXPECT_EQ(R(kLine150TotalIncome), 45'050'00);
  EXPECT_EQ(R(kLine260TaxableIncome), 45'050'00);
}

// A Quebec resident's federal return: the same tax as in Ontario, with the
// refundable Quebec abatement of 16.5% of basic federal tax among the
// credits of line 482.  QPP at the maximum (box 17), EI at the maximum.
TEST_F(FedReturnTest, QuebecResidentGetsTheAbatement) {
  Compute(StreamItem(9998, "1") + StreamItem(15079, "45000.00 Employeur Inc") + StreamItem(13909, "41100.00") +
              StreamItem(13096, "1861.20") + StreamItem(13097, "39000.00") + StreamItem(13099, "760.50") +
              StreamItem(9999, ""),
          1, 1);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
  EXPECT_EQ(R(kLine312EiPremiumsAllowed), 760'50);
  // 7,408.10 - 1,690.46, as in Ontario.
  EXPECT_EQ(R(kLine429BasicFederalTax), 5'717'64);
  // 5,717.64 x 16.5% = 943.4106.
  EXPECT_EQ(R(kLine440RefundableAbatement), 943'41);
  EXPECT_EQ(R(kLine435TotalPayable), 5'717'64);
  EXPECT_EQ(R(kLine482TotalCredits), 943'41);
  EXPECT_EQ(R(kLine485BalanceOwing), 5'717'64 - 943'41);
}
