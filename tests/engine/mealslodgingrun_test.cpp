// A long-haul truck driver's meals and lodging through the real engine.
// tests/fixtures/mealslodging member 1 lives in Ontario: a T4 of 45,000.00
// with the 2005 maximum CPP contributions (1,861.20) and EI premiums
// (760.50), supplies of 500.00 as a general employee (section 141), and two
// meals and lodging claims:
//   1. itemised by two trips: meals 3,000.00 + 1,000.00 = 4,000.00 and
//      lodging 1,200.00; meals repaid 500.00 then 400.00 (the later value
//      counts: 400.00), lodging repaid 200.00;
//   2. two totals: meals 1,000.01, lodging 300.00 (filed in whole dollars).
//
// By hand, from the 2005 rules (long-haul drivers' meals at 50 %):
//   claim 1 = 50 % x (4,000.00 - 400.00) + (1,200.00 - 200.00)
//           = 1,800.00 + 1,000.00 = 2,800.00;
//   claim 2 = 50 % x 1,000.01 = 500.005 -> 500.01, + 300.00 = 800.01;
//   T1 line 229 = 500.00 + 2,800.00 + 800.01 = 4,100.01;
//   T1 line 236 = 45,000.00 - 4,100.01 = 40,899.99 (also line 260);
//   federal tax by the 2005 chart: 5,339.00 on the first 35,595.00 + 22 % x
//     5,304.99 = 1,167.0978 -> 1,167.10: 6,506.10; credits 15 % x
//     (8,648.00 + 1,861.20 + 760.50) = 15 % x 11,269.70 = 1,690.46;
//   T1 line 420 = 6,506.10 - 1,690.46 = 4,815.64.
//
// Member 2 lives in Montreal: a T4 and RL-1 of 48,000.00 (QPP and EI at
// their 2005 maximum) and one claim of two totals, meals 1,000.00 and
// lodging 300.00: 50 % x 1,000.00 + 300.00 = 800.00 in both returns, so
// T1 line 229 = TP-1 line 207 = 800.00 and both net incomes (T1 line 236,
// TP-1 line 275) = 48,000.00 - 800.00 = 47,200.00.
//
// The federal transmission (a test transmission on channel 3) carries three
// statement groups: the two claims (TFS 1 and 2, EOC kind 8, meals 8523
// and lodging 9200) and the employment expenses exhibit (TFS 3, kind 7).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class MealsLodgingRunTest : public testmoderun::TestModeRun {
 protected:
  void WriteChannel3Setup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    testmoderun::SetFederalEfiling(b, "1", 3);
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(MealsLodgingRunTest, LongHaulDriverReturnLinesAndStatements) {
  WriteChannel3Setup();
  LoadMembers("mealslodging", 2);
  ASSERT_EQ(Run({"1"}), 0);

  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine229DeductionsTotal), 4'100'01);
  EXPECT_EQ(Line(r, kLine236NetIncome), 40'899'99);
  EXPECT_EQ(Line(r, kLine420NetTax), 4'815'64);

  // The interchange, read strictly; each statement group is listed as its
  // TFS number, its EOC kind and its TIA amounts.
  const std::string x12 = Stored(kFileFederalEfile, 1);
  const x12check::Interchange x = x12check::CheckEnveloped(x12);
  ASSERT_TRUE(x.ok()) << x.error;
  struct Group {
    std::string number, kind;
    std::map<std::string, std::string> amounts;
  };
  std::vector<Group> groups;
  bool inAmounts = false;
  bool inGroup = false;
  for (const auto& s : x.segments) {
    if (s[0] == "TFS") {
      // Only the statement groups (the return's own groups come first).
      inGroup = x12check::Element(s, 1) == "ZZ";
      if (inGroup) {
        EXPECT_EQ(x12check::Element(s, 2), "EXC");
        EXPECT_EQ(x12check::Element(s, 3), "55");
        groups.push_back({x12check::Element(s, 4), "", {}});
      }
      inAmounts = false;
      continue;
    }
    if (!inGroup) continue;
    if (s[0] == "FGS") inAmounts = x12check::Element(s, 1) == "F3";
    if (s[0] == "TIA" && x12check::Element(s, 1) == "EOC") groups.back().kind = x12check::Element(s, 3);
    else if (s[0] == "TIA" && inAmounts) groups.back().amounts[x12check::Element(s, 1)] = x12check::Element(s, 2);
  }
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].number, "1");
  EXPECT_EQ(groups[0].kind, "8");
  testmoderun::ExpectLines(groups[0].amounts, {{"8523", "4000"}, {"9200", "1200"}}, "the first claim");
  EXPECT_EQ(groups[0].amounts.size(), 2u);
  EXPECT_EQ(groups[1].number, "2");
  EXPECT_EQ(groups[1].kind, "8");
  testmoderun::ExpectLines(groups[1].amounts, {{"8523", "1000"}, {"9200", "300"}}, "the second claim");
  EXPECT_EQ(groups[2].number, "3");
  EXPECT_EQ(groups[2].kind, "7");
  testmoderun::ExpectLines(groups[2].amounts, {{"9368", "500"}}, "the employment expenses exhibit");
}

TEST_F(MealsLodgingRunTest, QuebecDriverClaimsInBothReturns) {
  WriteChannel3Setup();
  LoadMembers("mealslodging", 2);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine229DeductionsTotal), 800'00);
  EXPECT_EQ(Line(r, kLine236NetIncome), 47'200'00);
  EXPECT_EQ(Line(r, kQueLine207EmploymentDeductions), 800'00);
  EXPECT_EQ(Line(r, kQueLine275NetIncome), 47'200'00);
}

}  // namespace
