// A move through the real engine: a test-mode run computes the return of a
// person who moved closer to a new job, deducts the moving expenses up to
// the income earned at the new location, and carries the rest forward.
// The T1 lines are read from the federal transmission, the moving expense
// page and the results from the stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class MovingRunTest : public testmoderun::TestModeRun {};

// An Ontario employee, born 1972, who moved 100 km closer to a new job
// (120 km before, 20 km after): one T4 of 30,000.00 for the year, 6,000.00
// of it earned at the new location, with CPP (30,000.00 - 3,500.00) x 4.95%
// = 1,311.75, EI 30,000.00 x 1.95% = 585.00 and 3,500.00 of tax deducted;
// moving expenses of 10,000.00, no allowance.  By hand, from the official
// 2005 figures:
//   line 219 = min(10,000.00, 6,000.00) = 6,000.00; 4,000.00 carried
//     forward (result 1711);
//   line 150 = 30,000.00; net income (line 236) and line 260 = 30,000.00 -
//     6,000.00 = 24,000.00;
//   line 335 = 8,648.00 + 1,311.75 + 585.00 = 10,544.75; line 338 =
//     15% of it = 1,581.71 (1,581.7125); line 350 = 1,581.71;
//   tax on 24,000.00 at 15% = 3,600.00; line 406 = 3,600.00 - 1,581.71 =
//     2,018.29, which is also net federal tax (line 417);
//   Ontario (line 428), from the 2005 Ontario figures: tax on 24,000.00 at
//     6.05% = 1,452.00; credits (8,196.00 + 1,311.75 + 585.00) x 6.05% =
//     10,092.75 x 6.05% = 610.611375 -> 610.61; 1,452.00 - 610.61 =
//     841.39; no surtax (below 3,929.00); reduction 2 x 190.00 = 380.00 <
//     841.39: none; health premium 6% x (24,000.00 - 20,000.00) = 240.00;
//     line 428 = 841.39 + 240.00 = 1,081.39;
//   line 479 = 0: the sales tax credit 100.00 is cancelled by 2% x
//     (24,000.00 - 4,000.00) = 400.00;
//   line 435 = 2,018.29 + 1,081.39 = 3,099.68;
//   line 437 = 3,500.00; refund 3,500.00 - 3,099.68 = 400.32.
TEST_F(MovingRunTest, ExpensesAboveTheNewIncomeAreDeductedUpToItAndCarried) {
  WriteSetup();
  LoadMembers("moving", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto lines = TransmittedLines(1, false);
  // The transmission gives some lines in whole dollars (the cents dropped)
  // and others in cents.
  testmoderun::ExpectLines(lines,
                           {{"101", "30000"},
                            {"150", "30000"},
                            {"219", "6000"},
                            {"260", "24000"},
                            {"300", "8648"},
                            {"308", "131175"},
                            {"312", "58500"},
                            {"335", "10544"},
                            {"338", "1581"},
                            {"350", "1581"},
                            {"406", "201829"},
                            {"417", "201829"},
                            {"428", "108139"},
                            {"435", "309968"},
                            {"437", "350000"},
                            {"479", ""},
                            {"484", "400"},
                            {"485", ""}},
                           "the mover");
  // Page S33: total 10,000.00, net 10,000.00, income 6,000.00, deduction
  // 6,000.00.
  auto s33 = PageAmounts(1, "S33");
  EXPECT_EQ(s33[414], 10'000'00);
  EXPECT_EQ(s33[416], 10'000'00);
  EXPECT_EQ(s33[417], 6'000'00);
  EXPECT_EQ(s33[418], 6'000'00);
  // The results after the output phase: the deduction once, the amount
  // carried forward, no distance mark.
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.count(kLine219MovingExpenses) ? results.at(kLine219MovingExpenses) : 0, 6'000'00);
  EXPECT_EQ(results.count(kResFedMovingExpensesDeducted) ? results.at(kResFedMovingExpensesDeducted) : 0, 4'000'00);
  EXPECT_EQ(results.count(kResMarkMovingDistanceUnder40), 0u);
}

}  // namespace
