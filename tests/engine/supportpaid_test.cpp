// Support paid to a former spouse, through the real engine: a test-mode run
// of a divorced Ontario payer with federal e-filing set up loads the
// ex-spouse record (section 3), deducts the support on line 220 and writes
// the return's lines into the federal transmission, which the test reads
// back from the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

class SupportPaidRunTest : public testmoderun::TestModeRun {};

// A divorced Ontario resident (marital status 4) aged 40 with one T4 of
// 60,000.00 (CPP 1,861.20 and EI 760.50 at their 2005 maxima, 9,000.00 of
// tax deducted) pays 12,000.00 of deductible support (code 4) to the former
// spouse entered as a related party of kind 2.  By hand, from the official
// 2005 figures:
//   line 220 = 12,000.00 (the ex-spouse's own record is not a second record
//     of the same person, so the support is not held back for the spouse
//     amount test); line 230 = 12,000.00 (gross support paid);
//   lines 236 and 260 = 60,000.00 - 12,000.00 = 48,000.00;
//   line 300 = 8,648.00; line 308 = 1,861.20; line 312 = 760.50;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70;
//   line 338 = line 350 = 11,269.70 x 15% = 1,690.455 -> 1,690.46;
//   tax on 48,000.00 by the 2005 chart: 5,339 + (48,000 - 35,595) x 22%
//     = 5,339 + 2,729.10 = 8,068.10;
//   lines 406 and 417 = 8,068.10 - 1,690.46 = 6,377.64;
//   line 428 (Ontario, from the 2005 figures of the parameter set): tax
//     2,058.00 + (48,000 - 34,010) x 9.15% = 2,058.00 + 1,280.085 =
//     3,338.085 -> 3,338.09; credits (8,196.00 + 1,861.20 + 760.50) x 6.05%
//     = 654.47085 -> 654.47; 2,683.62; no surtax (below 3,929.00);
//     reduction 380.00 less 2,683.62: 0; health premium on 48,000.00 (the
//     top of the flat 450.00 band): 2,683.62 + 450.00 = 3,133.62;
//   line 479 = 0 (no spouse: sales amount 100.00 less 2% x (48,000 -
//     4,000) = 880.00);
//   line 435 = 6,377.64 + 3,133.62 = 9,511.26;
//   line 437 = 9,000.00; line 485 = 9,511.26 - 9,000.00 = 511.26 owing,
//     no refund (484).
// The transmission writes lines 220, 230, 260, 335, 338 and 350 in whole
// dollars (cents dropped), lines 308, 312, 406, 417, 428, 435, 437 and 485
// in cents, and the net income of line 236 as SNI.
TEST_F(SupportPaidRunTest, ADivorcedPayerDeductsTheSupportOnLine220) {
  WriteSetup();
  LoadMembers("efile/divorcedpayer", 1);
  ASSERT_EQ(Run({"1"}), 0);
  std::map<std::string, std::string> lines = TransmittedLines(1);
  const std::map<std::string, std::string> expected = {
      {"101", "60000"},  {"150", "60000"},  {"220", "12000"},  {"230", "12000"},  {"260", "48000"},
      {"300", "8648"},   {"308", "186120"}, {"312", "76050"},  {"335", "11269"},  {"338", "1690"},
      {"350", "1690"},   {"406", "637764"}, {"417", "637764"}, {"428", "313362"}, {"435", "951126"},
      {"437", "900000"}, {"485", "51126"},  {"484", ""},       {"SNI", "48000"},
  };
  for (const auto& [line, value] : expected) EXPECT_EQ(lines[line], value) << "line " << line;
}

}  // namespace
