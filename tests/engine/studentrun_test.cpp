// A student through the real engine: a test-mode run with federal e-filing
// set up computes her return and writes her T1 lines into the federal
// transmission, which the test reads back from the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

class StudentRunTest : public testmoderun::TestModeRun {};

// A single student of Ontario, born 1985: a part-time T4 of 12,000.00 with
// CPP (12,000.00 - 3,500.00) x 4.95% = 420.75, EI 12,000.00 x 1.95% =
// 234.00 and 300.00 of tax deducted; tuition fees of 5,000.00 and 8
// full-time months.  By hand, from the official 2005 figures:
//   other credit amounts = 8,648.00 + 420.75 + 234.00 = 9,302.75;
//   room = taxable income 12,000.00 - 9,302.75 = 2,697.25;
//   amounts of the year = 5,000.00 + 8 x 400.00 = 8,200.00, nothing carried
//     in: line 323 = 2,697.25;
//   transferable = min(8,200.00, 5,000.00) - 2,697.25 = 2,302.75, but there
//     is no spouse or parent to take it: nothing transferred and 8,200.00
//     - 2,697.25 = 5,502.75 carried forward to next year;
//   line 335 = 9,302.75 + 2,697.25 = 12,000.00; lines 338 and 350 =
//     1,800.00, as much as the tax on 12,000.00 (15%): line 406 = 0;
//   line 484 = the 300.00 deducted.
TEST_F(StudentRunTest, TuitionClaimedWithinTheTaxAndTheRestCarriedForward) {
  WriteSetup();
  LoadMembers("student", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto lines = TransmittedLines(1, false);
  const std::map<std::string, std::string> expected = {
      {"150", "12000"}, {"260", "12000"}, {"300", "8648"}, {"308", "42075"}, {"312", "23400"},
      {"323", "2697"},  {"335", "12000"}, {"338", "1800"}, {"350", "1800"}, {"406", ""},
      {"437", "30000"}, {"484", "300"}};
  for (const auto& [line, value] : expected) {
    const auto it = lines.find(line);
    EXPECT_EQ(it == lines.end() ? "" : it->second, value) << "line " << line;
  }
  // Page S20: fees, education amounts, the amount claimed, the part not
  // claimed, nothing transferred and the amount carried forward.
  auto s20 = PageAmounts(1, "S20");
  EXPECT_EQ(s20[320], 5'000'00);
  EXPECT_EQ(s20[322], 3'200'00);
  EXPECT_EQ(s20[13], 2'697'25);
  EXPECT_EQ(s20[160], 5'502'75);
  EXPECT_EQ(s20[17], 2'302'75);
  EXPECT_EQ(s20[327], 0);
  EXPECT_EQ(s20[19], 5'502'75);
}

}  // namespace
