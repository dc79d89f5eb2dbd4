// A business investment loss through the real engine: a test-mode run with
// federal e-filing set up computes the person and writes the T1 lines into
// the federal transmission and page S51 into the print queue, both read
// back from the store.  Hand computation from the official 2005 figures:
// inclusion rate 1/2; brackets 15% to 35,595 (tax 5,339 there) and 22% to
// 71,190; basic personal amount 8,648.00; credit rate 15%; CPP maximum
// 1,861.20; EI maximum 760.50.  Ontario: rates 6.05% to 34,010.00 (tax
// 2,058.00 there), 9.15% to 68,020.00 and 11.16% above; basic personal
// amount 8,196.00; credits at 6.05%; surtax above 3,929.00; the 2005
// health premium by bands of taxable income.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class BilRunTest : public testmoderun::TestModeRun {};

// A single person of Ontario: one T4 of 45,000.00 (CPP 1,861.20 and EI
// 760.50 at their maximums, 7,000.00 of tax deducted) and shares of a
// small business corporation, dealt with at arm's length, acquired in 1999
// for 10,000.00 and sold this year for 2,000.00; no capital gains
// deduction in earlier years.  By hand:
//   business investment loss (line 228) = 10,000.00 - 2,000.00 = 8,000.00,
//     no reduction; line 217 = 8,000.00 x 1/2 = 4,000.00;
//   line 150 = 45,000.00; lines 236 and 260 = 45,000.00 - 4,000.00 =
//     41,000.00 (the employee's CPP and EI are credits, not deductions);
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70;
//   line 350 = 11,269.70 x 15% = 1,690.455 -> 1,690.46;
//   tax on 41,000.00 = 5,339 + (41,000 - 35,595) x 22% = 6,528.10;
//   line 406 = 6,528.10 - 1,690.46 = 4,837.64;
//   Ontario tax on 41,000.00 = 2,058.00 + (41,000.00 - 34,010.00) x 9.15%
//     = 2,058.00 + 639.585 = 2,697.585 -> 2,697.59; credits (8,196.00 +
//     1,861.20 + 760.50) x 6.05% = 10,817.70 x 6.05% = 654.4709 -> 654.47;
//     2,697.59 - 654.47 = 2,043.12, below the surtax threshold; reduction
//     2 x 190.00 = 380.00 - 2,043.12 -> none; health premium 300.00 + 6%
//     x (41,000.00 - 36,000.00) = 600.00, capped at 450.00; line 428 =
//     2,043.12 + 450.00 = 2,493.12;
//   sales tax credit 100.00 less 2% x (41,000.00 - 4,000.00) = 740.00 ->
//     none, no rent or property tax: line 479 none;
//   line 435 = 4,837.64 + 2,493.12 = 7,330.76; balance owing (line 485)
//     = 7,330.76 - 7,000.00 = 330.76, no refund.
TEST_F(BilRunTest, ASmallBusinessShareLossIsHalfDeducted) {
  WriteSetup();
  LoadMembers("bil/single", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "45000"}, {"217", "4000"}, {"260", "41000"}, {"300", "8648"}, {"308", "186120"},
               {"312", "76050"}, {"335", "11269"}, {"350", "1690"}, {"406", "483764"}, {"428", "249312"},
               {"435", "733076"}, {"437", "700000"}, {"479", ""}, {"484", ""}, {"485", "33076"},
               {"SNI", "41000"}},
              "the investor");

  // Page S51: the row of the shares and the totals.
  const std::map<uint16_t, int64_t> s51 = PageAmounts(1, "S51");
  const std::map<uint16_t, int64_t> expected = {
      {62, 10'000'00}, {64, 2'000'00}, {65, 8'000'00},  // the row: cost, proceeds, loss
      {52, 10'000'00}, {54, 2'000'00}, {33, 8'000'00}, {27, 8'000'00},
      {51, 8'000'00},  {15, 4'000'00},  // net loss and its allowable half
  };
  for (const auto& [field, amount] : expected) {
    const auto it = s51.find(field);
    ASSERT_NE(it, s51.end()) << "field " << field;
    EXPECT_EQ(it->second, amount) << "field " << field;
  }
  EXPECT_EQ(s51.count(97), 0u);  // no reduction
}

}  // namespace
