// Capital property sold through the real engine: a test-mode run computes
// the return of an Ontario employee who sells shares at a gain, and of one
// who sells a house designated as principal residence for part of the
// years it was owned.  The results are read from the stored print queue.
#include <gtest/gtest.h>

#include <map>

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
  static int64_t At(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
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
  const auto results = RunMember("cgashares");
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
  const auto results = RunMember("cgaresidence");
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

}  // namespace
