// Quebec residents through the real engine: the work premium (TP-1 line
// 456), the tuition claim (TP-1 line 384) and the carry-back request page
// written during the final Quebec pass.  Members 1 to 3 of
// tests/fixtures/quepremium are single employees living alone in Montreal,
// each with one T4 slip and its RL-1 amounts (no deductions, so TP-1 lines
// 101, 275 and the work income of form 36000 equal the slip's income);
// member 2 asks for 100.00 of a kind-6 loss carry-back, member 3 paid
// 3,000.00 of tuition fees.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecPremiumRunTest : public testmoderun::TestModeRun {};

// The 2005 work premium of a person alone without a child: 7% of work
// income above 2,400.00, the work income taken up to 9,700.00 (at most
// 511.00), less 10% of family income (TP-1 line 275) above 9,700.00.
// (These are the form's 2005 figures: the reduction starts at the work
// maximum of 9,700.00 at 10%.)  Nothing when family income is above
// 31,600.00.
//   9,000:  (9,000 - 2,400) x 7% = 462.00; no reduction: 462.00.
//   12,000: (9,700 - 2,400) x 7% = 511.00; (12,000 - 9,700) x 10% = 230.00;
//           511.00 - 230.00 = 281.00.
//   40,000: family income above 31,600.00: 0.
// The tuition claim (form 33000, TP-1 line 384) is at most the Quebec tax
// left after the other credits, divided by the credit rate of 20%:
//   40,000: line 401 = 4,484.80 + (40,000 - 28,030) x 20% = 6,878.80;
//   credits before tuition 20% x (6,365.00 + 2,965.00) = 1,866.00 (QPP
//   1,806.75 + EI 760.50 = 2,567.25 is below the 2,965.00 minimum; no
//   amount for a person living alone: 1,130.00 - 15% x 11,970.00 < 0);
//   tax left 5,012.80, room 25,064.00: the whole 3,000.00 is claimed.
//   Line 395 = 9,330.00 + 3,000.00 = 12,330.00; line 399 = 20% = 2,466.00;
//   line 413 = 6,878.80 - 2,466.00 = 4,412.80; nothing carried forward.
TEST_F(QuebecPremiumRunTest, WorkPremiumAndTuitionOfPersonsAlone) {
  WriteSetup();
  LoadMembers("quepremium", 3);
  const struct {
    uint32_t member;
    const char* who;
    int64_t income, line456, line384, line399;
  } cases[] = {
      {1, "9,000.00 of employment income", 9'000'00, 462'00, 0, 2'092'00},
      {2, "12,000.00 of employment income", 12'000'00, 281'00, 0, 2'092'00},
      {3, "40,000.00 and 3,000.00 of tuition", 40'000'00, 0, 3'000'00, 2'466'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(Run({std::to_string(c.member)}), 0);
    const auto results = ResultsPage(c.member);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kQueLine101EmploymentIncome), c.income);
    EXPECT_EQ(At(results, kQueLine275NetIncome), c.income);
    EXPECT_EQ(At(results, kQueLine456MemberCleared), c.line456);
    EXPECT_EQ(At(results, kQueLine384), c.line384);
    EXPECT_EQ(At(results, kQueForm33000Line40TuitionCarriedForward), 0);
    EXPECT_EQ(At(results, kQueLine399CreditsAmount), c.line399);
    if (c.member == 1) {
      // Page AB1 of the premium: line 72 = 6,600.00, line 90 = 462.00.
      const auto ab1 = PageAmounts(1, "AB1");
      EXPECT_EQ(ab1.count(172) ? ab1.at(172) : 0, 6'600'00);
      EXPECT_EQ(ab1.count(190) ? ab1.at(190) : 0, 462'00);
    }
    if (c.member == 2) {
      // The request of kind 6 is on page A72, written in the final pass into
      // the print queue; no loss and no lower kind: no page A50.
      const auto a72 = PageAmounts(2, "A72");
      EXPECT_EQ(a72.count(212) ? a72.at(212) : 0, 100'00);
      EXPECT_TRUE(PageAmounts(2, "A50").empty());
    }
    if (c.member == 3) {
      EXPECT_EQ(At(results, kQueLine413), 4'412'80);
    }
  }
}

}  // namespace
