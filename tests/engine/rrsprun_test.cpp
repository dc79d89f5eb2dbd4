// An RRSP contributor through the real engine: a test-mode run with federal
// e-filing set up computes the return and writes the T1 lines into the
// federal transmission, which the test reads back from the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class RrspRunTest : public testmoderun::TestModeRun {};

// A single earner of Ontario: one T4 of 45,000.00 with CPP of (41,100.00 -
// 3,500.00) x 4.95% = 1,861.20, EI of 39,000.00 x 1.95% = 760.50 and
// 6,000.00 of tax deducted; 5,000.00 contributed to his own RRSP against a
// deduction limit of 10,000.00.  By hand, from the official 2005 figures:
//   line 208 = 5,000.00 (all of it within the limit);
//   line 236 (net income) = line 260 (taxable income) = 45,000.00 -
//     5,000.00 = 40,000.00;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70; lines 338 and 350
//     = 11,269.70 x 15% = 1,690.455 -> 1,690.46;
//   tax on 40,000.00 = 5,339 + (40,000 - 35,595) x 22% = 5,339.00 + 969.10
//     = 6,308.10;
//   line 406 = 6,308.10 - 1,690.46 = 4,617.64;
//   line 428 (Ontario, from the 2005 figures of the parameter set): tax
//     2,058.00 + (40,000 - 34,010) x 9.15% = 2,058.00 + 548.085 = 2,606.085
//     -> 2,606.09; credits (8,196.00 + 1,861.20 + 760.50) x 6.05% =
//     654.47085 -> 654.47; 1,951.62; no surtax (below 3,929.00); reduction
//     2 x 190.00 = 380.00 less 1,951.62: 0; health premium on 40,000.00
//     (flat band 38,500 to 48,000) 450.00: 2,401.62;
//   line 479 = 0 (sales amount 100.00 less 2% x (40,000 - 4,000) = 720.00);
//   line 435 = 4,617.64 + 2,401.62 = 7,019.26;
//   line 485 = 7,019.26 - 6,000.00 = 1,019.26 owing, no refund (484).
// Lines 150, 208, 260, 335, 338 and 350 and the net income (SNI) go in
// whole dollars, 406, 428, 435 and 485 in cents.  Next year's limit (10,000 - 5,000 + 18% x 45,000 =
// 13,100.00) is not on the transmission; the direct tests check it.
TEST_F(RrspRunTest, OwnContributionDeductedWithinTheLimit) {
  WriteSetup();
  LoadMembers("rrsp", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "45000"}, {"208", "5000"}, {"SNI", "40000"}, {"260", "40000"}, {"335", "11269"},
               {"338", "1690"}, {"350", "1690"}, {"406", "461764"}, {"428", "240162"}, {"435", "701926"},
               {"485", "101926"}, {"484", ""}},
              "the contributor");
}

}  // namespace
