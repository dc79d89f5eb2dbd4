// Foreign income on the lines of the return: a test-mode run computes the
// returns of an Ontario and of a Quebec employee with business, rental and
// employment income from Ireland, part of the business income exempt under
// the tax treaty.  The engine's bracket chart keeps the tax on the first 35,595.00
// in whole dollars (5,339.00).
#include <gtest/gtest.h>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ForeignLinesRunTest : public testmoderun::TestModeRun {};

// One T4 of 45,000.00 with CPP at its maximum (41,100.00 - 3,500.00) x
// 4.95% = 1,861.20 and EI at its maximum 39,000.00 x 1.95% = 760.50;
// credits 15% x (8,648.00 + 1,861.20 + 760.50) = 1,690.455, 1,690.46.
// The Irish entries (no exchange rate: Canadian dollars): business
// 2,000.00 of which 500.00 is treaty-exempt, rental 1,000.00, employment
// 3,000.00.  By hand:
//   line 104 = 3,000.00; line 126 = 1,000.00; line 135 = 2,000.00;
//   line 150 = 45,000.00 + 3,000.00 + 1,000.00 + 2,000.00 = 51,000.00;
//   line 236 = 51,000.00 (no deduction before net income);
//   line 256 = 500.00; line 260 = 51,000.00 - 500.00 = 50,500.00;
//   tax = 5,339.00 + (50,500 - 35,595) x 22% = 5,339.00 + 3,279.10 =
//     8,618.10; line 420 = 8,618.10 - 1,690.46 = 6,927.64.
TEST_F(ForeignLinesRunTest, ForeignIncomeReachesTheLinesOfItsKind) {
  WriteSetup();
  LoadMembers("foreignlines", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  const auto at = [&r](int entry) { return r.count(entry) ? r.at(entry) : 0; };
  EXPECT_EQ(at(kLine101EmploymentIncome), 45'000'00);
  EXPECT_EQ(at(kLine104OtherEmploymentIncome), 3'000'00);
  EXPECT_EQ(at(kLine126NetRentalIncome), 1'000'00);
  EXPECT_EQ(at(kLine135NetBusinessIncome), 2'000'00);
  EXPECT_EQ(at(kLine150TotalIncome), 51'000'00);
  EXPECT_EQ(at(kLine256AdditionalDeductions), 500'00);
  EXPECT_EQ(at(kLine236NetIncome), 51'000'00);
  EXPECT_EQ(at(kLine260TaxableIncome), 50'500'00);
  EXPECT_EQ(at(kLine420NetTax), 6'927'64);
}

// The Quebec employee of tests/fixtures/quebecalone (T4 and RL-1 of
// 20,000.00) with the same Irish entries; one income value serves both
// returns.  By hand (the Quebec return takes employment income from
// outside Canada on line 101 with the slips, not on line 107):
//   TP-1 line 101 = 20,000.00 + 3,000.00 = 23,000.00, line 107 = 0;
//   line 136 = 1,000.00; line 164 = 2,000.00;
//   line 199 = 20,000.00 + 3,000.00 + 1,000.00 + 2,000.00 = 26,000.00;
//   the treaty-exempt 500.00 is deducted on TP-1 line 297 and T1 line 256.
TEST_F(ForeignLinesRunTest, TheQuebecReturnTakesTheSameIncome) {
  WriteSetup();
  LoadMembers("foreignlinesqc", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  const auto at = [&r](int entry) { return r.count(entry) ? r.at(entry) : 0; };
  EXPECT_EQ(at(kQueLine101EmploymentIncome), 23'000'00);
  EXPECT_EQ(at(kQueLine107OtherEmploymentIncome), 0);
  EXPECT_EQ(at(kQueLine136), 1'000'00);
  EXPECT_EQ(at(kQueLine164BusinessIncomeTotal), 2'000'00);
  EXPECT_EQ(at(kQueLine199TotalIncome), 26'000'00);
  EXPECT_EQ(at(kQueLine297SumDeductionAmounts), 500'00);
  EXPECT_EQ(at(kLine150TotalIncome), 26'000'00);
  EXPECT_EQ(at(kLine256AdditionalDeductions), 500'00);
}

}  // namespace
