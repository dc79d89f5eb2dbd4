// Alberta and territorial tax (T1 line 428) of single residents with
// employment income only, through the real engine.  Each member of
// tests/fixtures/abterr is one person living alone with a T4 whose CPP
// contributions and EI premiums are the 2005 maxima (1,861.20 and 760.50);
// no deductions, so taxable and net income are the income.  The
// non-refundable credits of each jurisdiction are its basic personal
// amount (the figures of the parameter set: Alberta 14,523.00, Yukon
// 8,148.00, Northwest Territories 11,609.00, Nunavut 10,674.00) plus the CPP
// and EI amounts, at its lowest rate.  By hand:
//   1 Alberta, 45,000.00: 10% flat = 4,500.00; credits (14,523.00 + 1,861.20
//     + 760.50) x 10% = 1,714.47; 2,785.53.
//   2 Yukon, 45,000.00: 2,506.00 on 35,595.00 + 9,405.00 x 9.68% = 910.40:
//     3,416.40; credits (8,148.00 + 1,861.20 + 760.50) x 7.04% = 758.19;
//     2,658.21; no surtax (below 6,000.00), no low-income reduction (net
//     income above 25,000.00).
//   3 Yukon, 90,000.00: 5,951.00 on 71,190.00 + 18,810.00 x 11.44% =
//     2,151.86: 8,102.86; less 758.19 = 7,344.67; surtax 5% x 1,344.67 =
//     67.23; 7,411.90.
//   4 Northwest Territories, 45,000.00 (2005: 5.9% to 33,811.00, 8.6% to
//     67,622.00): 1,995.00 + 11,189.00 x 8.6% = 962.25: 2,957.25; credits
//     (11,609.00 + 1,861.20 + 760.50) x 5.9% = 839.61; 2,117.64.
//   5 Nunavut, 45,000.00 (4% to 35,595.00, 7% to 71,190.00): 1,424.00 +
//     9,405.00 x 7% = 658.35: 2,082.35; credits (10,674.00 + 1,861.20 +
//     760.50) x 4% = 531.83; 1,550.52.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class AlbertaTerritoriesRunTest : public testmoderun::TestModeRun {};

TEST_F(AlbertaTerritoriesRunTest, SingleResidentsWithEmploymentIncome) {
  WriteSetup();
  LoadMembers("abterr", 5);
  struct Case {
    const char* member;
    const char* who;
    int64_t line428;
  };
  const Case cases[] = {{"1", "Alberta 45,000", 2'785'53},
                        {"2", "Yukon 45,000", 2'658'21},
                        {"3", "Yukon 90,000", 7'411'90},
                        {"4", "Northwest Territories 45,000", 2'117'64},
                        {"5", "Nunavut 45,000", 1'550'52}};
  for (const Case& c : cases) {
    ASSERT_EQ(Run({c.member}), 0) << c.who;
    const auto results = ResultsPage(static_cast<uint32_t>(std::stoi(c.member)));
    ASSERT_FALSE(results.empty()) << c.who;
    EXPECT_EQ(results.count(kLine428ProvTerritorialTax) ? results.at(kLine428ProvTerritorialTax) : 0, c.line428)
        << c.who;
  }
}

}  // namespace
