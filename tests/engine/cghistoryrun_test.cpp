// The lifetime capital gains deduction across the years, through the real
// engine: earlier years' annual gains limits and deductions, brought in as
// section 132 of the client data, limit this year's deduction on both
// returns, and this year's limit and deduction reach next year's section
// 132.  Read back from the stored print queue (results page T99, pages S17
// and A21) and the stored next-year record.
//
// The 2005 rules, by hand: the lifetime limit is 500,000.00 of gains, at
// the inclusion rate of 1/2 a deduction of 250,000.00, less the deductions
// of earlier years (those of 2001 to 2004 count in full).  The deduction
// is also limited by the annual gains limit (the year's taxable gains of
// the shares or farm property, less the losses set against them) and by
// the cumulative gains limit: the annual gains limits of 1985 to 2005, less
// the deductions of earlier years and the cumulative net investment loss
// at the end of 2005.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/history_decoder.h"

namespace {

class CapGainsHistoryRunTest : public testmoderun::TestModeRun {
 protected:
  std::map<int, int64_t> RunMember(const char* fixture) {
    WriteSetup();
    LoadMembers(fixture, 1);
    EXPECT_EQ(Run({"1"}), 0);
    return ResultsPage(1);
  }
  // The instances of section 132 in the stored next-year record.
  std::vector<std::string> HistoryRecords() {
    return testsupport::HistorySections(Stored(kFileHistory, 1), 132);
  }
};

// A Quebec resident (wages 48,000.00) sells small business shares for
// 200,000.00 (cost 100,000.00): gain 100,000.00, taxable 50,000.00 on both
// returns, and the annual gains limit 50,000.00.  A cumulative net
// investment loss of 10,000.00 is brought in on both returns.  The history
// holds 2002 (year code 19): an annual gains limit of 40,000.00 federal and
// 30,000.00 Quebec, of which 35,000.00 and 25,000.00 were deducted.
//   Federal: cumulative gains limit (50,000 + 40,000) - (35,000 + 10,000)
//   = 45,000.00; lifetime room 250,000 - 35,000 = 215,000.00;
//   line 254 = least of 215,000, 50,000, 45,000 = 45,000.00 (this year's
//   limit alone would have given 40,000.00).
//   Quebec: (50,000 + 30,000) - (10,000 + 25,000) = 45,000.00 (A21 line
//   30); room 250,000 - 25,000 = 225,000.00; TP-1 line 292 = 45,000.00.
// Next year's section 132 keeps the 2002 amounts as read and adds 2005
// (code 22) to the shares' kind 2: the limit 50,000.00 and the deduction
// 45,000.00, the same on both returns; kinds 3 and 13 the taxable gains.
TEST_F(CapGainsHistoryRunTest, EarlierYearsLimitTheDeductionOnBothReturns) {
  const auto r = RunMember("cghistoryque");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine127TaxableCapitalGains), 50'000'00);
  EXPECT_EQ(At(r, kResCgAglPastH), 40'000'00);  // 2002
  EXPECT_EQ(At(r, kResCgDedPastD), 35'000'00);
  EXPECT_EQ(At(r, kResCumNetInvestmentLoss), 10'000'00);
  EXPECT_EQ(At(r, kLine254CapitalGainsDeduction), 45'000'00);
  EXPECT_EQ(PageAmounts(1, "S17")[24], 45'000'00);  // the cumulative gains limit
  EXPECT_EQ(At(r, kResAnnualGainsLimitsEarlierYears), 30'000'00);
  EXPECT_EQ(At(r, kResReductionCumulativeGainsLimit1452), 25'000'00);
  EXPECT_EQ(At(r, kResW5CumulativeGainsLimit), 45'000'00);
  EXPECT_EQ(At(r, kQueLine292), 45'000'00);
  auto a21 = PageAmounts(1, "A21");
  EXPECT_EQ(a21[20], 30'000'00);  // K
  EXPECT_EQ(a21[26], 10'000'00);  // J
  EXPECT_EQ(a21[28], 25'000'00);
  EXPECT_EQ(a21[30], 45'000'00);  // W5

  const std::vector<std::string> expected = {
      "14139:2|14140:40000.00^ 19|9951:30000.00^|14142:35000.00^ 19|9951:25000.00^|"
      "14140:50000.00^ 22|14142:45000.00^ 22|",
      "14139:3|14140:50000.00^ 22|",
      "14139:13|14141:50000.00^ 22|",
      "14139:20|14291:50.|",
  };
  EXPECT_EQ(HistoryRecords(), expected);
}

