// A farmer's income stabilization program statement (form T1163, statement
// type 17) through the real engine.  Each member of tests/fixtures/cais is
// one Ontario farmer living alone, with no other income:
//   1. a program payment (code 401) of 12,000.00, other farm income (code 1)
//      of 3,000.00, and two farm expenses: 4,000.00 (code 3) and 2,500.00
//      (code 9);
//   2. the farmer of member 1 with home costs of 2,000.00 (code 37) and
//      1,000.00 (code 9), 60 % of the home for personal use.
//
// By hand, from the 2005 figures:
//   1. Income page: payments 12,000.00 + other income 3,000.00 = gross
//      income (line 254, T1 line 168) 15,000.00.  Expense page: farm
//      expenses 4,000.00 + 2,500.00 = total expenses (line 368) 6,500.00.
//      T1 line 141 = 15,000.00 - 6,500.00 = 8,500.00.  CPP on
//      self-employment (line 421): (8,500.00 - 3,500.00) x 9.9 % = 495.00;
//      half of it deducted on line 222 = 247.50.  Line 236 = 8,500.00 -
//      247.50 = 8,252.50.
//   2. The business part of the home costs is 40 % x 3,000.00 = 1,200.00,
//      listed among the other expenses: line 368 = 6,500.00 + 1,200.00 =
//      7,700.00, and the income after them stays positive, so none is
//      carried forward.  Line 141 = 15,000.00 - 7,700.00 = 7,300.00.  CPP
//      (7,300.00 - 3,500.00) x 9.9 % = 376.20, half on line 222 = 188.10.
//      Line 236 = 7,300.00 - 188.10 = 7,111.90.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class CaisRunTest : public testmoderun::TestModeRun {
 protected:
  int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(CaisRunTest, OntarioFarmerWithProgramPaymentAndExpenses) {
  WriteSetup();
  LoadMembers("cais", 2);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine168GrossFarmingIncome), 15'000'00);
  EXPECT_EQ(Line(r, kLine141NetFarmingIncome), 8'500'00);
  EXPECT_EQ(Line(r, kLine421CppContributionsPayable), 495'00);
  EXPECT_EQ(Line(r, kLine222CppQppContributions), 247'50);
  EXPECT_EQ(Line(r, kLine236NetIncome), 8'252'50);
}

TEST_F(CaisRunTest, OntarioFarmerWithHomeCostsAtSixtyPercentPersonalUse) {
  WriteSetup();
  LoadMembers("cais", 2);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine168GrossFarmingIncome), 15'000'00);
  EXPECT_EQ(Line(r, kLine141NetFarmingIncome), 7'300'00);
  EXPECT_EQ(Line(r, kLine421CppContributionsPayable), 376'20);
  EXPECT_EQ(Line(r, kLine222CppQppContributions), 188'10);
  EXPECT_EQ(Line(r, kLine236NetIncome), 7'111'90);
}

}  // namespace
