// Provincial tax (T1 line 428) of a single resident of Saskatchewan with
// employment income only, through the real engine.  The member of
// tests/fixtures/saskatchewan lives alone with a T4 whose CPP contributions
// and EI premiums are the 2005 maxima on 45,000.00: CPP (41,100.00 -
// 3,500.00) x 4.95% = 1,861.20, EI 39,000.00 x 1.95% = 760.50.  No
// deductions: taxable income is the income.
//
// By hand, from the 2005 figures (brackets 11% up to 36,770.00, 13% up to
// 105,056.00, with 4,045.00 of tax at 36,770.00; the basic personal amount
// 8,404.00 of the parameter set):
//   tax 4,045.00 + 13% x (45,000.00 - 36,770.00) (1,069.90) = 5,114.90;
//   credits (8,404.00 + 1,861.20 + 760.50) x 11% = 11,025.70 x 11% =
//   1,212.83; no capital gains, no other credit and no low-income
//   reduction in Saskatchewan: 5,114.90 - 1,212.83 = 3,902.07.
#include <gtest/gtest.h>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class SaskatchewanRunTest : public testmoderun::TestModeRun {};

TEST_F(SaskatchewanRunTest, SingleResidentWithEmploymentIncome) {
  WriteSetup();
  LoadMembers("saskatchewan", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.count(kLine260TaxableIncome) ? results.at(kLine260TaxableIncome) : 0, 45'000'00);
  EXPECT_EQ(results.count(kLine428ProvTerritorialTax) ? results.at(kLine428ProvTerritorialTax) : 0, 3'902'07);
}

}  // namespace
