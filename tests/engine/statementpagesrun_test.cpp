// The investment income statement and the slip listing through the real
// engine: a test-mode run computes the person and prints the return, read
// back from the stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class StatementPagesRunTest : public testmoderun::TestModeRun {
 protected:
  // The records of page code of member's printed return, as lines.
  std::vector<std::string> Page(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<std::string> lines;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.line != "page end") lines.push_back(r.line);
    }
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

// An Ontario earner with two T5 slips: Rideau Bank, 1,000.00 of interest
// and 500.00 of actual dividends; Capital Trust, 200.00 of interest.  By
// hand: line 120 = 500.00 x 1.25 = 625.00; line 121 = 1,000.00 + 200.00 =
// 1,200.00.  The statement shows each slip's row and needs no balancing
// "64" row; the slip listing (page N11, outside Quebec) shows both slips and the interest
// total 1,200.00.
TEST_F(StatementPagesRunTest, TwoT5SlipsOnTheStatementAndTheListing) {
  WriteSetup();
  LoadMembers("investstatement", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const std::map<int, int64_t> r = ResultsPage(1);
  ASSERT_TRUE(r.count(kLine120TaxableDividends));
  EXPECT_EQ(r.at(kLine120TaxableDividends), 625'00);
  ASSERT_TRUE(r.count(kLine121InterestIncome));
  EXPECT_EQ(r.at(kLine121InterestIncome), 1'200'00);

  const auto s16 = Page(1, "S16");
  EXPECT_TRUE(Has(s16, "text 100 \"T5 - Rideau Bank\"")) << ::testing::PrintToString(s16);
  EXPECT_TRUE(Has(s16, "amount 120 625.00"));
  EXPECT_TRUE(Has(s16, "text 200 \"T5 - Rideau Bank\""));
  EXPECT_TRUE(Has(s16, "amount 121 1000.00"));
  EXPECT_TRUE(Has(s16, "text 200 \"T5 - Capital Trust\"")) << ::testing::PrintToString(s16);
  EXPECT_TRUE(Has(s16, "amount 121 200.00"));
  EXPECT_FALSE(Has(s16, "code 200 64"));

  const auto n11 = Page(1, "N11");
  EXPECT_TRUE(Has(n11, "text 102 \"Rideau Bank\"")) << ::testing::PrintToString(n11);
  EXPECT_TRUE(Has(n11, "text 102 \"Capital Trust\""));
  EXPECT_TRUE(Has(n11, "amount 5 1200.00"));
}

}  // namespace
