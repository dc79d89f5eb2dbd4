// The federal minimum tax through the real engine: a test-mode run of an
// employee whose resource deductions wipe out the taxable income, read back
// from the federal transmission, the stored results and pages S13 and S14.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class MinTaxRunTest : public testmoderun::TestModeRun {};

// An Ontario employee, born 1961, single: one T4 of 150,000.00 with CPP at
// its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20, EI at its maximum
// 39,000.00 x 1.95% = 760.50, 40,000.00 of tax deducted, and a pool of
// exploration expenses of 150,000.00 deducted in full (line 224).  By hand,
// from the official 2005 figures:
//   line 260 = 150,000.00 - 150,000.00 = 0: no regular federal tax, line
//     429 = 0;
//   line 350 = (8,648.00 + 1,861.20 + 760.50) x 15% = 1,690.455, 1,690.46;
//   minimum tax: the resource deductions are added back, adjusted taxable
//     income 150,000.00; less the 40,000.00 exemption, 110,000.00 x 15% =
//     16,500.00; less the basic minimum tax credit 1,690.46 (line 350, no
//     transferred amounts) = 14,809.54, the minimum amount;
//   regular tax 0, so 14,809.54 of minimum tax is payable: line 417 =
//     14,809.54 (the federal tax of the minimum tax worksheet), line 420 =
//     14,809.54;
//   carry-forward earned = 14,809.54 - basic federal tax 0 = 14,809.54.
TEST_F(MinTaxRunTest, ResourceDeductionsBringMinimumTax) {
  WriteSetup();
  LoadMembers("mintax", 1);
  ASSERT_EQ(Run({"1"}), 0);
  testmoderun::ExpectLines(TransmittedLines(1, false),
                           {{"224", "150000"}, {"260", ""}, {"350", "1690"}, {"417", "1480954"}},
                           "the employee");
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine429BasicFederalTax), 0);
  EXPECT_EQ(at(kResMinTaxMinimumAmount), 14'809'54);
  EXPECT_EQ(at(kResMinTaxAdditional), 14'809'54);
  EXPECT_EQ(at(kResMinTaxFederalTax), 14'809'54);
  EXPECT_EQ(at(kResMinTaxCarryForwardEarned), 14'809'54);
  EXPECT_EQ(at(kLine420NetTax), 14'809'54);

  auto s14 = PageAmounts(1, "S14");
  EXPECT_EQ(s14[48], 150'000'00);
  EXPECT_EQ(s14[50], 110'000'00);
  EXPECT_EQ(s14[53], 16'500'00);
  EXPECT_EQ(s14[59], 14'809'54);
}

}  // namespace
