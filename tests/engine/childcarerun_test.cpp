// A family with child care expenses through the real engine: a test-mode run
// with federal e-filing set up computes the family and writes each filer's
// T1 lines into the federal transmission, read back from the store and
// checked against a hand computation from the official 2005 figures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class ChildCareRunTest : public testmoderun::TestModeRun {};

// A married couple of Ontario with their son of 4 (born 2001, relation 3,
// no income), whose record holds one child care provider paid 8,000.00 for
// 50 weeks.  The applicant: one T4 of 38,000.00, CPP (38,000.00 - 3,500.00)
// x 4.95% = 1,707.75, EI 38,000.00 x 1.95% = 741.00, 5,000.00 of tax
// deducted.  The spouse, the lower earner: one T4 of 9,000.00, CPP
// (9,000.00 - 3,500.00) x 4.95% = 272.25, EI 9,000.00 x 1.95% = 175.50, no
// tax deducted.  By hand, from the official 2005 figures:
//   spouse: line 214 = min(8,000.00 paid, 7,000.00 for one child under 7,
//     2/3 x 9,000.00 earned income = 6,000.00) = 6,000.00;
//     net income (SNI) and line 260 = 9,000.00 - 6,000.00 = 3,000.00;
//     line 335 = 8,648.00 + 272.25 + 175.50 = 9,095.75, credits 1,364.36
//     above the tax on 3,000.00 (450.00): no federal tax;
//   applicant (no situation of the spouse: nothing to claim): line 214
//     none; line 303 = 7,344.00 - (3,000.00 - 735.00) = 5,079.00;
//     line 335 = 8,648.00 + 5,079.00 + 1,707.75 + 741.00 = 16,175.75;
//     line 350 = 16,175.75 x 15% = 2,426.3625 -> 2,426.36;
//     tax on 38,000.00 = 5,339 + (38,000 - 35,595) x 22% = 5,868.10;
//     lines 406 and 417 = 5,868.10 - 2,426.36 = 3,441.74;
//   Ontario (rates 6.05% / 9.15% / 11.16%, brackets 34,010.00 and
//   68,020.00 with 2,058.00 of tax on the first; credits at 6.05%):
//     spouse: tax on 3,000.00 = 181.50 below its credits (8,196.00 +
//       272.25 + 175.50) x 6.05% = 522.95; income below 20,000.00: no
//       health premium; line 428 none;
//     applicant: tax on 38,000.00 = 2,058.00 + 3,990.00 x 9.15% =
//       2,423.085 -> 2,423.09; spouse amount 6,960.00 - (3,000.00 -
//       696.00) = 4,656.00; credits (8,196.00 + 4,656.00 + 1,707.75 +
//       741.00) x 6.05% = 15,300.75 x 6.05% = 925.70; 2,423.09 - 925.70 =
//       1,497.39, below the surtax threshold 3,929.00; he counts the son
//       (the higher net income): reduction 2 x (190.00 + 350.00) =
//       1,080.00 - 1,497.39 -> none; health premium 300.00 + 6% x
//       (38,000.00 - 36,000.00) = 420.00; line 428 = 1,917.39;
//     property and sales tax credits (claimed by the applicant): sales
//       100.00 + 100.00 + 50.00 for the son = 250.00, no rent or property
//       tax, less 2% x (41,000.00 family income - 4,000.00) = 740.00 ->
//       none: line 479 none;
//     line 435 = 3,441.74 + 1,917.39 = 5,359.13; balance owing
//       (line 485) = 5,359.13 - 5,000.00 = 359.13, no refund.
// Whole-dollar lines drop the cents; lines 308, 312, 406, 417, 428, 435,
// 437 and 485 are written in cents; a line with no amount is left out.
TEST_F(ChildCareRunTest, TheLowerEarnerDeductsChildCareWithinTwoThirdsOfEarnedIncome) {
  WriteSetup();
  LoadMembers("childcare/couple", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);
  ExpectLines(TransmittedLines(2),
              {{"150", "9000"}, {"214", "6000"}, {"260", "3000"}, {"300", "8648"},
               {"303", ""}, {"308", "27225"}, {"312", "17550"}, {"335", "9095"}, {"406", ""}, {"428", ""}, {"484", ""},
               {"SNI", "3000"}},
              "the spouse");
  ExpectLines(TransmittedLines(1),
              {{"150", "38000"}, {"214", ""}, {"260", "38000"}, {"300", "8648"}, {"303", "5079"},
               {"308", "170775"}, {"312", "74100"}, {"335", "16175"}, {"350", "2426"}, {"406", "344174"},
               {"417", "344174"}, {"428", "191739"}, {"435", "535913"}, {"437", "500000"}, {"479", ""},
               {"484", ""}, {"485", "35913"}, {"SNI", "38000"}},
              "the applicant");
}

}  // namespace
