// Families with gifts or medical expenses through the real engine: a test-mode run with federal
// e-filing set up computes the return and writes the T1 lines into the
// federal transmission, which the test reads back from the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class DonationsRunTest : public testmoderun::TestModeRun {};

// The lines of one filer's transmission that the hand computation gives;
// an empty value says that the line is not there (no amount).
// A single earner of Ontario: one T4 of 45,000.00 with CPP of (41,100.00 -
// 3,500.00) x 4.95% = 1,861.20 (the 2005 maximum), EI of 39,000.00 x 1.95%
// = 760.50 (the maximum) and 6,000.00 of tax deducted, and 1,000.00 of gifts
// (code 1).  By hand, from the official 2005 figures:
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70;
//   line 338 = 11,269.70 x 15% = 1,690.455 -> 1,690.46;
//   tax on 45,000.00 = 5,339 + (45,000 - 35,595) x 22% = 7,408.10, which
//     leaves 5,717.64 for the gifts: all are useful, and the limit (75% of
//     45,000.00) is far above;
//   line 349 = 200.00 x 15% + 800.00 x 29% = 30.00 + 232.00 = 262.00;
//   line 350 = 1,690.46 + 262.00 = 1,952.46;
//   lines 406 and 417 = 7,408.10 - 1,952.46 = 5,455.64;
//   Ontario (line 428): tax on 45,000.00 = 2,058.00 + (45,000 - 34,010) x
//     9.15% = 2,058.00 + 1,005.585 = 3,063.585 -> 3,063.59; credits
//     (8,196.00 + 1,861.20 + 760.50) x 6.05% = 10,817.70 x 6.05% =
//     654.47 (654.47085), and the gifts 200.00 x 6.05% + 800.00 x 11.16%
//     (the top rate) = 12.10 + 89.28 = 101.38: 755.85 in all; 3,063.59 -
//     755.85 = 2,307.74, below the surtax threshold 3,929.00 and above
//     the reduction (2 x 190.00 = 380.00); health premium on 45,000.00 =
//     300.00 + 6% x 9,000.00 = 840.00, capped at 450.00; line 428 =
//     2,307.74 + 450.00 = 2,757.74;
//   line 479 = 0: the sales tax credit 100.00 is cancelled by 2% x
//     (45,000.00 - 4,000.00) = 820.00;
//   line 435 = 5,455.64 + 2,757.74 = 8,213.38;
//   line 485 = 8,213.38 - 6,000.00 = 2,213.38 owing, no refund.
// Lines 335, 338, 350 and 484 go in whole dollars, 406, 428, 435 and 485
// in cents.
TEST_F(DonationsRunTest, GiftsJoinTheNonRefundableCredits) {
  WriteSetup();
  LoadMembers("donations", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "45000"}, {"300", "8648"}, {"308", "186120"}, {"312", "76050"}, {"335", "11269"},
               {"338", "1690"}, {"350", "1952"}, {"406", "545564"}, {"428", "275774"}, {"435", "821338"},
               {"479", ""}, {"484", ""}, {"485", "221338"}},
              "the earner");
}

// The couple of Ontario of the family runs (the applicant: T4 of 38,000.00,
// CPP 1,707.75, EI 741.00, 5,000.00 of tax deducted; the spouse: T4 of
// 4,000.00, CPP 24.75, EI 78.00), where the spouse paid 3,000.00 of medical
// expenses.  By hand, from the official 2005 figures:
//   the applicant's tax left for credits = 5,868.10 - 2,276.36 = 3,591.74;
//     the spouse's = 0 (600.00 of tax, 1,312.61 of credits);
//   thresholds: applicant min(3% x 38,000.00, 1,844.00) = 1,140.00, spouse
//     min(3% x 4,000.00, 1,844.00) = 120.00;
//   the couple's tax if the applicant claims: 3,591.74 - 15% x (3,000.00 -
//     1,140.00) = 3,591.74 - 279.00 = 3,312.74; if the spouse claims:
//     0 + 3,591.74 (her credit of 432.00 finds no tax): the applicant
//     claims, line 330 = 3,000.00, line 332 = 1,860.00;
//   line 335 = 15,175.75 + 1,860.00 = 17,035.75; lines 338 and 350 =
//     17,035.75 x 15% = 2,555.3625 -> 2,555.36;
//   line 406 = 5,868.10 - 2,555.36 = 3,312.74;
//   Ontario (line 428) of the applicant, who claims the expenses there
//     too: tax on 38,000.00 = 2,058.00 + 3,990.00 x 9.15% = 2,423.085 ->
//     2,423.09; spouse amount 6,960.00 - (4,000.00 - 696.00) = 3,656.00;
//     medical threshold min(3% x 38,000.00, 1,856.00) = 1,140.00, so
//     1,860.00 of expenses; credits (8,196.00 + 3,656.00 + 1,707.75 +
//     741.00 + 1,860.00) x 6.05% = 16,160.75 x 6.05% = 977.725375 ->
//     977.73; 2,423.09 - 977.73 = 1,445.36; no surtax, no reduction (380.00
//     < 1,445.36); health premium 300.00 + 6% x 2,000.00 = 420.00; line
//     428 = 1,865.36;
//   line 479 = 0: the sales tax credits 200.00 are cancelled by 2% x
//     (38,000.00 + 4,000.00 - 4,000.00) = 760.00;
//   line 435 = 3,312.74 + 1,865.36 = 5,178.10; line 485 = 5,178.10 -
//     5,000.00 = 178.10 owing, no refund;
//   the spouse: nothing claimed, line 335 = 8,750.75; her Ontario tax on
//     4,000.00 = 242.00 is below her credits (8,196.00 + 24.75 + 78.00) x
//     6.05% = 502.07, and no premium under 20,000.00: line 428 = 0.
// Lines 330, 332, 335, 338, 350 and 484 go in whole dollars, 406, 428, 435
// and 485 in cents.
TEST_F(DonationsRunTest, TheSpouseWithTheTaxClaimsTheMedicalExpenses) {
  WriteSetup();
  LoadMembers("medical", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "38000"}, {"303", "4079"}, {"330", "3000"}, {"332", "1860"}, {"335", "17035"},
               {"338", "2555"}, {"350", "2555"}, {"406", "331274"}, {"428", "186536"}, {"435", "517810"},
               {"479", ""}, {"484", ""}, {"485", "17810"}},
              "the applicant");
  ExpectLines(TransmittedLines(2), {{"330", ""}, {"332", ""}, {"335", "8750"}, {"406", ""}, {"428", ""}},
              "the spouse");
}

}  // namespace
