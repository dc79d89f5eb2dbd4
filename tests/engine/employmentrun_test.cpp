// The employment expenses statement through the real engine.  Both members
// of tests/fixtures/employment are the Ontario employee of
// tests/fixtures/ontario member 2: a T4 of 45,000.00 with the 2005 maximum
// CPP contributions (1,861.20) and EI premiums (760.50), no other income or
// deduction.
//
// Member 1, general employee (kind 2): supplies of 500.00 and a work space
// in the home with 2,000.00 of utilities (1,200.00 + 800.00), 80 % of the
// home for personal use, and the GST rebate asked.  By hand, from the 2005
// rules:
//   work space: 2,000.00 - 80 % x 2,000.00 = 400.00, below the employment
//     income left after the other expenses (45,000.00 - 500.00);
//   T1 line 229 = 500.00 + 400.00 = 900.00;
//   taxable income 45,000.00 - 900.00 = 44,100.00; federal tax by the
//     2005 chart: 5,339.00 on the first 35,595.00 + 22 % x 8,505.00 =
//     1,871.10: 7,210.10; credits 15 % x (8,648.00 + 1,861.20 + 760.50) =
//     15 % x 11,269.70 = 1,690.46; T1 line 420 = 7,210.10 - 1,690.46 =
//     5,519.64;
//   GST rebate (Ontario is not an HST province) on the 900.00 of expenses
//     that bore the GST: 900.00 x 7 / 107 = 58.8785 -> T1 line 457 = 58.88.
//
// Member 2, commission employee (kind 1): commissions of 5,000.00 and
// 8,000.00 of expenses of a kind limited to the commissions: T1 line 229 =
// the smaller of 8,000.00 and 5,000.00 = 5,000.00; T1 line 102 = 5,000.00.
//
// Member 3, general employee with supplies of 100.00 who asks no rebate of
// them but adds 100.00 to the GST base of the rebate application (form
// 19000 line 6485); no union dues.  The override is applied once, after
// the employment expenses: T1 line 457 = 100.00 x 7 / 107 = 6.5421 -> 6.54.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class EmploymentRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(EmploymentRunTest, EmployeeWithSuppliesAndAWorkSpaceInTheHome) {
  WriteSetup();
  LoadMembers("employment", 3);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine229DeductionsTotal), 900'00);
  EXPECT_EQ(Line(r, kLine420NetTax), 5'519'64);
  EXPECT_EQ(Line(r, kLine457EmployeeGstHst), 58'88);
}

// Member 1's printed forms.  T777 (page S57): the supplies are category
// 32, no allowance reduces them (R2 = 1): 8811 = 500.00; the claim before
// the work space (811) 500.00, the work space (706) 400.00, the total (2812)
// 900.00.  The rebate application (page S70): the expenses that bore the
// GST are the supplies (worksheet line 5) and the work space (line 16):
// S = 500.00 + 400.00 = 900.00 (field 1), the base (6485) 900.00, the
// rebate 900.00 x 7 / 107 = 58.88 (field 4) and the total (field 13).
TEST_F(EmploymentRunTest, EmployeePrintsTheT777AndTheRebateApplication) {
  WriteSetup();
  LoadMembers("employment", 3);
  ASSERT_EQ(Run({"1"}), 0);
  const auto t777 = PageAmounts(1, "S57");
  for (const auto& [field, amount] : std::map<uint16_t, int64_t>{{8811, 500'00}, {811, 500'00}, {706, 400'00},
                                                                  {2812, 900'00}}) {
    ASSERT_TRUE(t777.count(field)) << field;
    EXPECT_EQ(t777.at(field), amount) << field;
  }
  const auto s70 = PageAmounts(1, "S70");
  for (const auto& [field, amount] :
       std::map<uint16_t, int64_t>{{1, 900'00}, {6485, 900'00}, {4, 58'88}, {13, 58'88}}) {
    ASSERT_TRUE(s70.count(field)) << field;
    EXPECT_EQ(s70.at(field), amount) << field;
  }
}

TEST_F(EmploymentRunTest, CommissionEmployeeSpendingMoreThanTheCommissions) {
  WriteSetup();
  LoadMembers("employment", 3);
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine229DeductionsTotal), 5'000'00);
  EXPECT_EQ(Line(r, kLine102CommissionsIncluded), 5'000'00);
}

TEST_F(EmploymentRunTest, RebateOverrideAppliedWithoutDues) {
  WriteSetup();
  LoadMembers("employment", 3);
  ASSERT_EQ(Run({"3"}), 0);
  const auto r = ResultsPage(3);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine229DeductionsTotal), 100'00);
  EXPECT_EQ(Line(r, kLine457EmployeeGstHst), 6'54);
}

}  // namespace
