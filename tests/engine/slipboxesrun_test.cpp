// Benefit slips through the real engine: a test-mode run with federal
// e-filing set up computes the person and writes the T1 lines into the
// federal transmission, read back from the store; the lines that the
// transmission leaves out are read from the results page.  The lines are
// checked against a hand computation from the official 2005 figures:
// brackets 15% to 35,595 (tax 5,339 there) and 22% to 71,190; basic
// personal amount 8,648.00; credit rate 15%; CPP 4.95% above 3,500.00; EI
// 1.95% to 39,000.00.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

using testmoderun::ExpectLines;

class SlipBoxesRunTest : public testmoderun::TestModeRun {};

// A single person of Ontario: one T4 of 40,000.00 (CPP (40,000.00 -
// 3,500.00) x 4.95% = 1,806.75, EI 39,000.00 x 1.95% = 760.50, 5,000.00 of
// tax deducted) and one T5007 of 3,000.00 of workers' compensation and
// 2,000.00 of social assistance.  By hand:
//   line 144 = 3,000.00; line 145 = 2,000.00; line 147 = 5,000.00;
//   line 150 = 40,000.00 + 5,000.00 = 45,000.00 = net income (SNI);
//   line 250 = line 147 = 5,000.00: the benefits raise net income but are
//     not taxed; line 260 = 45,000.00 - 5,000.00 = 40,000.00;
//   line 335 = 8,648.00 + 1,806.75 + 760.50 = 11,215.25;
//   line 350 = 11,215.25 x 15% = 1,682.2875 -> 1,682.29;
//   tax on 40,000.00 = 5,339 + (40,000 - 35,595) x 22% = 5,339 + 969.10 =
//     6,308.10; lines 406 and 420 (net federal tax) = 6,308.10 - 1,682.29 =
//     4,625.81.
TEST_F(SlipBoxesRunTest, WorkersCompensationAndSocialAssistanceRaiseNetIncomeButAreNotTaxed) {
  WriteSetup();
  LoadMembers("slipboxes/single", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const std::map<std::string, std::string> lines = TransmittedLines(1, false);
  ExpectLines(lines,
              {{"144", "3000"}, {"145", "2000"}, {"150", "45000"}, {"250", "5000"}, {"260", "40000"},
               {"335", "11215"}, {"350", "1682"}, {"406", "462581"}, {"SNI", "45000"}},
              "the recipient");
  const std::map<int, int64_t> r = ResultsPage(1);
  const struct {
    int entry;
    int64_t amount;
  } expected[] = {{kLine144WorkersCompensationBenefits, 3'000'00}, {kLine145SocialAssistancePayments, 2'000'00},
                  {kLine147, 5'000'00}, {kLine250OtherPaymentsDeduction, 5'000'00}, {kLine260TaxableIncome, 40'000'00},
                  {kLine420NetTax, 4'625'81}};
  for (const auto& e : expected) {
    const auto it = r.find(e.entry);
    ASSERT_NE(it, r.end()) << "entry " << e.entry;
    EXPECT_EQ(it->second, e.amount) << "entry " << e.entry;
  }
}

}  // namespace
