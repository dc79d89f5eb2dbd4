// Investment income through the real engine: a test-mode run with federal
// e-filing set up computes the family and writes each filer's T1 lines into
// the federal transmission, read back from the store.  The lines are
// checked against a hand computation from the official 2005 figures:
// brackets 15% to 35,595 (tax 5,339 there) and 22% to 71,190; basic
// personal amount 8,648.00; credit rate 15%; spouse amount 7,344.00 less
// the spouse's net income above 735.00; dividend gross-up 25% and federal
// dividend tax credit 13.3333% of the taxable amount.  Ontario: tax 6.05%
// to 34,010.00 (2,058.00 there) and 9.15% to 68,020.00 (5,170.00 there);
// credits at 6.05% on the basic amount 8,196.00, the spouse amount
// 6,960.00 less the spouse's net income above 696.00, CPP and EI; dividend
// tax credit 5.13% of the taxable amount (line 120); surtax above
// 3,929.00; reduction 2 x 190.00 less the tax; the 2005 health premium on
// taxable income.
//
// The transmission writes lines 120, 121, 150, 260, 300, 303, 335, 350,
// 425 and 484 in whole dollars (cents dropped), lines 308, 312, 406, 417,
// 428, 435, 437 and 485 in cents; a line with no amount is left out.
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
//   lines 406 and 417 = 6,693.10 - 1,682.29 - 166.67 = 4,844.14;
//   Ontario (line 428): tax on 41,750.00 = 2,058.00 + 7,740.00 x 9.15% =
//     2,058.00 + 708.21 = 2,766.21; credits (8,196.00 + 1,806.75 + 760.50)
//     x 6.05% = 10,763.25 x 6.05% = 651.176625 -> 651.18; dividend credit
//     1,250.00 x 5.13% = 64.125 -> 64.13; 2,766.21 - 651.18 - 64.13 =
//     2,050.90, no surtax, no reduction; health premium 300.00 + 6% x
//     5,750.00 = 645.00, capped at 450.00; line 428 = 2,500.90;
//   line 479 = 0 (the sales tax credit 100.00 less 2% x 37,750.00);
//   line 435 = 4,844.14 + 2,500.90 = 7,345.04;
//   line 485 = 7,345.04 - 5,000.00 = 2,345.04 owing, no refund.
TEST_F(InvestRunTest, ASlipsDividendsAndInterestReachTheReturn) {
  WriteSetup();
  LoadMembers("invest/single", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"120", "1250"}, {"121", "500"}, {"150", "41750"}, {"260", "41750"}, {"300", "8648"},
               {"308", "180675"}, {"312", "76050"}, {"335", "11215"}, {"350", "1682"}, {"425", "166"},
               {"406", "484414"}, {"417", "484414"}, {"428", "250090"}, {"435", "734504"}, {"437", "500000"},
               {"479", ""}, {"484", ""}, {"485", "234504"}, {"SNI", "41750"}},
              "the investor");
}

// A married couple of Ontario.  The applicant: one T4 of 50,000.00 (CPP at
// the maximum 1,861.20, EI at the maximum 760.50, 9,000.00 of tax
// deducted).  The spouse's only income: a T5 of 4,000.00 of actual
// dividends, taxable amount 5,000.00.
//
// The election lets the applicant report the spouse's taxable dividends
// when that creates or increases the spouse amount; the optimiser keeps it
// only when it lowers the family's balance (federal and Ontario tax).
// Both ways by hand:
//   without it: the spouse's net income is 5,000.00; her tax on it, 750.00
//     federal and 302.50 Ontario, is below her credits (8,648.00 x 15% =
//     1,297.20; 8,196.00 x 6.05% = 495.86) and the dividend credits: she
//     pays nothing.  The applicant's line 303 = 7,344.00 - (5,000.00 -
//     735.00) = 3,079.00; line 335 = 8,648.00 + 3,079.00 + 1,861.20 +
//     760.50 = 14,348.70, credits 2,152.31; tax on 50,000.00 = 5,339 +
//     14,405 x 22% = 8,508.10; basic federal tax 6,355.79.  Ontario: tax
//     2,058.00 + 15,990.00 x 9.15% = 3,521.085 -> 3,521.09; spouse amount
//     6,960.00 - (5,000.00 - 696.00) = 2,656.00; credits (8,196.00 +
//     2,656.00 + 1,861.20 + 760.50) x 6.05% = 13,473.70 x 6.05% =
//     815.15885 -> 815.16; 2,705.93; health premium 450.00 + 25% x
//     2,000.00 = 950.00, capped at 600.00; line 428 = 3,305.93.  Total
//     payable 9,661.72, balance 661.72 owing.
//   with it: the spouse's net income is 0; the applicant's line 120 =
//     5,000.00, line 150 = 55,000.00, line 303 = 7,344.00; line 335 =
//     8,648.00 + 7,344.00 + 1,861.20 + 760.50 = 18,613.70, credits
//     2,792.06; tax on 55,000.00 = 5,339 + 19,405 x 22% = 9,608.10; line
//     425 = 5,000.00 x 13.3333% = 666.67; basic federal tax 9,608.10 -
//     2,792.06 - 666.67 = 6,149.37.  Ontario: tax 2,058.00 + 20,990.00 x
//     9.15% = 3,978.585 -> 3,978.59; credits (8,196.00 + 6,960.00 +
//     1,861.20 + 760.50) x 6.05% = 17,777.70 x 6.05% = 1,075.55085 ->
//     1,075.55; dividend credit 5,000.00 x 5.13% = 256.50; 3,978.59 -
//     1,075.55 - 256.50 = 2,646.54; premium 600.00; line 428 = 3,246.54.
//     Total payable (line 435) 6,149.37 + 3,246.54 = 9,395.91.
// The election wins: the family pays 206.42 less federal tax (the gross-up
// taxed at 22% costs 1,100.00, the dividend credit gives back 666.67 and
// the larger spouse amount 4,265.00 x 15% = 639.75) and 59.39 less
// Ontario tax, and it is allowed because it raises the spouse amount from
// 3,079.00 to 7,344.00.  Line 485 = 9,395.91 - 9,000.00 = 395.91 owing
// (line 479 = 0: the sales tax credits 200.00 less 2% x 51,000.00).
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
               {"406", "614937"}, {"428", "324654"}, {"435", "939591"}, {"437", "900000"}, {"479", ""},
               {"484", ""}, {"485", "39591"}},
              "the applicant");
  ExpectLines(TransmittedLines(2, false), {{"120", ""}, {"150", ""}, {"303", ""}, {"425", ""}, {"428", ""}},
              "the spouse");
}

}  // namespace
