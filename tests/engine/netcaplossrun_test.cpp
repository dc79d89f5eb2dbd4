// A net capital loss of other years through the real engine: a test-mode
// run computes the return of an employee who carries forward a pre-1986
// net capital loss and has no capital gains this year, so only the part of
// the oldest balance that may reduce other income is deducted.  The T1
// lines are read from the federal transmission, the results from the
// stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class NetCapLossRunTest : public testmoderun::TestModeRun {};

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP at
// its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20, EI at its maximum
// 39,000.00 x 1.95% = 760.50 and 6,000.00 of tax deducted; a net capital
// loss of 10,000.00 from before 1986 (period code 1, the oldest balance)
// carried forward; no capital gains in 2005.  By hand, from the official
// 2005 figures:
//   line 150 = line 236 = 45,000.00;
//   line 253: no taxable capital gains, so nothing is applied against
//     gains; of the pre-1986 balance at most 2,000.00 reduces other
//     income: min(10,000.00, 2,000.00) = 2,000.00; 8,000.00 is left for
//     later years (result 1533);
//   line 260 = 45,000.00 - 2,000.00 = 43,000.00;
//   tax on 43,000.00 = 5,339 (the tax on the first bracket as Schedule 1
//     gives it) + (43,000 - 35,595) x 22% = 5,339.00 + 1,629.10 = 6,968.10;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70; line 338 = 15% of
//     it = 1,690.455, 1,690.46; line 350 = 1,690.46;
//   line 406 = 6,968.10 - 1,690.46 = 5,277.64, also net federal tax (line
//     417);
//   Ontario (line 428), from the 2005 Ontario figures, on the taxable
//     income 43,000.00: tax 2,058.00 + (43,000 - 34,010) x 9.15% =
//     2,058.00 + 822.585 = 2,880.585 -> 2,880.59; credits (8,196.00 +
//     1,861.20 + 760.50) x 6.05% = 10,817.70 x 6.05% = 654.47085 ->
//     654.47; 2,880.59 - 654.47 = 2,226.12; no surtax (below 3,929.00), no
//     reduction (380.00 < 2,226.12); health premium 300.00 + 6% x
//     7,000.00 = 720.00, capped at 450.00; line 428 = 2,676.12;
//   line 479 = 0: the sales tax credit 100.00 is cancelled by 2% x
//     (45,000.00 - 4,000.00) = 820.00;
//   line 435 = 5,277.64 + 2,676.12 = 7,953.76;
//   line 437 = 6,000.00; balance owing 7,953.76 - 6,000.00 = 1,953.76, no
//     refund.
TEST_F(NetCapLossRunTest, OldestBalanceReducesOtherIncomeUpToTwoThousand) {
  WriteSetup();
  LoadMembers("netcaploss", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto lines = TransmittedLines(1, false);
  // The transmission gives some lines in whole dollars (the cents dropped)
  // and others in cents.
  testmoderun::ExpectLines(lines,
                           {{"101", "45000"},
                            {"150", "45000"},
                            {"253", "2000"},
                            {"260", "43000"},
                            {"300", "8648"},
                            {"308", "186120"},
                            {"312", "76050"},
                            {"335", "11269"},
                            {"338", "1690"},
                            {"350", "1690"},
                            {"406", "527764"},
                            {"417", "527764"},
                            {"428", "267612"},
                            {"435", "795376"},
                            {"437", "600000"},
                            {"479", ""},
                            {"484", ""},
                            {"485", "195376"}},
                           "the employee");
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.count(kLine253NetCapitalLosses) ? results.at(kLine253NetCapitalLosses) : 0, 2'000'00);
  EXPECT_EQ(results.count(kResNclLeftA) ? results.at(kResNclLeftA) : 0, 8'000'00);
  // The chart of net capital losses, written in the last repeat of the
  // pass: the balance, P and line 253.
  auto s92 = PageAmounts(1, "S92");
  EXPECT_EQ(s92[1], 10'000'00);
  EXPECT_EQ(s92[31], 2'000'00);
  EXPECT_EQ(s92[13], 2'000'00);
}

}  // namespace
