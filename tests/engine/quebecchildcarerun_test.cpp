// The Quebec child care credit (form 23000, TP-1 line 455) of a single
// parent, through the real engine in test mode: the lines are read back from
// the results page (T99) of her stored print queue and the detail groups of
// line 455 from her line page.  The family is tests/fixtures/quechildcare:
//   member 1, Nathalie, single, Montreal, 3,000.00 of employment income, 30
//     weeks of situation 8 ("Child-Weeks");
//   member 2, her son Leo, 4, no income, whose record holds one care
//     provider paid 5,000.00 (Quebec amount 5,000.00).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecChildCareRunTest : public testmoderun::TestModeRun {
 protected:
  // The fields of group of member's print queue: amounts, and small
  // numbers (counts, weeks) by their field; found false when the group was
  // not written.
  struct Group {
    bool found = false;
    std::map<uint16_t, int64_t> amounts;
    std::map<uint16_t, int32_t> numbers;
  };
  Group ReadGroup(uint32_t member, uint16_t group) {
    Group g;
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    bool in = false;
    for (const auto& r : q.records) {
      if (r.tag == kTagGroupStart && r.number == group) {
        in = g.found = true;
      } else if (r.tag == kTagGroupEnd && in) {
        in = false;
      } else if (in && (r.tag == kTagAmount32 || r.tag == kTagAmount64)) {
        g.amounts[r.field] = r.amount;
      } else if (in && r.tag == kTagSmallNumber) {
        g.numbers[r.field] = r.number;
      }
    }
    return g;
  }
};

// By hand from the 2005 Quebec rules of form 23000:
//   line 18 (her income) = her earned income 3,000.00; line 275 = 3,000.00;
//   line 39 = Leo's 5,000.00 of expenses (a child under 7, no income);
//     line 40 none; line 41 = 5,000.00;
//   limits: one child under 7: line 45 = 7,000.00 = line 50; weekly limit
//     line 61 = 175.00 = line 64;
//   no weeks of situations 1 to 6, 11, 12 or 13: line 70 none;
//   single: line 52 = the lesser of lines 41 and 50 = 5,000.00, line 54
//     none, line 56 = 5,000.00, line 58 = the lesser of line 18 and line
//     56 = 3,000.00;
//   lines 41 and 50 above line 18: the weeks of situation 8 count, n = 30:
//     line 64 x 30 = 5,250.00, at most line 275 (3,000.00), line 41 - line
//     58 (2,000.00) and line 50 - line 58 (4,000.00): line 88 = 2,000.00;
//   line 90 = 3,000.00 + 2,000.00 = 5,000.00 (at most lines 41 and 50);
//   family income 3,000.00, below the first 2005 limit 29,115.00: rate 75%;
//   line 94 = 3,750.00, all of it on TP-1 line 455 (no spouse).
// The line page carries group 4455 (the weekly limit of the child under 7
// with its count, line 64, the weeks amount compared with line 70 and the
// larger line 18) and group 1455 (the weeks of situation 8 and the weeks
// amount with its three limits).
TEST_F(QuebecChildCareRunTest, ASingleParentStudyingGetsTheCreditWithItsDetail) {
  WriteSetup();
  LoadMembers("quechildcare", 2);
  ASSERT_EQ(Run({"1", "0", "2"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueForm23000Line18ChildCare), 3'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line41), 5'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line50ChildCareLimits), 7'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line58), 3'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line88ChildCareWeeks), 2'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line90ChildCare), 5'000'00);
  EXPECT_EQ(At(results, kQueForm23000Line94ChildCareCredit), 3'750'00);
  EXPECT_EQ(At(results, kQueLine455ChildCare), 3'750'00);

  const Group limits = ReadGroup(1, 4455);
  ASSERT_TRUE(limits.found) << "group 4455";
  EXPECT_EQ(limits.amounts, (std::map<uint16_t, int64_t>{{61, 175'00}, {64, 175'00}, {68, 0}, {69, 3'000'00}}));
  EXPECT_EQ(limits.numbers, (std::map<uint16_t, int32_t>{{3, 1}}));

  const Group weeks = ReadGroup(1, 1455);
  ASSERT_TRUE(weeks.found) << "group 1455";
  EXPECT_EQ(weeks.amounts, (std::map<uint16_t, int64_t>{{552, 175'00},
                                                        {554, 175'00},
                                                        {555, 5'250'00},
                                                        {556, 3'000'00},
                                                        {557, 2'000'00},
                                                        {558, 4'000'00},
                                                        {560, 2'000'00}}));
  EXPECT_EQ(weeks.numbers, (std::map<uint16_t, int32_t>{{563, 1}, {565, 30}, {567, 30}, {2567, 30}}));
  EXPECT_FALSE(ReadGroup(1, 2455).found) << "no weeks of situations 12 or 13: not the variant";
}

}  // namespace
