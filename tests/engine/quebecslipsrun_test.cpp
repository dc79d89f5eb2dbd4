// The Quebec employment lines fed by an employment slip's footnote, and the
// reserves of the dispositions on form 27000, through the real engine.  Both
// people are the 48,000.00 employee of tests/fixtures/quebecalone member 2
// (single, Montreal, one T4 and RL-1 of 48,000.00 with QPP and EI withheld).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecSlipsRunTest : public testmoderun::TestModeRun {
 protected:
  template <typename Map>
  static int64_t Field(const Map& page, uint16_t field) {
    const auto it = page.find(field);
    return it == page.end() ? 0 : it->second;
  }
};

// tests/fixtures/queslipemployment: the T4 of 48,000.00 carries a
// footnote of code 19 of 5,000.00 on both sides.  The Quebec amount is
// employment income shown on TP-1 line 107 instead of line 101:
//   TP-1 line 101 = RL-1 box A 48,000.00 - 5,000.00 = 43,000.00;
//   TP-1 line 107 = 5,000.00;
//   total income (line 199) = 43,000.00 + 5,000.00 = 48,000.00, as before;
//   federal line 101 keeps the T4's 48,000.00.
TEST_F(QuebecSlipsRunTest, FootnoteOfTheEmploymentSlipMovesToLine107) {
  WriteSetup();
  LoadMembers("queslipemployment", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueLine101EmploymentIncome), 43'000'00);
  EXPECT_EQ(At(r, kQueLine107OtherEmploymentIncome), 5'000'00);
  EXPECT_EQ(At(r, kQueLine199TotalIncome), 48'000'00);
  EXPECT_EQ(At(r, kLine101EmploymentIncome), 48'000'00);
}

// tests/fixtures/quecapreserves: shares of a small business corporation
// (kind 1) sold for 200,000.00 at a cost of 100,000.00 with a reserve of
// 40,000.00, and bonds (kind 5) sold for 30,000.00 at a cost of 20,000.00
// with a reserve of 4,000.00.  Form 27000 (2005, inclusion rate 1/2):
//   line 12 = 10,000.00; lines 26 and 30 = 10,000.00; line 32 = the reserve
//     of the bonds, 4,000.00; lines 34 and 44 = 6,000.00;
//   line 54 = 100,000.00; line 60 = 100,000.00; line 63 = the reserve of
//     the shares, 40,000.00; lines 68 and 84 = 60,000.00;
//   line 92 = 60,000.00 + 6,000.00 = 66,000.00 = line 96;
//   line 98 = 66,000.00 / 2 = 33,000.00 = TP-1 line 139;
//   taxable gains of the shares for the deduction = (100,000.00 -
//   40,000.00) / 2 = 30,000.00.
TEST_F(QuebecSlipsRunTest, ReservesOfTheDispositionsAreTheCostLinesOfForm27000) {
  WriteSetup();
  LoadMembers("quecapreserves", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueForm27000Line98), 33'000'00);
  EXPECT_EQ(At(r, kQueLine139), 33'000'00);
  EXPECT_EQ(At(r, kResTaxableGainsPropertyType1), 30'000'00);
  const auto a11 = PageAmounts(1, "A11");
  EXPECT_EQ(Field(a11, 32), 4'000'00);
  EXPECT_EQ(Field(a11, 63), 40'000'00);
  EXPECT_EQ(Field(a11, 54), 100'000'00);
}

}  // namespace
