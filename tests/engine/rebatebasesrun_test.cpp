// The rebate bases of the employment expenses through the real engine: the
// bases of the GST/HST rebate application (form 19000 lines 6485 and 6487)
// as the results block keeps them and the federal transmission files them,
// and the QST rebate of a Quebec commission employee with the amounts the
// Quebec return reads.  Members of tests/fixtures/rebatebases:
//
// Member 1, Ontario general employee (45,000.00 of T4 income): supplies of
// 500.00 and a work space in the home with 2,000.00 of utilities (1,200.00
// + 800.00), 80 % for personal use; the GST rebate asked; an additive
// override of +100.00 on line 6485.  By hand, from the 2005 rules:
//   work space 2,000.00 - 80 % x 2,000.00 = 400.00; the expenses that bore
//   the GST 500.00 + 400.00 = 900.00: the GST base (line 6485) 900.00;
//   with the user's 100.00 the application's base is 1,000.00, rebate
//   1,000.00 x 7 / 107 = 65.4206 -> T1 line 457 = 65.42;
//   the transmission files line 6485 with the override once: 1,000 dollars.
//
// Member 2, Nova Scotia general employee with the same expenses: Nova
// Scotia levies the HST, so the 900.00 go to the HST base (line 6487):
//   900.00 x 15 / 115 = 117.3913 -> T1 line 457 = 117.39; line 6487 filed
//   as 900 dollars, no GST base.
//
// Member 3, Quebec commission employee (kind 1) with commissions of
// 10,000.00 and 2,000.00 of expenses of category 1 (limited by the
// commissions), the QST rebate asked.  By hand, from the 2005 TP-59 rules:
//   the claim before the work space is 0 (category 1 is not in it), no work
//   space; the six-percent rule: M' = min(10,000.00, 2,000.00) = 2,000.00,
//   six = min(6 % x 10,000.00, 750.00) = 600.00; the claim = 2,000.00 -
//   600.00 = 1,400.00 = TP-1 line 207 (the rebate remainder adds nothing:
//   no commission-limited expenses are posted beside the claim);
//   the QST rebate: the expenses 2,000.00 are limited to that remainder (0)
//   plus line 207: 1,400.00, all eligible, none of it capital; rebate 7 % x
//   1,400.00 = 98.00 = TP-1 line 459; the QST-eligible expenses 1,400.00
//   (filed in field 4591); line 459 less 7 % of the capital part (0) =
//   98.00.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class RebateBasesRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(RebateBasesRunTest, GstAndHstBasesAreKeptAndFiled) {
  WriteSetup();
  LoadMembers("rebatebases", 2);
  struct Case {
    const char* who;
    const char* member;
    int64_t gstBase, hstBase, line457;
    const char* filedGst;  // "" when the line is not filed
    const char* filedHst;
  } cases[] = {
      {"Ontario, GST base with the user's 100.00", "1", 900'00, 0, 65'42, "1000", ""},
      {"Nova Scotia, HST base", "2", 0, 900'00, 117'39, "", "900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(Run({c.member}), 0);
    const uint32_t member = static_cast<uint32_t>(std::stoul(c.member));
    const auto r = ResultsPage(member);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(Line(r, kForm19000Line6485), c.gstBase);
    EXPECT_EQ(Line(r, kForm19000Line6487), c.hstBase);
    EXPECT_EQ(Line(r, kForm19000Line6486), 0);
    EXPECT_EQ(Line(r, kLine457EmployeeGstHst), c.line457);
    auto lines = TransmittedLines(member, false);
    EXPECT_EQ(lines["6485"], c.filedGst);
    EXPECT_EQ(lines["6487"], c.filedHst);
  }
}

TEST_F(RebateBasesRunTest, QuebecCommissionEmployeeQstRebate) {
  WriteSetup();
  LoadMembers("rebatebases", 3);
  ASSERT_EQ(Run({"3"}), 0);
  const auto r = ResultsPage(3);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kQueLine207EmploymentDeductions), 1'400'00);
  EXPECT_EQ(Line(r, kResQueRebateRemainder), 0);
  EXPECT_EQ(Line(r, kQueLine459), 98'00);
  EXPECT_EQ(Line(r, kResEntry381), 1'400'00);
  EXPECT_EQ(Line(r, kResBase7RebateReduction), 0);
  EXPECT_EQ(Line(r, kResEntry1903), 98'00);
}

}  // namespace
