// Capital property sold through the real engine: a test-mode run computes
// the return of an Ontario employee who sells shares at a gain, of one who
// sells a house designated as principal residence for part of the years it
// was owned, of one who sells small business shares under the lifetime
// deduction (and the minimum tax it can bring), and of one with United
// States dividends and their foreign tax credit.  The results are read from
// the stored print queue and the stored next-year record.  The engine's
// bracket chart keeps the tax on the first 35,595.00 in whole dollars
// (5,339.00).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "clientdata/flataccess.h"

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class CapGainsRunTest : public testmoderun::TestModeRun {
 protected:
  std::map<int, int64_t> RunMember(const char* fixture) {
    WriteSetup();
    LoadMembers(fixture, 1);
    EXPECT_EQ(Run({"1"}), 0);
    return ResultsPage(1);
  }
};

// Both fixtures: an Ontario employee, single, one T4 of 45,000.00 with CPP
// at its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20 and EI at its
// maximum 39,000.00 x 1.95% = 760.50; credits 15% x (8,648.00 + 1,861.20 +
// 760.50) = 15% x 11,269.70 = 1,690.455, 1,690.46.

// 200 shares sold for 20,000.00 with a cost base of 10,000.00.  By hand:
//   gain 10,000.00; line 127 = 10,000.00 x 1/2 = 5,000.00;
//   line 150 = 45,000.00 + 5,000.00 = 50,000.00 = line 260;
//   tax = 5,339.00 + (50,000 - 35,595) x 22% = 5,339.00 + 3,169.10 =
//     8,508.10; line 420 = 8,508.10 - 1,690.46 = 6,817.64.
TEST_F(CapGainsRunTest, SharesSoldAtAGain) {
  const auto results = RunMember("sharessold");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 5'000'00);
  EXPECT_EQ(At(results, kLine150TotalIncome), 50'000'00);
  EXPECT_EQ(At(results, kLine260TaxableIncome), 50'000'00);
  EXPECT_EQ(At(results, kLine420NetTax), 6'817'64);
}

// A house bought on 1 June 1995 and sold on 15 June 2005 for 370,000.00,
// cost 250,000.00, selling costs 10,000.00, designated for 1995 to 2000.
// By hand: G = 370,000 - 260,000 = 110,000.00; owned 1995-2005 = 11
// years, designated 6; exempt 110,000 x (6 + 1) / 11 = 70,000.00; gain
// 40,000.00;
//   line 127 = 40,000.00 x 1/2 = 20,000.00;
//   line 150 = 45,000.00 + 20,000.00 = 65,000.00 = line 260;
//   tax = 5,339.00 + (65,000 - 35,595) x 22% = 5,339.00 + 6,469.10 =
//     11,808.10; line 420 = 11,808.10 - 1,690.46 = 10,117.64.
// The federal designation form shows the same steps on page SF5.
TEST_F(CapGainsRunTest, PrincipalResidenceDesignatedForPartOfItsYears) {
  const auto results = RunMember("residence");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 20'000'00);
  EXPECT_EQ(At(results, kLine150TotalIncome), 65'000'00);
  EXPECT_EQ(At(results, kLine260TaxableIncome), 65'000'00);
  EXPECT_EQ(At(results, kLine420NetTax), 10'117'64);

  auto sf5 = PageAmounts(1, "SF5");
  EXPECT_EQ(sf5[7], 370'000'00);   // proceeds
  EXPECT_EQ(sf5[18], 110'000'00);  // G
  EXPECT_EQ(sf5[19], 7'00);        // designated years + 1, as a count
  EXPECT_EQ(sf5[21], 11'00);       // years owned
  EXPECT_EQ(sf5[22], 70'000'00);   // exempt part
  EXPECT_EQ(sf5[23], 40'000'00);   // R
  auto sf6 = PageAmounts(1, "SF6");
  EXPECT_EQ(sf6[53], 40'000'00);   // the gain that remains
}

// Both share fixtures: an Ontario employee, single, one T4 of 45,000.00
// with CPP at its maximum 1,861.20 and EI at its maximum 760.50; credits
// 15% x (8,648.00 + 1,861.20 + 760.50) = 1,690.46.  Taxable income after
// the deduction is 45,000.00: tax 5,339.00 + (45,000 - 35,595) x 22% =
// 5,339.00 + 2,069.10 = 7,408.10; line 429 = 7,408.10 - 1,690.46 =
// 5,717.64.

// Qualified small business shares sold for 200,000.00, cost 100,000.00:
//   gain 100,000.00; line 127 = 50,000.00; line 150 = 95,000.00;
//   line 254 = 50,000.00 (within 500,000 x 1/2 = 250,000.00 of room);
//   line 260 = 45,000.00.
// Minimum tax: adjusted taxable income 45,000 + 30% of the gain (30,000)
// = 75,000; (75,000 - 40,000) x 15% = 5,250.00 less 1,690.46 = 3,559.54,
// below the regular 5,717.64: line 420 = 5,717.64.
TEST_F(CapGainsRunTest, SmallBusinessSharesTakeTheDeduction) {
  const auto r = RunMember("smallbizgain");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine127TaxableCapitalGains), 50'000'00);
  EXPECT_EQ(At(r, kLine150TotalIncome), 95'000'00);
  EXPECT_EQ(At(r, kLine254CapitalGainsDeduction), 50'000'00);
  EXPECT_EQ(At(r, kLine260TaxableIncome), 45'000'00);
  EXPECT_EQ(At(r, kLine420NetTax), 5'717'64);
}

