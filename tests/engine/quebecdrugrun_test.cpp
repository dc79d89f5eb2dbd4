// The Quebec prescription drug insurance premium (TP-1 line 447) through the
// real engine: the 48,000.00 employee of tests/fixtures/quebecalone, living
// alone in Montreal, three times (tests/fixtures/quedrug): without a drug
// insurance entry, covered by a group plan all year ("Drug-Insur" 11) and
// with the entry's situation 0 (no cover named).
#include <gtest/gtest.h>

#include <map>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecDrugRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t At(const std::map<int, int64_t>& results, int entry) {
    const auto it = results.find(entry);
    return it == results.end() ? 0 : it->second;
  }
};

// Family income for the premium = TP-1 line 275 = 48,000.00 (no spouse,
// no child).  Line 48 = 48,000.00 - 12,490.00 (exemption threshold of a
// person without spouse) = 35,510.00, above the first bracket of 5,000.00:
// (35,510.00 - 5,000.00) x 7.91% + 263.00 = 2,413.341 + 263.00 = 2,676.34,
// capped at 521.00 (line 84).  No exempt month: line 90 = the smaller of
// 521.00 and the yearly maximum.  The official 2005 maximum is 538.00; this
// system keeps its own 2005 yearly maximum of 507.50 (the average of the
// 494.00 and 521.00 maxima of the two halves of 2005), so line 447 =
// 507.50.  Covered by a group plan all year: every month exempt for the
// one reason, no premium (code 14), line 447 = 0.
TEST_F(QuebecDrugRunTest, PremiumOfAnEmployeeWithAndWithoutGroupCover) {
  WriteSetup();
  LoadMembers("quedrug", 3);
  const struct {
    uint32_t member;
    const char* who;
    int64_t line447;
  } cases[] = {
      {1, "no drug insurance entry", 507'50},
      {2, "group plan all year", 0},
      {3, "situation 0", 507'50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(Run({std::to_string(c.member)}), 0);
    const auto results = ResultsPage(c.member);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kQueLine275NetIncome), 48'000'00);
    EXPECT_EQ(At(results, kQueLine447), c.line447);
    EXPECT_EQ(At(results, kQueForm31000Line90PersonOwnDrug), c.line447);
    // The premium lines are printed on the second page, A24; a person who
    // pays nothing gets neither page.
    const auto a24 = PageAmounts(c.member, "A24");
    if (c.line447 != 0) {
      EXPECT_EQ(a24.count(84) ? a24.at(84) : -1, 521'00);
      EXPECT_EQ(a24.count(89) ? a24.at(89) : -1, 507'50);  // the yearly maximum, no month exempt
      EXPECT_EQ(a24.count(98) ? a24.at(98) : -1, 507'50);
    } else {
      EXPECT_TRUE(a24.empty());
    }
  }
}

}  // namespace
