// Quebec capital gains through the real engine: the employee of 48,000.00
// of tests/fixtures/quebecalone (member 2: RL-1 box A 48,000.00, QPP and
// EI at their maximum) with a user's override of form 27000
// (tests/fixtures/quecapgains).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecCapGainsRunTest : public testmoderun::TestModeRun {};

// From the 2005 Quebec figures: brackets 16% to 28,030.00 and 20% to
// 56,070.00 (tax 4,484.80 at 28,030.00); credits at 20%; line 399 =
// 20% x (6,365.00 + 2,965.00) = 1,866.00 (the amount for a person living
// alone, 1,130.00 less 15% of the income above 28,030.00, is 0 from
// 48,000.00 up).  Form 27000 takes half of line 96 into TP-1 line 139.
//
// Member 1, form 27000 line 10 replaced by 10,000.00: lines 26 to 96 =
//   10,000.00 (line 10 is not eligible for the deduction: line 84 = 0, so
//   line 292 = 0); line 139 = 5,000.00; lines 199, 275 and 299 = 53,000.00;
//   line 401 = 4,484.80 + (53,000 - 28,030) x 20% = 9,478.80; line 413 =
//   9,478.80 - 1,866.00 = 7,612.80.
// Member 2, line 54 replaced by 10,000.00 (eligible property): lines 60,
//   68, 84, 92 and 96 = 10,000.00; line 139 = 5,000.00; net income
//   53,000.00; eligible gains X = 10,000 x 0.5 = 5,000.00 = annual and
//   cumulative limits, lifetime limit 500,000 x 0.5 = 250,000.00, income
//   base 53,000.00: line 292 = 5,000.00; line 299 = 48,000.00; line 413 as
//   for 48,000.00 of income: 4,484.80 + (48,000 - 28,030) x 20% = 8,478.80
//   less 1,866.00 = 6,612.80.  The lifetime limit left after the year
//   takes line 292 as the call before stored it: 250,000 - 5,000 =
//   245,000.00.
// Member 3, member 1 with 1,000.00 added to TP-1 line 139: the form and
//   the net income stage both apply the override, the addition counts
//   once: line 139 = 6,000.00; line 299 = 54,000.00; line 413 = 4,484.80 +
//   25,970 x 20% (5,194.00) - 1,866.00 = 7,812.80.
TEST_F(QuebecCapGainsRunTest, OverridesOfForm27000ReachTheReturn) {
  WriteSetup();
  LoadMembers("quecapgains", 3);
  const struct {
    uint32_t member;
    const char* who;
    int64_t line98, line139, line275, line292, line299, line413;
  } cases[] = {
      {1, "line 10 replaced", 5'000'00, 5'000'00, 53'000'00, 0, 53'000'00, 7'612'80},
      {2, "line 54 replaced", 5'000'00, 5'000'00, 53'000'00, 5'000'00, 48'000'00, 6'612'80},
      {3, "line 139 added to", 5'000'00, 6'000'00, 54'000'00, 0, 54'000'00, 7'812'80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(Run({std::to_string(c.member)}), 0);
    const auto results = ResultsPage(c.member);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kQueLine101EmploymentIncome), 48'000'00);
    EXPECT_EQ(At(results, kQueForm27000Line98), c.line98);
    EXPECT_EQ(At(results, kQueLine139), c.line139);
    EXPECT_EQ(At(results, kQueLine275NetIncome), c.line275);
    EXPECT_EQ(At(results, kQueLine292), c.line292);
    EXPECT_EQ(At(results, kQueLine299TaxableIncome), c.line299);
    EXPECT_EQ(At(results, kQueLine413), c.line413);
    if (c.member == 2) {
      EXPECT_EQ(At(results, kResXEligibleGainsCapGains), 5'000'00);
      EXPECT_EQ(At(results, kResLifetimeLimitLeftAfterYear), 245'000'00);
    }
  }
}

// The employee of member 1 without the override, selling 200 shares for
// 20,000.00 with a cost base of 10,000.00 (tests/fixtures/quesharessold).
// The gain of 10,000.00 enters form 27000 on line 10 (shares) and reaches
// the return as for member 1 above: line 98 = line 139 = 5,000.00, line 299
// = 53,000.00 and line 413 = 7,612.80; the federal return takes the same
// half on T1 line 127.
TEST_F(QuebecCapGainsRunTest, SharesSoldReachForm27000) {
  WriteSetup();
  LoadMembers("quesharessold", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueForm27000Line98), 5'000'00);
  EXPECT_EQ(At(results, kQueLine139), 5'000'00);
  EXPECT_EQ(At(results, kQueLine292), 0);
  EXPECT_EQ(At(results, kQueLine299TaxableIncome), 53'000'00);
  EXPECT_EQ(At(results, kQueLine413), 7'612'80);
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 5'000'00);
}

// The same employee with a T5 slip reporting 1,000.00 of capital gains
// (tests/fixtures/queslipgains): form 27000 line 22 = 1,000.00 = lines 26
// to 96; line 98 = line 139 = 500.00; line 299 = 48,500.00; line 413 =
// 4,484.80 + (48,500 - 28,030) x 20% (4,094.00) - 1,866.00 = 6,712.80.
TEST_F(QuebecCapGainsRunTest, CapitalGainsOfASlipReachForm27000) {
  WriteSetup();
  LoadMembers("queslipgains", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueForm27000Line98), 500'00);
  EXPECT_EQ(At(results, kQueLine139), 500'00);
  EXPECT_EQ(At(results, kQueLine299TaxableIncome), 48'500'00);
  EXPECT_EQ(At(results, kQueLine413), 6'712'80);
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 500'00);
}

// The same shares given to a charity (gift mark 2, tests/fixtures/
// quesharesgift): the whole gain of 10,000.00 is the gifted part and leaves
// line 10; form 27000 takes it on line 91 at the person's inclusion rate,
// 10,000.00 x 1/2 = 5,000.00 = lines 92 and 96, so line 98 = line 139 =
// 2,500.00: a quarter of the gain, as on the federal return, where line
// 127 = 10,000.00 x 1/4 = 2,500.00.
TEST_F(QuebecCapGainsRunTest, GiftedSharesEnterForm27000OnLine91) {
  WriteSetup();
  LoadMembers("quesharesgift", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueForm27000Line98), 2'500'00);
  EXPECT_EQ(At(results, kQueLine139), 2'500'00);
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 2'500'00);
}

}  // namespace
