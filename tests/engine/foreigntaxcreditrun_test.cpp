// Foreign tax credits through the real engine in test mode: an employee
// abroad all year who claims the overseas employment credit.  The lines
// are read from the stored results block.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ForeignCreditRunTest : public testmoderun::TestModeRun {
 protected:
  std::map<int, int64_t> Results(const char* folder) {
    WriteSetup();
    LoadMembers(folder, 1);
    EXPECT_EQ(Run({"1"}), 0);
    return ResultsPage(1);
  }
};

// An Ontario engineer, born 1975, single, sent to Kuwait by his Canadian
// employer from 1 January to 31 December 2005: a T4 of 100,000.00 with CPP
// and EI at their maxima, and the foreign employment entry that gives the
// T626 information (the income as information only, no foreign tax).  By
// hand, from the official 2005 figures:
//   line 101 = 100,000.00 = line 236 = line 260;
//   tax on 100,000.00 = 13,170.00 + (100,000 - 71,190) x 26% = 13,170.00 +
//     7,490.60 = 20,660.60;
//   line 350 = (8,648.00 + 1,861.20 + 760.50) x 15% = 1,690.455 -> 1,690.46;
//   T626: 365 days abroad, eligible income the lesser of 80,000.00 x 365 /
//     365 and 80% x 100,000.00 = 80,000.00; basic federal tax 20,660.60 -
//     1,690.46 = 18,970.14; credit = trunc(18,970.14 x 80,000 / 100,000) =
//     15,176.11 = line 426;
//   line 429 = 20,660.60 - (1,690.46 + 15,176.11) = 3,794.03.
TEST_F(ForeignCreditRunTest, EmployeeAbroadAllYearGetsTheOverseasCredit) {
  const auto r = Results("overseas");
  ASSERT_FALSE(r.empty());
  const auto at = [&r](int entry) { return r.count(entry) ? r.at(entry) : 0; };
  EXPECT_EQ(at(kLine101EmploymentIncome), 100'000'00);
  EXPECT_EQ(at(kLine236NetIncome), 100'000'00);
  EXPECT_EQ(at(kLine426OverseasEmploymentTax), 15'176'11);
  EXPECT_EQ(at(kLine429BasicFederalTax), 3'794'03);
}

}  // namespace
