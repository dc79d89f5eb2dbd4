// Manitoba and British Columbia tax (T1 line 428) of single residents with
// employment income only, through the real engine.  Each member of
// tests/fixtures/manitobabc is one person living alone, with a T4 whose CPP
// contributions and EI premiums are the full amounts due on the income
// (20,000.00: 816.75 and 390.00; 45,000.00: the 2005 maxima 1,861.20 and
// 760.50).  No deductions: taxable income and net income are the income.
//
// By hand, from the 2005 figures:
//   1. Manitoba, 45,000.00: 10.9% up to 30,544.00, 14% up to 65,000.00.
//      Tax 3,329.00 (the base tax of the parameter set, in whole dollars;
//      10.9% of 30,544.00 is 3,329.30) + 14% x 14,456.00 = 2,023.84:
//      5,352.84.  Credits at 10.9% on the basic personal amount 7,634.00
//      (the parameter set's 2005 figure; the official one is 7,734.00) plus
//      the CPP and EI amounts: (7,634.00 + 1,861.20 + 760.50) x 10.9% =
//      1,117.87.  Family tax reduction 225.00 less 1% of 45,000.00 = 0.
//      4,234.97.
//   2. British Columbia, 45,000.00: 6.05% up to 33,061.00, 9.15% up to
//      66,123.00.  Tax 2,000.00 (the parameter set's base tax; 6.05% of
//      33,061.00 is 2,000.19) + 9.15% x 11,939.00 = 1,092.42: 3,092.42.
//      Credits (8,676.00 + 1,861.20 + 760.50) x 6.05% = 683.51: 2,408.91.
//      Net income 26,000.00 or more: no tax reduction.
//   3. British Columbia, 20,000.00: tax 20,000.00 x 6.05% = 1,210.00;
//      credits (8,676.00 + 816.75 + 390.00) x 6.05% = 597.91: 612.09; tax
//      reduction 360.00 - 3.6% x (20,000.00 - 16,000.00) = 216.00: 396.09.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ManitobaBcRunTest : public testmoderun::TestModeRun {};

TEST_F(ManitobaBcRunTest, SingleResidentsWithEmploymentIncome) {
  WriteSetup();
  LoadMembers("manitobabc", 3);
  struct Case {
    const char* member;
    int64_t line428;
  };
  const Case cases[] = {{"1", 4'234'97}, {"2", 2'408'91}, {"3", 396'09}};
  for (const Case& c : cases) {
    ASSERT_EQ(Run({c.member}), 0) << c.member;
    const auto results = ResultsPage(static_cast<uint32_t>(std::stoi(c.member)));
    ASSERT_FALSE(results.empty()) << c.member;
    EXPECT_EQ(results.count(kLine428ProvTerritorialTax) ? results.at(kLine428ProvTerritorialTax) : 0, c.line428)
        << "member " << c.member;
  }
}

}  // namespace