// The same shares sold for 600,000.00: gain 500,000.00; line 127 =
// 250,000.00; line 254 = 250,000.00 (the whole room); line 260 =
// 45,000.00 and line 429 = 5,717.64 as above.
// Minimum tax: adjusted taxable income 45,000 + 30% x 500,000 = 195,000;
// (195,000 - 40,000) x 15% = 23,250.00 less 1,690.46 = 21,559.54, above
// the regular tax: line 420 = 21,559.54, and the minimum tax carried
// forward is 21,559.54 - 5,717.64 = 15,841.90.
TEST_F(CapGainsRunTest, AFullDeductionBringsMinimumTax) {
  const auto r = RunMember("smallbizmintax");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine127TaxableCapitalGains), 250'000'00);
  EXPECT_EQ(At(r, kLine254CapitalGainsDeduction), 250'000'00);
  EXPECT_EQ(At(r, kLine260TaxableIncome), 45'000'00);
  EXPECT_EQ(At(r, kLine420NetTax), 21'559'54);
  // Next year's record keeps the carry-forward under 2005 (section 187,
  // federal instance 15), and the history of kind 4 holds it too.
  const std::string stored = Stored(kFileHistory, 1);
  const auto item = [](uint16_t code, const std::string& text) {
    return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)} + text + '\0';
  };
  constexpr uint16_t kAmtCf = 14590;        // AMT-CF: the instance's jurisdiction
  constexpr uint16_t kAmountCfAmt = 14591;  // Amount-CF.amt: a balance and its year
  EXPECT_NE(stored.find(item(kAmtCf, "15") + item(kAmountCfAmt, "15841.90^ 2005")), std::string::npos);
  constexpr uint16_t kAmtHist = 14396;   // AMT-Hist: the kind of the history
  constexpr uint16_t kAmountAmt = 14453;  // Amount.amt: an amount and its year
  EXPECT_NE(stored.find(item(kAmtHist, "4") + item(kAmountAmt, "15841.90^ 2005")), std::string::npos);
}

// An Ontario employee earning 150,000.00 (CPP and EI at their maximum)
// with a T5 of United States dividends: 2,000.00 of income, 300.00 (15%)
// withheld.
//   line 121 = 2,000.00; line 150 = line 260 = 152,000.00;
//   tax = 24,753.00 + (152,000 - 115,739) x 29% = 24,753.00 + 10,515.69 =
//     35,268.69; line 429 = 35,268.69 - 1,690.46 = 33,578.23;
//   T2209: the limit is 2,000 / 152,000 x 33,578.23 = 441.81, so the
//     credit is the 300.00 paid: line 431 = 300.00, line 433 = 2,000.00,
//     line 405 = 300.00;
//   line 420 = 33,578.23 - 300.00 = 33,278.23.
TEST_F(CapGainsRunTest, UnitedStatesDividendsTakeTheForeignTaxCredit) {
  const auto r = RunMember("usdividends");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine121InterestIncome), 2'000'00);
  EXPECT_EQ(At(r, kLine260TaxableIncome), 152'000'00);
  EXPECT_EQ(At(r, kLine429BasicFederalTax), 33'578'23);
  EXPECT_EQ(At(r, kResNonBusTaxPaidLine431), 300'00);
  EXPECT_EQ(At(r, kResNonBusIncomeLine433), 2'000'00);
  EXPECT_EQ(At(r, kResForeignCreditLine405), 300'00);
  EXPECT_EQ(At(r, kLine420NetTax), 33'278'23);
}

// The same employee with a T5 slip reporting 1,000.00 of capital gains
// instead of a sale (tests/fixtures/slipgains).  By hand:
//   schedule line 174 = 1,000.00; line 127 = 1,000.00 x 1/2 = 500.00;
//   line 150 = 45,000.00 + 500.00 = 45,500.00 = line 260;
//   tax = 5,339.00 + (45,500 - 35,595) x 22% = 5,339.00 + 2,179.10 =
//     7,518.10; line 420 = 7,518.10 - 1,690.46 = 5,827.64.
TEST_F(CapGainsRunTest, CapitalGainsOfASlipReachLine127) {
  const auto results = RunMember("slipgains");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kLine127TaxableCapitalGains), 500'00);
  EXPECT_EQ(At(results, kLine150TotalIncome), 45'500'00);
  EXPECT_EQ(At(results, kLine420NetTax), 5'827'64);
}

}  // namespace
