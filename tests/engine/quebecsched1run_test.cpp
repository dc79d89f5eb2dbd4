// A Quebec resident through the real engine with a residence-period
// deduction: the employee of 48,000.00 of tests/fixtures/quebecalone
// (member 2: QPP 1,861.20, EI 760.50, federal tax withheld 5,500.00), who
// lived in zone A (Schefferville) all year and claims the additional days
// for the whole year as well.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecSched1Run : public testmoderun::TestModeRun {};

// The deduction, from the 2005 figures: 7.50 a day in zone A and 7.50 a
// day of additional days, 365 days of each: 2,737.50 + 2,737.50 =
// 5,475.00, below 20% of the net income before it (48,000.00 x 20% =
// 9,600.00) in both returns.
//   TP-1 line 236 = 5,475.00; lines 275 and 299 = 48,000.00 - 5,475.00 =
//   42,525.00; line 401 = 4,484.80 + (42,525.00 - 28,030.00) x 20% =
//   4,484.80 + 2,899.00 = 7,383.80; line 361: 1,130.00 - 15% x (42,525.00 -
//   28,030.00) < 0, so 0; line 399 = 20% x (2,965.00 + 6,365.00) = 1,866.00;
//   line 413 = 7,383.80 - 1,866.00 = 5,517.80.
//   T1 line 255 = 5,475.00; line 260 = 42,525.00; tax 5,339.00 + (42,525.00
//   - 35,595.00) x 22% = 5,339.00 + 1,524.60 = 6,863.60; line 350 =
//   15% x 11,269.70 = 1,690.46; line 406 = 5,173.14; line 440 = 16.5% x
//   5,173.14 = 853.5681, 853.57; refund 5,500.00 + 853.57 - 5,173.14 =
//   1,180.43.
TEST_F(QuebecSched1Run, ZoneAResidentAllYear) {
  WriteSetup();
  LoadMembers("quesched1north", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(At(results, kQueLine236ResidencePeriodDeduction), 5'475'00);
  EXPECT_EQ(At(results, kQueLine275NetIncome), 42'525'00);
  EXPECT_EQ(At(results, kQueLine299TaxableIncome), 42'525'00);
  EXPECT_EQ(At(results, kQueLine401TaxTaxableIncome), 7'383'80);
  EXPECT_EQ(At(results, kQueLine399CreditsAmount), 1'866'00);
  EXPECT_EQ(At(results, kQueLine413), 5'517'80);
  EXPECT_EQ(At(results, kLine255NorthernResidentsDeductions), 5'475'00);
  EXPECT_EQ(At(results, kLine260TaxableIncome), 42'525'00);
  EXPECT_EQ(At(results, kLine484Refund), 1'180'43);
  const std::map<std::string, std::string> lines = {
      {"255", "5475"}, {"260", "42525"}, {"406", "517314"}, {"440", "85357"}, {"484", "1180"}};
  testmoderun::ExpectLines(TransmittedLines(1, false), lines, "zone A resident");
  // The printed pages: A56 and S63 with the zone A total and the deduction.
  for (const char* page : {"A56", "S63"}) {
    SCOPED_TRACE(page);
    const auto amounts = PageAmounts(1, page);
    EXPECT_EQ(amounts.count(14) ? amounts.at(14) : 0, 5'475'00);
    EXPECT_EQ(amounts.count(54) ? amounts.at(54) : 0, 5'475'00);
  }
}

}  // namespace
