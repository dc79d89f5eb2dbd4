// Ontario tax (T1 line 428) of single Ontario residents with employment
// income only, through the real engine.  Each member of
// tests/fixtures/ontario is one person living alone, with a T4 whose CPP
// contributions and EI premiums are the full amounts due on the income
// (20,000.00: 816.75 and 390.00; 45,000.00 and above: the 2005 maxima
// 1,861.20 and 760.50).  No deductions: taxable income is the income.
//
// By hand, from the 2005 Ontario figures: tax 6.05% up to 34,010.00
// (2,058.00 on it), 9.15% up to 68,020.00 (5,170.00 on it), 11.16% above;
// non-refundable credits at 6.05% on the basic personal amount 8,196.00
// (the figure of the parameter set) plus the CPP and EI amounts; surtax 20%
// above 3,929.00 plus 36% above 4,957.00; reduction twice 190.00 less the
// tax; the 2005 health premium.
//   20,000.00: tax 1,210.00; credits (8,196.00 + 816.75 + 390.00) x 6.05% =
//     568.87; 641.13; no surtax; reduction 380.00 - 641.13 < 0; premium 0:
//     641.13.
//   45,000.00: tax 2,058.00 + 10,990.00 x 9.15% = 3,063.59; credits
//     (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47; 2,409.12; no surtax
//     or reduction; premium 450.00: 2,859.12.
//   90,000.00: tax 5,170.00 + 21,980.00 x 11.16% = 7,622.97; less 654.47 =
//     6,968.50; surtax 20% x 3,039.50 = 607.90 + 36% x 2,011.50 = 724.14;
//     8,300.54; premium 750.00: 9,050.54.
//   150,000.00: tax 5,170.00 + 81,980.00 x 11.16% = 14,318.97; less 654.47
//     = 13,664.50; surtax 20% x 9,735.50 = 1,947.10 + 36% x 8,707.50 =
//     3,134.70; 18,746.30; premium 750.00: 19,496.30.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class OntarioRunTest : public testmoderun::TestModeRun {};

TEST_F(OntarioRunTest, SingleResidentsWithEmploymentIncome) {
  WriteSetup();
  LoadMembers("ontario", 4);
  struct Case {
    const char* member;
    int64_t line428;
  };
  const Case cases[] = {{"1", 641'13}, {"2", 2'859'12}, {"3", 9'050'54}, {"4", 19'496'30}};
  for (const Case& c : cases) {
    ASSERT_EQ(Run({c.member}), 0) << c.member;
    const auto results = ResultsPage(static_cast<uint32_t>(std::stoi(c.member)));
    ASSERT_FALSE(results.empty()) << c.member;
    EXPECT_EQ(results.count(kLine428ProvTerritorialTax) ? results.at(kLine428ProvTerritorialTax) : 0, c.line428)
        << "member " << c.member;
  }
}

}  // namespace
