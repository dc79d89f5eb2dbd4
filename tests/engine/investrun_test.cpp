// Investment income through the real engine: a test-mode run with federal
// e-filing set up computes the family and writes each filer's T1 lines into
// the federal transmission, read back from the store.  The lines are
// checked against a hand computation from the official 2005 figures:
// brackets 15% to 35,595 (tax 5,339 there) and 22% to 71,190; basic
// personal amount 8,648.00; credit rate 15%; spouse amount 7,344.00 less
// the spouse's net income above 735.00; dividend gross-up 25% and federal
// dividend tax credit 13.3333% of the taxable amount.  Provincial tax is
// not computed yet, so lines 406, 417 and 435 are federal only.
//
// The transmission writes lines 120, 121, 150, 260, 300, 303, 335, 350,
// 425 and 484 in whole dollars (cents dropped), lines 308, 312, 406, 417,
// 435 and 437 in cents; a line with no amount is left out.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class InvestRunTest : public testmoderun::TestModeRun {};

// A single person of Ontario: one T4 of 40,000.00 (CPP (40,000.00 -
// 3,500.00) x 4.95% = 1,806.75, EI 39,000.00 x 1.95% = 760.50, 5,000.00 of
// tax deducted) and one T5 of 1,000.00 of actual dividends of taxable
// Canadian corporations (taxable amount 1,250.00) and 500.00 of interest.
// By hand:
//   line 120 = 1,250.00; line 121 = 500.00;
//   line 150 = 40,000.00 + 1,250.00 + 500.00 = 41,750.00 = line 260;
//   line 335 = 8,648.00 + 1,806.75 + 760.50 = 11,215.25;
//   line 350 = 11,215.25 x 15% = 1,682.2875 -> 1,682.29;
//   line 425 = 1,250.00 x 13.3333% = 166.67;
//   tax on 41,750.00 = 5,339 + (41,750 - 35,595) x 22% = 6,693.10;
//   lines 406, 417 and 435 = 6,693.10 - 1,682.29 - 166.67 = 4,844.14;
//   line 484 = 5,000.00 - 4,844.14 = 155.86.
TEST_F(InvestRunTest, ASlipsDividendsAndInterestReachTheReturn) {
  WriteSetup();
  LoadMembers("invest/single", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"120", "1250"}, {"121", "500"}, {"150", "41750"}, {"260", "41750"}, {"300", "8648"},
               {"308", "180675"}, {"312", "76050"}, {"335", "11215"}, {"350", "1682"}, {"425", "166"},
               {"406", "484414"}, {"417", "484414"}, {"435", "484414"}, {"437", "500000"}, {"484", "155"},
               {"SNI", "41750"}},
              "the investor");
}

// A married couple of Ontario.  The applicant: one T4 of 50,000.00 (CPP at
// the maximum 1,861.20, EI at the maximum 760.50, 9,000.00 of tax
// deducted).  The spouse's only income: a T5 of 4,000.00 of actual
// dividends, taxable amount 5,000.00.
//
// The election lets the applicant report the spouse's taxable dividends
// when that creates or increases the spouse amount; the optimiser keeps it
// only when it lowers the family's tax.  Both ways by hand:
//   without it: the spouse's net income is 5,000.00; her tax on it, 750.00,
//     is below her credits (8,648.00 x 15% = 1,297.20) and the dividend
//     credit: she pays nothing.  The applicant's line 303 = 7,344.00 -
//     (5,000.00 - 735.00) = 3,079.00; line 335 = 8,648.00 + 3,079.00 +
//     1,861.20 + 760.50 = 14,348.70, credits 2,152.31; tax on 50,000.00 =
//     5,339 + 14,405 x 22% = 8,508.10; basic federal tax 6,355.79.
//   with it: the spouse's net income is 0; the applicant's line 120 =
//     5,000.00, line 150 = 55,000.00, line 303 = 7,344.00; line 335 =
//     8,648.00 + 7,344.00 + 1,861.20 + 760.50 = 18,613.70, credits
//     2,792.06; tax on 55,000.00 = 5,339 + 19,405 x 22% = 9,608.10; line
//     425 = 5,000.00 x 13.3333% = 666.67; basic federal tax 9,608.10 -
//     2,792.06 - 666.67 = 6,149.37.
// The election wins: the family pays 206.42 less (the gross-up taxed at
// 22% costs 1,100.00, the dividend credit gives back 666.67 and the larger
// spouse amount 4,265.00 x 15% = 639.75), and it is allowed because it
// raises the spouse amount from 3,079.00 to 7,344.00.  Line 484 =
// 9,000.00 - 6,149.37 = 2,850.63.
//
// The spouse, who said she had income, now reports none: the e-filing
// check refuses both returns for that, so they are written without their
// envelope (and without the net income item).
TEST_F(InvestRunTest, TheSpousesDividendsAreReportedByTheApplicant) {
  WriteSetup();
  LoadMembers("invest/couple", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  ExpectLines(TransmittedLines(1, false),
              {{"120", "5000"}, {"150", "55000"}, {"303", "7344"}, {"335", "18613"}, {"425", "666"},
               {"406", "614937"}, {"437", "900000"}, {"484", "2850"}},
              "the applicant");
  ExpectLines(TransmittedLines(2, false), {{"120", ""}, {"150", ""}, {"303", ""}, {"425", ""}}, "the spouse");
}

}  // namespace
