// The Quebec child care credit rate: 0.75 up to the first family-income
// limit, one point less for each limit passed, 0.26 above the last; an
// income equal to a limit takes that limit's rate.
#include <gtest/gtest.h>

#include <string>

#include "calc/quechildcarerate.h"
#include "common/settings.h"
#include "tests/support/engine_harness.h"

namespace {

class QuebecChildCareRate : public ::testing::Test {
 protected:
  void SetUp() override { TaxYear = 2005; }
  void TearDown() override { TaxYear = 2005; }
};

TEST_F(QuebecChildCareRate, LimitsOfEachYearTakeTheirRate) {
  struct Case {
    int32_t year;
    int64_t income;  // cents
    double rate;
  } cases[] = {
      {2005, 0, 0.75},
      {2005, -1'00, 0.75},
      {2005, 29'115'00, 0.75},
      {2005, 29'115'01, 0.74},
      {2005, 50'668'00, 0.55},  // the twenty-first limit is 50,668
      {2005, 50'668'01, 0.54},
      {2005, 79'780'00, 0.28},
      {2005, 80'565'00, 0.27},  // the last limit as published
      {2005, 80'565'01, 0.26},
      {2005, int64_t{1} << 32, 0.26},
      {2004, 28'705'00, 0.75},
      {2004, 28'705'01, 0.74},
      {2004, 79'725'00, 0.27},
      {2004, 79'725'01, 0.26},
      {2006, 29'810'00, 0.75},
      {2006, 82'805'00, 0.27},
      {2006, 82'805'01, 0.26},
  };
  for (const Case& c : cases) {
    TaxYear = c.year;
    EXPECT_DOUBLE_EQ(GetQuebecChildCareRate(c.income), c.rate) << c.year << " " << c.income;
  }
}

TEST_F(QuebecChildCareRate, TheRateFallsOnePointPerLimitPassed) {
  // Walking the 2005 incomes from 0 to 90,000.00 by 5.00 the rate never
  // rises and drops by exactly one point at a time.
  double last = GetQuebecChildCareRate(0);
  int drops = 0;
  for (int64_t income = 0; income <= 90'000'00; income += 5'00) {
    const double rate = GetQuebecChildCareRate(income);
    ASSERT_LE(rate, last + 1e-12) << income;
    if (rate < last - 1e-12) {
      EXPECT_NEAR(last - rate, 0.01, 1e-9) << income;
      ++drops;
    }
    last = rate;
  }
  EXPECT_EQ(drops, 49);
}

TEST_F(QuebecChildCareRate, AnUnsupportedYearIsLoggedOncePerCallAndGivesZero) {
  testsupport::EventLogSandbox sandbox;
  TaxYear = 2007;
  EXPECT_EQ(GetQuebecChildCareRate(30'000'00), 0.0);
  EXPECT_EQ(GetQuebecChildCareRate(-5'00), 0.0);
  const auto lines = sandbox.Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines)
    EXPECT_NE(line.find("Unsupported taxyear in GetQuebecChildCareRate"), std::string::npos);
}

}  // namespace
