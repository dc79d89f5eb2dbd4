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
//   lines 406, 417 and 435 = 7,408.10 - 1,952.46 = 5,455.64;
//   line 484 = 6,000.00 - 5,455.64 = 544.36.
// Lines 335, 338, 350 and 484 go in whole dollars, 406 and 435 in cents.
TEST_F(DonationsRunTest, GiftsJoinTheNonRefundableCredits) {
  WriteSetup();
  LoadMembers("donations", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "45000"}, {"300", "8648"}, {"308", "186120"}, {"312", "76050"}, {"335", "11269"},
               {"338", "1690"}, {"350", "1952"}, {"406", "545564"}, {"435", "545564"}, {"484", "544"}},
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
//   lines 406 and 435 = 5,868.10 - 2,555.36 = 3,312.74;
//   line 484 = 5,000.00 - 3,312.74 = 1,687.26;
//   the spouse: nothing claimed, line 335 = 8,750.75.
// Lines 330, 332, 335, 338, 350 and 484 go in whole dollars, 406 and 435
// in cents.
TEST_F(DonationsRunTest, TheSpouseWithTheTaxClaimsTheMedicalExpenses) {
  WriteSetup();
  LoadMembers("medical", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "38000"}, {"303", "4079"}, {"330", "3000"}, {"332", "1860"}, {"335", "17035"},
               {"338", "2555"}, {"350", "2555"}, {"406", "331274"}, {"435", "331274"}, {"484", "1687"}},
              "the applicant");
  ExpectLines(TransmittedLines(2), {{"330", ""}, {"332", ""}, {"335", "8750"}, {"406", ""}}, "the spouse");
}

}  // namespace
