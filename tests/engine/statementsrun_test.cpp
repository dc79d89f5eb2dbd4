// Business, professional and rental statements of single persons, through
// the real engine, with no other income.  Each member of
// tests/fixtures/statements is one person living alone:
//   1. an Ontario sole proprietor: 50,000.00 of sales, 20,000.00 of
//      expenses;
//   2. an Ontario professional whose fiscal period ends on 30 June 2005
//      (40,000.00 of fees, 10,000.00 of expenses) and who reported
//      12,000.00 of additional income for 2004;
//   3. an Ontario landlord: 12,000.00 of rent, 4,000.00 of expenses, 25 %
//      of the property for personal use;
//   4. the sole proprietor of member 1, living in Quebec;
//   5. the sole proprietor of member 1 with a work space in the home:
//      heating 2,000.00, insurance 1,000.00, maintenance 500.00, 80 % of
//      the home for personal use.
//
// By hand, from the 2005 figures:
//   1. Line 135 = 50,000.00 - 20,000.00 = 30,000.00.  CPP on
//      self-employment (line 421): (30,000.00 - 3,500.00) x 9.9 % =
//      2,623.50; half of it deducted on line 222 = 1,311.75 (the other half
//      is the credit of line 310).  Line 236 = 30,000.00 - 1,311.75 =
//      28,688.25, also the taxable income.  Federal tax 15 % x 28,688.25 =
//      4,303.24; credits 15 % x (8,648.00 + 1,311.75) = 1,493.96; line
//      420 = 2,809.28.
//   2. The fiscal period runs from 1 July 2004 to 30 June 2005: 365 days,
//      184 of them (1 July to 31 December 2005) after its end.  Its net
//      income 30,000.00 gives the 2005 additional income 30,000.00 x
//      184 / 365 = 15,123.29; last year's 12,000.00 is taken off: line 137
//      = 30,000.00 + 15,123.29 - 12,000.00 = 33,123.29.
//   3. The personal part of the expenses is 25 % x 4,000.00 = 1,000.00;
//      line 126 = 12,000.00 - 3,000.00 = 9,000.00, gross rents (line 160)
//      12,000.00.
//   4. TP-1 line 164 = 30,000.00.
//   5. Work space: 20 % of 3,500.00 = 700.00, within the income of
//      30,000.00 before it.  Line 135 = 30,000.00 - 700.00 = 29,300.00.
//      CPP (29,300.00 - 3,500.00) x 9.9 % = 2,554.20, half on line 222 =
//      1,277.10.  Line 236 = 29,300.00 - 1,277.10 = 28,022.90.  Federal
//      tax 15 % x 28,022.90 = 4,203.44; credits 15 % x (8,648.00 +
//      1,277.10) = 1,488.77; line 420 = 2,714.67.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class StatementsRunTest : public testmoderun::TestModeRun {
 protected:
  int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(StatementsRunTest, SoleProprietorInOntario) {
  WriteSetup();
  LoadMembers("statements", 4);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine162GrossBusinessIncome), 50'000'00);
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 30'000'00);
  EXPECT_EQ(Line(r, kLine421CppContributionsPayable), 2'623'50);
  EXPECT_EQ(Line(r, kLine222CppQppContributions), 1'311'75);
  EXPECT_EQ(Line(r, kLine236NetIncome), 28'688'25);
  EXPECT_EQ(Line(r, kLine420NetTax), 2'809'28);
}

TEST_F(StatementsRunTest, ProfessionalWithAJuneYearEnd) {
  WriteSetup();
  LoadMembers("statements", 4);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine137NetProfessionalIncome), 33'123'29);
}

TEST_F(StatementsRunTest, RentalWithPersonalUse) {
  WriteSetup();
  LoadMembers("statements", 4);
  ASSERT_EQ(Run({"3"}), 0);
  const auto r = ResultsPage(3);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine160GrossRentalIncome), 12'000'00);
  EXPECT_EQ(Line(r, kLine126NetRentalIncome), 9'000'00);
}

TEST_F(StatementsRunTest, SoleProprietorInQuebec) {
  WriteSetup();
  LoadMembers("statements", 4);
  ASSERT_EQ(Run({"4"}), 0);
  const auto r = ResultsPage(4);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kQueLine164BusinessIncomeTotal), 30'000'00);
}

TEST_F(StatementsRunTest, SoleProprietorWithAWorkSpaceInTheHome) {
  WriteSetup();
  LoadMembers("statements", 5);
  ASSERT_EQ(Run({"5"}), 0);
  const auto r = ResultsPage(5);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine162GrossBusinessIncome), 50'000'00);
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 29'300'00);
  EXPECT_EQ(Line(r, kLine421CppContributionsPayable), 2'554'20);
  EXPECT_EQ(Line(r, kLine222CppQppContributions), 1'277'10);
  EXPECT_EQ(Line(r, kLine236NetIncome), 28'022'90);
  EXPECT_EQ(Line(r, kLine420NetTax), 2'714'67);
}

}  // namespace
