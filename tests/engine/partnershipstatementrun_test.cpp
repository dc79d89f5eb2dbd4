// The partnership slip statement through the real engine: a test-mode run
// computes an employee with a partnership slip that brings a loss and a
// donation, prints the statement (page "S97") and keeps its total among the
// results.  Read back from the stored print queue; the amounts are worked
// out by hand from the official 2005 figures.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class PartnershipStatementRunTest : public testmoderun::TestModeRun {};

// An Ontario employee, single: one T4 of 40,000.00 and one partnership slip
// (kind 4, tax shelter TS07123456) of a general partner (Member-Code 1) in
// a business (Bus-Code 2) with a net loss of 1,000.00 and a donation of
// 150.00.  By hand:
//   the loss goes to line 122 on the statement: row "122" 1,000.00;
//   line 349 = 150.00 x 15% = 22.50 (all below 200.00), which the slip's
//     donation credit fills: row "349" 22.50 (150.00 x 15%, at most the
//     22.50 of line 349);
//   total = 1,000.00 + 22.50 = 1,022.50, on the page and in the results.
TEST_F(PartnershipStatementRunTest, LossAndDonationOfASlipReachTheirLines) {
  WriteSetup();
  LoadMembers("partnershipstatement", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const std::map<int, int64_t> r = ResultsPage(1);
  const auto line349 = r.find(kLine349Donations);
  ASSERT_NE(line349, r.end());
  EXPECT_EQ(line349->second, 22'50);
  const auto total = r.find(kResPartnershipSlipTotal);
  ASSERT_NE(total, r.end());
  EXPECT_EQ(total->second, 1'022'50);
  // The page: its last row is the donation credit, then the total.
  const std::map<uint16_t, int64_t> page = PageAmounts(1, "S97");
  const auto lastRow = page.find(5);
  ASSERT_NE(lastRow, page.end());
  EXPECT_EQ(lastRow->second, 22'50);
  const auto printed = page.find(6765);
  ASSERT_NE(printed, page.end());
  EXPECT_EQ(printed->second, 1'022'50);
}

}  // namespace
