// A farming income stabilization statement (T1273) through the real engine:
// member 1 of tests/fixtures/caisfiling is a Saskatchewan farmer living
// alone.  His grain farm files a T1273 (statement type 23) with no income
// or expenses entered and one crop inventory row: crop 5100 in units 2 on
// 160.5 acres, opening 100, produced 50, sold 120, at a fair market value
// of 2.50 dollars.  His cattle farm files an ordinary farming statement
// (type 5): 50,000.00 of sales, 20,000.00 of expenses.  The return is
// e-filed on channel 3.
//
// By hand, from the 2005 rules:
//   Line 141 = 0.00 (the T1273 farm) + 50,000.00 - 20,000.00 = 30,000.00
//   (the inventory row is information, not income).  CPP on self-employment
//   (30,000.00 - 3,500.00) x 9.9 % = 2,623.50, half of it deducted on line
//   222 = 1,311.75; line 236 = 30,000.00 - 1,311.75 = 28,688.25.
//   The crop row closes at 100 + 50 - 120 = 30 (printed "30.000"); its
//   change 30 - 100 = -70 is worth 2.50 x -70 = -175.00 dollars (-17500
//   cents, also the section's total value).
//   The transmission carries the program header with sequence number 2
//   (the return's statement sequence: the grain farm's own statement form
//   took number 1), the crop group and the row's elements: its code, units
//   "02", acres 160.5 x 1000 = 160500, the quantities times 1000 and the
//   fair market value in cents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class CaisFilingRunTest : public testmoderun::TestModeRun {
 protected:
  // Federal test transmissions on channel 3.
  void WriteChannel3Setup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    testmoderun::SetFederalEfiling(b, "1", 3);
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  // The segments of member's federal transmission, as texts.
  std::vector<std::string> Segments(uint32_t member) {
    std::vector<std::string> out;
    const std::string efile = Stored(kFileFederalEfile, member);
    if (efile.size() <= testmoderun::kHeaderSize) return out;
    size_t start = testmoderun::kHeaderSize;
    while (start < efile.size()) {
      size_t end = efile.find('\r', start);
      if (end == std::string::npos) end = efile.size();
      out.push_back(efile.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
};

TEST_F(CaisFilingRunTest, SaskatchewanFarmerFilesHisCropInventory) {
  WriteChannel3Setup();
  LoadMembers("caisfiling", 1);
  ASSERT_EQ(Run({"1"}), 0);

  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());

  EXPECT_EQ(r.count(kLine141NetFarmingIncome) ? r.at(kLine141NetFarmingIncome) : 0, 30'000'00);
  EXPECT_EQ(r.count(kLine236NetIncome) ? r.at(kLine236NetIncome) : 0, 28'688'25);

  const auto amounts = PageAmounts(1, "SH7");
  EXPECT_EQ(amounts.count(114) ? amounts.at(114) : 0, -17500);
  EXPECT_EQ(amounts.count(260) ? amounts.at(260) : 0, -17500);
  const auto texts = PageTexts(1, "SH7");
  EXPECT_EQ(texts.count(111) ? texts.at(111) : "", "30.000");
  EXPECT_EQ(texts.count(112) ? texts.at(112) : "", "-70.000");

  const std::vector<std::string> segments = Segments(1);
  const std::vector<std::string> expected = {
      "TFS*DD*CASU*55*2",   "FGS*X4",          "TIA*CAH**9",          "FGS*CR",
      "TIA*PCOD**2",        "TIA*E01CD**5100", "TIA*E01UN***02",      "TIA*E01AC***160500",
      "TIA*E01SI***100000", "TIA*E01QP***50000", "TIA*E01QS***120000", "TIA*E01MV******250",
  };
  auto at = std::find(segments.begin(), segments.end(), expected.front());
  ASSERT_NE(at, segments.end()) << "no program header in the transmission";
  ASSERT_GE(static_cast<size_t>(segments.end() - at), expected.size());
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
}

}  // namespace
