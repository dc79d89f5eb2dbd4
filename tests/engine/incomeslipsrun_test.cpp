// Income slips through the real engine: a test-mode run computes the
// returns of a Quebec resident of 66 with one slip of each kind that feeds
// the income lines (T4A(OAS), T4A(P), T4A, T4RSP, T4RIF, T3, T5 and T4E),
// each with the same federal and Quebec amount.  The lines are read from
// the results page of the stored print queue and checked against a hand
// computation from the official 2005 rules.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class IncomeSlipsRunTest : public testmoderun::TestModeRun {};

// Lise Gagnon, single, born 15 April 1939 (66 at the end of 2005), of
// Quebec City.  Her slips:
//   T4A(OAS): net old age security pension 5,500.00;
//   T4A(P): retirement benefits 6,000.00;
//   T4A: a pension (box 16) of 10,000.00 and other income (box 28) of 777.00;
//   T4RSP: a withdrawal (box 22) of 10,000.00;
//   T4RIF: a taxable amount (box 16) of 3,000.00 (pension income at 65);
//   T3: other income of 400.00;
//   T5: interest of 800.00;
//   T4E: regular benefits of 2,000.00 (nothing repaid below 48,750.00).
// By hand, federal:
//   line 113 = 5,500.00; line 114 = 6,000.00;
//   line 115 = 10,000.00 + 3,000.00 = 13,000.00; line 119 = 2,000.00;
//   line 121 = 800.00; line 129 = 10,000.00; line 130 = 777.00 + 400.00 =
//   1,177.00;
//   line 150 = 5,500 + 6,000 + 13,000 + 2,000 + 800 + 10,000 + 1,177 =
//   38,477.00; no deductions, and no repayment (net income below 48,750.00
//   for EI and 60,806.00 for old age security): line 236 = line 260 =
//   38,477.00;
//   line 314 = the lesser of the 13,000.00 of eligible pension income and
//   1,000.00 = 1,000.00;
//   line 301 = 3,979.00 - 15% x (38,477.00 - 29,619.00) = 3,979.00 -
//   1,328.70 = 2,650.30.
// By hand, Quebec: line 111 (EI) = 2,000.00; line 114 (old age security) =
// 5,500.00; line 119 (QPP and CPP) = 6,000.00; line 122 (pensions) =
// 10,000.00 + 3,000.00 = 13,000.00; line 130 = 800.00; line 154 (other
// income) = 777.00 + 10,000.00 + 400.00 = 11,177.00; line 199 = 2,000 +
// 5,500 + 6,000 + 13,000 + 800 + 11,177 = 38,477.00.
TEST_F(IncomeSlipsRunTest, EverySlipReachesItsIncomeLines) {
  WriteSetup();
  LoadMembers("incomeslips", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::map<int, int64_t> r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  const struct {
    int entry;
    int64_t amount;
  } expected[] = {
      {kLine113OldAgeSecurity, 5'500'00},    {kLine114CppQppBenefits, 6'000'00},
      {kLine115OtherPensions, 13'000'00},    {kLine119, 2'000'00},
      {kLine121InterestIncome, 800'00},      {kLine129RrspIncome, 10'000'00},
      {kLine130OtherIncome, 1'177'00},       {kLine150TotalIncome, 38'477'00},
      {kLine236NetIncome, 38'477'00},        {kLine260TaxableIncome, 38'477'00},
      {kLine314PensionIncome, 1'000'00},     {kLine301Age, 2'650'30},
      {kQueLine122, 13'000'00},              {kQueLine130InterestIncome, 800'00},
      {kQueLine154OtherIncome, 11'177'00},   {kQueLine199TotalIncome, 38'477'00},
  };
  for (const auto& e : expected) {
    const auto it = r.find(e.entry);
    EXPECT_EQ(it == r.end() ? 0 : it->second, e.amount) << "entry " << e.entry;
  }
}

}  // namespace
