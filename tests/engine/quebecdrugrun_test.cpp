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

class QuebecDrugRunTest : public testmoderun::TestModeRun {};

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

namespace {

// Page A18 is written by the calculation of the final Quebec pass, into
// the person's print queue: once, although the pass runs several times.
// The employee asks for the page ("Display-OV" 3).  Form 26000 takes
// employment income out (line 18 = line 10 - line 16 = 48,000.00 -
// 48,000.00 = 0), so line 70 = 0 and the contribution is 0.
TEST_F(QuebecDrugRunTest, PageA18WrittenOnceByTheFinalPass) {
  WriteSetup();
  LoadMembers("quedrug", 4);
  ASSERT_EQ(Run({"4"}), 0);
  familystore::Store store(dir_.path());
  const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(4, plan_);
  ASSERT_TRUE(q.ok()) << q.Error();
  int pagesA18 = 0;
  for (const auto& r : q.records) pagesA18 += r.page == "A18";
  EXPECT_EQ(pagesA18, 1);
  const auto a18 = PageAmounts(4, "A18");
  EXPECT_EQ(a18.count(12) ? a18.at(12) : -1, 48'000'00);  // line 12 = TP-1 line 101
  EXPECT_EQ(a18.count(36) ? a18.at(36) : -1, 0);
  const auto results = ResultsPage(4);
  EXPECT_EQ(At(results, kResEntry853), 0);
  // The employee still pays the premium of the others: 507.50.
  EXPECT_EQ(At(results, kQueLine447), 507'50);
}

}  // namespace
