// A sole proprietor's car through the real engine.  Member 1 of
// tests/fixtures/proprietor is the Ontario sole proprietor of the
// statements fixture (50,000.00 of sales, 20,000.00 of other expenses)
// who bought a car on 15 March 2005 for 25,000.00 (class 10, CCA
// computed), drove it 15,000 of 20,000 km for the business (75 %) and
// paid 3,000.00 + 1,200.00 + 800.00 = 5,000.00 to run it.
//
// By hand, from the 2005 rules:
//   CCA of class 10 (30 %), half-year rule on the addition:
//     25,000.00 x 30 % x 1/2 = 3,750.00; closing UCC 21,250.00.
//   Vehicle expenses: (5,000.00 + 3,750.00) x 75 % = 6,562.50.
//   Line 135 = 50,000.00 - 20,000.00 - 6,562.50 = 23,437.50.
//   CPP on self-employment (line 421): (23,437.50 - 3,500.00) x 9.9 %
//     = 1,973.8125, 1,973.81; half on line 222 = 986.91 (986.905 rounded
//     half up).
//   Line 236 = 23,437.50 - 986.91 = 22,450.59.
// Member 1 also lists an asset (section 10): solar panels bought on
// 20 April 2005 for 12,000.00, class code 57, shown as "43.1" on the
// federal asset page "N60".
// Member 2 is the same person whose car cost 40,000.00, put in class 10.1:
//   its capital cost is held to 30,000.00 + Ontario GST and PST (15 %)
//   = 34,500.00; CCA 34,500.00 x 30 % x 1/2 = 5,175.00, closing UCC
//   29,325.00; vehicle expenses (5,000.00 + 5,175.00) x 75 % = 7,631.25;
//   line 135 = 30,000.00 - 7,631.25 = 22,368.75.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ProprietorRunTest : public testmoderun::TestModeRun {
 protected:
  int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(ProprietorRunTest, CarBoughtIn2005AtSeventyFivePercentBusinessUse) {
  WriteSetup();
  LoadMembers("proprietor", 2);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine162GrossBusinessIncome), 50'000'00);
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 23'437'50);
  EXPECT_EQ(Line(r, kLine421CppContributionsPayable), 1'973'81);
  EXPECT_EQ(Line(r, kLine222CppQppContributions), 986'91);
  EXPECT_EQ(Line(r, kLine236NetIncome), 22'450'59);

  // The class page: the car's class 10 row, opening UCC 0 (field 5) and
  // closing UCC 21,250.00 (field 6).
  const auto n31 = PageAmounts(1, "N31");
  ASSERT_TRUE(n31.count(5) && n31.count(6));
  EXPECT_EQ(n31.at(5), 0);
  EXPECT_EQ(n31.at(6), 21'250'00);
  // Its texts and codes: the federal group ("14") of the classes without
  // the group flag ("D7"), class label "10", the row's end mark.
  familystore::Store store(dir_.path());
  const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(1, plan_);
  ASSERT_TRUE(q.ok()) << q.Error();
  std::string row;
  bool inPage = false;
  for (const auto& rec : q.records) {
    if (!rec.page.empty()) inPage = rec.page == "N31";
    else if (inPage && !rec.text.empty()) row += std::to_string(rec.field) + "=" + rec.text + " ";
  }
  EXPECT_EQ(row, "100=14 101=D7 2=10 4=\x7F ");
}

TEST_F(ProprietorRunTest, CarInClass101HeldToTheCostCeiling) {
  WriteSetup();
  LoadMembers("proprietor", 2);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 22'368'75);
  const auto n31 = PageAmounts(2, "N31");
  ASSERT_TRUE(n31.count(6));
  EXPECT_EQ(n31.at(6), 29'325'00);
}

}  // namespace