// The same Quebec resident sells the shares (gain 100,000.00, taxable
// 50,000.00) and qualified farm property for 160,000.00 (cost 100,000.00:
// gain 60,000.00, taxable 30,000.00), with no history; a Quebec cumulative
// net investment loss of 10,000.00 is brought in.
//   Federal: annual and cumulative gains limits 80,000.00; the farm
//   property takes 30,000.00, the shares 50,000.00: line 254 = 80,000.00.
//   Quebec: W4 = 80,000.00, W5 = 80,000 - 10,000 = 70,000.00: TP-1 line
//   292 = 70,000.00, shared 70,000 x 30/80 = 26,250.00 (farm) and 70,000 x
//   50/80 = 43,750.00 (shares).
// Next year's section 132 (code 22): kind 1 (farm property) the limit
// 30,000.00 and the deduction 30,000.00, Quebec 26,250.00; kind 2 (shares)
// 50,000.00 and 50,000.00, Quebec 43,750.00.
TEST_F(CapGainsHistoryRunTest, TheYearsDeductionGoesToNextYearsHistory) {
  const auto r = RunMember("quefarmshares");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine127TaxableCapitalGains), 80'000'00);
  EXPECT_EQ(At(r, kResCgFarmDeduction), 30'000'00);
  EXPECT_EQ(At(r, kResCgSharesDeduction), 50'000'00);
  EXPECT_EQ(At(r, kLine254CapitalGainsDeduction), 80'000'00);
  EXPECT_EQ(At(r, kQueLine292), 70'000'00);
  const std::vector<std::string> expected = {
      "14139:1|14140:30000.00^ 22|14142:30000.00^ 22|9951:26250.00^|",
      "14139:2|14140:50000.00^ 22|14142:50000.00^ 22|9951:43750.00^|",
      "14139:3|14140:80000.00^ 22|",
      "14139:13|14141:80000.00^ 22|",
      "14139:20|14291:50.|",
  };
  EXPECT_EQ(HistoryRecords(), expected);
}

// The Ontario employee of the full deduction (shares sold at a gain of
// 500,000.00, taxable 250,000.00) with a history of bad entries for the
// shares: -5,000.00 deducted in 2003 (code 20), 10,000.00 under code 30
// (no year: the deduction history counts any such code as 2004) and an
// amount that is no number (read as nothing).
//   The 2003 deduction counts as 0, not below: deductions of earlier years
//   10,000.00; lifetime room 250,000 - 10,000 = 240,000.00; cumulative
//   gains limit 250,000 - 10,000 = 240,000.00; line 254 = 240,000.00.
// Next year's section 132 keeps the 2003 entry as read, drops the entry
// without a year (code 30 is past the last year code, 24) and adds 2005.
TEST_F(CapGainsHistoryRunTest, BadHistoryEntriesAreFlooredOrDropped) {
  const auto r = RunMember("cghistorybad");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine127TaxableCapitalGains), 250'000'00);
  EXPECT_EQ(At(r, kResCgDedPastD), 10'000'00);
  EXPECT_EQ(At(r, kLine254CapitalGainsDeduction), 240'000'00);
  const std::vector<std::string> records = HistoryRecords();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], "14139:2|14142:-5000.00^ 20|14140:250000.00^ 22|14142:240000.00^ 22|");
}

}  // namespace
