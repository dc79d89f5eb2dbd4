// Provincial tax (T1 line 428) of single residents of Nova Scotia, New
// Brunswick, Prince Edward Island and Newfoundland and Labrador with
// employment income only,
// through the real engine.  Each member of tests/fixtures/atlantic is one
// person living alone with a T4 whose CPP contributions and EI premiums are
// the 2005 maxima (1,861.20 and 760.50).  No deductions: taxable income is
// the income.  Credits are the lowest rate on the basic personal amount
// plus the CPP and EI amounts.
//
// By hand, from the 2005 figures:
//   New Brunswick, 45,000.00: tax 3,168.00 + 14.82% x 12,270.00 (1,818.41)
//     = 4,986.41; credits (7,888.00 + 1,861.20 + 760.50) x 9.68% =
//     1,017.34; 3,969.07; no surtax; the reduction 468.00 less 5% x
//     (45,000.00 - 12,713.00) is nil: 3,969.07.
//   Prince Edward Island, 45,000.00: tax 3,014.00 + 13.8% x 14,246.00
//     (1,965.95) = 4,979.95; credits (7,412.00 + 1,861.20 + 760.50) x 9.8%
//     = 983.30; 3,996.65, below the 5,200.00 of the surtax; reduction nil:
//     3,996.65.
//   Prince Edward Island, 90,000.00: tax 7,258.00 + 16.7% x 28,491.00
//     (4,758.00) = 12,016.00; less 983.30 = 11,032.70; surtax 10% x
//     5,832.70 = 583.27: 11,615.97.
//   Newfoundland and Labrador, 45,000.00: tax 3,128.00 + 16.16% x 15,410.00
//     (2,490.26) = 5,618.26; credits (7,410.00 + 1,861.20 + 760.50) x
//     10.57% = 1,060.35; 4,557.91, below the 7,032.00 of the surtax;
//     reduction nil: 4,557.91.
//   Newfoundland and Labrador, 90,000.00: tax 7,909.00 + 18.02% x
//     30,820.00 (5,553.76) = 13,462.76; less 1,060.35 = 12,402.41; surtax
//     9% x 5,370.41 = 483.34: 12,885.75.
//   Nova Scotia, 45,000.00: tax 2,601.00 + 14.95% x 15,410.00 (2,303.80) =
//     4,904.80; credits (7,231.00 + 1,861.20 + 760.50) x 8.79% = 866.05;
//     4,038.75, below the 10,000.00 of the surtax; reduction nil: 4,038.75.
//   Nova Scotia, 90,000.00: tax 7,025.00 + 16.67% x 30,820.00 (5,137.69) =
//     12,162.69; less 866.05 = 11,296.64; surtax 10% x 1,296.64 = 129.66:
//     11,426.30.
#include <gtest/gtest.h>

#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class AtlanticRunTest : public testmoderun::TestModeRun {};

TEST_F(AtlanticRunTest, SingleResidentsWithEmploymentIncome) {
  WriteSetup();
  LoadMembers("atlantic", 7);
  struct Case {
    const char* member;
    const char* who;
    int64_t line428;
  };
  const Case cases[] = {
      {"1", "New Brunswick, 45,000.00", 3'969'07},
      {"2", "Prince Edward Island, 45,000.00", 3'996'65},
      {"3", "Prince Edward Island, 90,000.00", 11'615'97},
      {"4", "Newfoundland and Labrador, 45,000.00", 4'557'91},
      {"5", "Newfoundland and Labrador, 90,000.00", 12'885'75},
      {"6", "Nova Scotia, 45,000.00", 4'038'75},
      {"7", "Nova Scotia, 90,000.00", 11'426'30},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run({c.member}), 0) << c.who;
    const auto results = ResultsPage(static_cast<uint32_t>(std::stoi(c.member)));
    ASSERT_FALSE(results.empty()) << c.who;
    EXPECT_EQ(results.count(kLine428ProvTerritorialTax) ? results.at(kLine428ProvTerritorialTax) : 0, c.line428)
        << c.who;
  }
}

}  // namespace
