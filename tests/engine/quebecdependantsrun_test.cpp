// The Quebec dependants of a family through the real engine: the children
// the drug insurance and the work premium count, the student who takes form
// 21000 lines 17 and 19, and the dependants' amounts the spouses share.
// Families:
//   tests/fixtures/quebecsingleparent: Julie, alone with her son Emile, 17,
//     a full-time student for 8 months (two terms), without income; Julie
//     has 25,000.00 of employment income;
//   tests/fixtures/quebecstudents: Paul (40,000.00 of employment income) and
//     Nathalie (30,000.00), with Theo, 21, a full-time student for 4 months
//     (one term), and Camille, 19, for 8 months (two terms), neither with
//     income;
//   tests/fixtures/quebecfamilyefile: Marc (15,000.00) and Sophie
//     (6,000.00), with Lea, 10, and Hugo, 7, without income.
#include <gtest/gtest.h>

#include <map>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecDependantsRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t Field(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    const auto it = page.find(field);
    return it == page.end() ? 0 : it->second;
  }
};

// Julie and Emile, from the 2005 Quebec rules:
//   form 21000, the amount for a child under 18 in post-secondary studies:
//     1,780.00 a term for two terms = 3,560.00, less his income (none):
//     line 27 = 3,560.00 = TP-1 line 367; Emile is a child of the child
//     assistance, so no student takes the first-child amount (line 17) or
//     the single-parent amount (line 19), and line 45 is 0;
//   the drug insurance premium (form 31000): family income 25,000.00 less
//     the exemption of a person without spouse, 12,490.00, and of one
//     child, 7,760.00 (line 44): line 48 = 4,750.00, in the first bracket:
//     4,750.00 x 5.26% = 249.85, below the yearly maximum: TP-1 line 447 =
//     249.85 (without the child it would be 7,510.00 above the first
//     bracket: 461.54).
TEST_F(QuebecDependantsRunTest, SingleParentWithAStudentUnder18) {
  WriteSetup();
  LoadMembers("quebecsingleparent", 2);
  ASSERT_EQ(Run({"1", "0", "2"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueLine275NetIncome), 25'000'00);
  EXPECT_EQ(At(results, kQueForm21000Line27), 3'560'00);
  EXPECT_EQ(At(results, kQueForm21000Line45), 0);
  EXPECT_EQ(At(results, kQueForm21000Line17), 0);
  EXPECT_EQ(At(results, kQueForm21000Line19), 0);
  EXPECT_EQ(At(results, kQueLine367DependantAmountsTotal), 3'560'00);
  EXPECT_EQ(At(results, kQueLine447), 249'85);
  EXPECT_EQ(Field(PageAmounts(1, "A23"), 44), 7'760'00);
  // Page A01: Emile on the first row of minors, his studies amount and
  // Julie's whole share of it.
  const auto a01 = PageAmounts(1, "A01");
  EXPECT_EQ(Field(a01, 1181), 3'560'00);
  EXPECT_EQ(Field(a01, 1251), 3'560'00);
  EXPECT_EQ(Field(a01, 27), 3'560'00);
  EXPECT_EQ(PageAmounts(1, "A02").count(171), 0u) << "no student designated for line 17";
}

// Paul, Nathalie and their two students, from the 2005 Quebec rules: no
// child under 18, so one student takes the first-child amount of 220.00
// (2,805.00 - 2,585.00, line 17); a couple takes no single-parent amount
// (line 19 = 0).
//   Theo:    2,585.00 + 1,780.00 (one term) = 4,365.00;
//   Camille: 2,585.00 + 3,560.00 (two terms) = 6,145.00;
//   either as the first child: the family's total is 4,365.00 + 6,145.00 +
//   220.00 = 10,730.00 whichever takes line 17, and on equal totals the
//   later (younger) student, Camille, is designated: 6,365.00.
// The couple shares line 27 between them: the two returns' lines 27 (and
// TP-1 lines 367) add up to 10,730.00.  The return that claims Camille
// shows line 17 in field 1174 of her row (row 4) and in field 171.
TEST_F(QuebecDependantsRunTest, CoupleSharesItsStudentsAmounts) {
  WriteSetup();
  LoadMembers("quebecstudents", 4);
  ASSERT_EQ(Run({"1", "2", "3", "4"}), 0);
  const auto paul = ResultsPage(1);
  const auto nathalie = ResultsPage(2);
  ASSERT_FALSE(paul.empty());
  ASSERT_FALSE(nathalie.empty());
  EXPECT_EQ(At(paul, kQueForm21000Line27) + At(nathalie, kQueForm21000Line27), 10'730'00);
  EXPECT_EQ(At(paul, kQueLine367DependantAmountsTotal) + At(nathalie, kQueLine367DependantAmountsTotal),
            10'730'00);
  EXPECT_EQ(At(paul, kQueForm21000Line19) + At(nathalie, kQueForm21000Line19), 0);
  EXPECT_EQ(At(paul, kQueForm21000Line17), 220'00);
  const uint32_t claimant = At(paul, kQueForm21000Line27) != 0 ? 1 : 2;
  const auto a01 = PageAmounts(claimant, "A01");
  EXPECT_EQ(Field(a01, 1174), 220'00);
  EXPECT_EQ(Field(a01, 1184), 3'560'00);  // Camille's two terms
  // Line 17 again with the form's totals, on page A02.
  EXPECT_EQ(Field(PageAmounts(claimant, "A02"), 171), 220'00);
}

// Marc and Sophie's work premium (form 36000), from the 2005 Quebec rules
// for a couple with a child: work income 15,000.00 + 6,000.00 = 21,000.00,
// taken up to 14,800.00, above 3,600.00: 11,200.00 x 25% = 2,800.00; the
// family income 21,000.00 (neither child has income, line 60 = 0) above
// 14,800.00 reduces it by 10% of 6,200.00 = 620.00: 2,180.00 (without a
// child the rate would be 7%: 784.00 - 620.00 = 164.00).  Both children
// are counted for the drug insurance of a couple (line 42: 5,390.00).
TEST_F(QuebecDependantsRunTest, CoupleWithChildrenGetsTheWorkPremiumChildRate) {
  WriteSetup();
  LoadMembers("quebecfamilyefile", 4);
  ASSERT_EQ(Run({"1", "2", "3", "4"}), 0);
  const auto marc = ResultsPage(1);
  const auto sophie = ResultsPage(2);
  ASSERT_FALSE(marc.empty());
  ASSERT_FALSE(sophie.empty());
  EXPECT_EQ(At(marc, kQueLine456MemberCleared) + At(sophie, kQueLine456MemberCleared), 2'180'00);
  const uint32_t claimant = At(marc, kQueLine456MemberCleared) != 0 ? 1 : 2;
  const auto ab1 = PageAmounts(claimant, "AB1");
  EXPECT_EQ(Field(ab1, 72), 11'200'00);  // line 72 of a couple (field 172 - 100)
  EXPECT_EQ(Field(ab1, 84), 620'00);
  EXPECT_EQ(Field(ab1, 90), 2'180'00);
  EXPECT_EQ(Field(PageAmounts(1, "A23"), 42), 5'390'00);
}

}  // namespace
