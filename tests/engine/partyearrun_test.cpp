// A return that covers part of the year, and the marginal rate of an
// Ontario resident with the surtax, through the real engine.  Both members
// of tests/fixtures/partyear are Ontario employees with the 2005 maximum
// CPP contributions (1,861.20) and EI premiums (760.50) deducted on their
// T4 and pensionable earnings of 41,100.00 (the 2005 maximum).
//
// Member 1 earned 45,000.00 and died on 15 June 2005: his status change
// (kind 4, a death) makes the return one of kind 2, which counts the months
// up to the change.  By hand, from the 2005 rules: January to June are 6
// months, so the basic exemption is 3,500.00 x 6/12 = 1,750.00 and the
// maximum contributory earnings 37,600.00 x 6/12 = 18,800.00; the
// contributions owed are 18,800.00 x 4.95% = 930.60.  Of the 1,861.20
// deducted, 930.60 stays on T1 line 308 and 1,861.20 - 930.60 = 930.60 is
// the overpayment of line 448.
//
// Member 2 earned 100,000.00, all taxable: federal tax 13,170.00 on the
// first 71,190.00 + 26% of 28,810.00 = 20,660.60, in the 26% bracket; less
// the credits 15% x (8,648.00 + 1,861.20 + 760.50) = 1,690.46, the basic
// federal tax 18,970.14.  Ontario's tax at 38.5% of it is 7,303.50, over
// both 2005 surtax thresholds (3,929.00 and 4,957.00), so the marginal
// rate is (1 + 20% x 0.385 + 36% x 0.385 + 0.385) x 26% = 1.6006 x 26% =
// 0.416156, shown raised by 0.0004999: "41.7%" (without the surtax it
// would be 1.385 x 26% = "36.0%").
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class PartYearRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(PartYearRunTest, AFinalReturnCountsThePensionMonthsUpToTheDeath) {
  WriteSetup();
  LoadMembers("partyear", 2);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kResContributoryEarnings), 18'800'00);
  EXPECT_EQ(Line(r, kLine308CppQppContributions), 930'60);
  EXPECT_EQ(Line(r, kLine448CppOverpayment), 930'60);
}

TEST_F(PartYearRunTest, TheFamilySummaryShowsTheSurtaxInTheMarginalRate) {
  WriteSetup();
  LoadMembers("partyear", 2);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine429BasicFederalTax), 18'970'14);
  EXPECT_EQ(PageTexts(2, "E01")[13], "41.7%");
}

}  // namespace
