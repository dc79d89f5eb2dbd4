// The Quebec cumulative net investment loss at the end of the year (result
// 1107): the loss carried in ("CNIL-Quebec"), plus the investment expenses
// of the year, less the investment income of the year.
#include "quebec/schedules/quecnil.h"
#include "tests/quebec/quecapgains_fixture.h"

namespace {

using QueCnil = QueCapGainsTest;

// Identification amounts: the Quebec values of "Oth-Prop-Exp" and
// "Oth-Prop-Inc", and "CNIL-Quebec".
constexpr int kOtherExpensesQuebec = 48;
constexpr int kOtherIncomeQuebec = 50;
constexpr int kCarriedIn = 65;

TEST_F(QueCnil, LossAtTheEndOfTheYear) {
  struct Case {
    const char* what;
    void (*give)();
    int64_t cnil;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0},
      // 5,000 carried in, 7,000 of interest: 5,000 - 7,000.
      {"carried in less income",
       [] {
         InputAmounts(P())[kCarriedIn] = 5'000'00;
         R(kQueLine130InterestIncome) = 7'000'00;
       },
       -2'000'00},
      // A rental loss counts in the expenses only, a rental profit in the
      // income only.
      {"rental loss", [] { R(kQueLine136) = -2'000'00; }, 2'000'00},
      {"rental profit", [] { R(kQueLine136) = 2'000'00; }, -2'000'00},
      // Taxable capital gains count as income: line 139 without a gains
      // deduction, less the gains of non-qualifying slips at 0.5 (600 +
      // 400 = 1,000, 500): 5,000 - 500.
      {"gains without a deduction",
       [] {
         R(kQueLine139) = 5'000'00;
         P().QueCapGainIn.slipD = 600'00;
         P().QueCapGainIn.slipE = 400'00;
       },
       -4'500'00},
      // With a gains deduction (line 292 above 0), result 1228 in place of
      // line 139: 1,000 - 500.
      {"gains with a deduction",
       [] {
         R(kQueLine139) = 5'000'00;
         R(kQueLine292) = 1'00;
         R(kResW1CapGainsDeduction) = 1'000'00;
         P().QueCapGainIn.slipD = 600'00;
         P().QueCapGainIn.slipE = 400'00;
       },
       -500'00},
      // Expenses: resource deductions 1,000 / 2 = 500, a form 32000 line 29
      // loss of 800, line 231 300, other expenses 200, losses of other years
      // min(line 290 900, result 1228 400) = 400: E = 2,200; less line 260
      // (100) and the adjustment (91: 50): E2 = 2,050; plus line 252 (250):
      // X1 = 2,300.
      {"expenses",
       [] {
         R(kQueLine241ResourceDeductions) = 1'000'00;
         R(kQueForm32000Line29LimitedPartnershipIncome) = -800'00;
         R(kQueLine231) = 300'00;
         InputAmounts(P())[kOtherExpensesQuebec] = 200'00;
         R(kQueLine290) = 900'00;
         R(kResW1CapGainsDeduction) = 400'00;
         R(kQueLine260) = 100'00;
         R(kQueForm34000Line64InvestExpenseAdjustment) = 50'00;
         R(kQueLine252) = 250'00;
       },
       2'300'00},
      // Expenses below the adjustment are floored at 0 (E2 = 0), line 252
      // still counts: 400.
      {"adjustment above the expenses",
       [] {
         R(kQueLine231) = 100'00;
         R(kQueLine260) = 300'00;
         R(kQueLine252) = 400'00;
       },
       400'00},
      // Income: dividends 1,000, other income 200, slips 300, a form 32000
      // line 29 profit of 400, half of 1,001 of resource inclusions
      // (500.50): 2,400.50.
      {"income",
       [] {
         R(kQueLine128TaxableDividends) = 1'000'00;
         InputAmounts(P())[kOtherIncomeQuebec] = 200'00;
         R(kResSlipCapGainAmount) = 300'00;
         R(kQueForm32000Line29LimitedPartnershipIncome) = 400'00;
         R(kResQueResourceIncomeInclusions) = 1'001'00;
       },
       -2'400'50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32_t flags : {0u, 2u}) {
      Reset();
      c.give();
      outQueA35(flags);
      EXPECT_EQ(R(kResQueCumulativeNetInvestLoss), c.cnil);
    }
  }
}

}  // namespace
