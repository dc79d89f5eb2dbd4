// TP-1 line 290, the net capital losses of other years (page A40): the
// losses converted to today's inclusion rate, the part of the code-1
// losses that may reduce other income (at most $1,000.00 a year, the
// figure the year's parameters carry), the limit of the income base, and
// the sharing of line 290 among the periods with the balances carried
// forward at each period's own rate.
#include <cmath>
#include <limits>

#include "quebec/schedules/quelosses.h"
#include "tests/quebec/quecapgains_fixture.h"

namespace {

using QueLosses = QueCapGainsTest;

// A balance slot no call should write.
constexpr int64_t kUntouched = 123;

constexpr int kBalanceSlots[] = {kResQueNclBalanceCode1,   kResQueNclBalanceCodes2To4, kResQueNclLeftCodes5And6,
                                 kResQueNclLeftCodes7To16, kResQueNclBalanceCode17,    kResQueNetCapLossBalance};

TEST_F(QueLosses, LineAndBalances) {
  struct Case {
    const char* what;
    int64_t code1, codes2To4, codes5And6, codes7To16, code17, codes18To21;
    int64_t line139, line292, base483;
    int64_t line290;
    // Balances of code 1, 2-4, 5-6, 7-16, 17, 18-21 (kUntouched: not written).
    int64_t balances[6];
  };
  constexpr int64_t U = kUntouched;
  const Case cases[] = {
      {"no losses", 0, 0, 0, 0, 0, 0, 1'000'00, 0, 50'000'00, 0, {U, U, U, U, U, U}},
      // T = 3,000; N = min(1,000, 3,000, 1,000 - 0) = 1,000; P = 0 so V = 0.
      {"codes 2 to 4 against gains", 0, 3'000'00, 0, 0, 0, 0, 1'000'00, 0, 50'000'00, 1'000'00,
       {U, 2'000'00, U, U, U, U}},
      // The capital gains deduction of 400 leaves 600 of gains: N = 600.
      {"after the gains deduction", 0, 3'000'00, 0, 0, 0, 0, 1'000'00, 400'00, 50'000'00, 600'00,
       {U, 2'400'00, U, U, U, U}},
      // No gains: P = 5,000 - 0, U = 5,000, V = min(5,000, 5,000, 1,000).
      {"code 1 against other income", 5'000'00, 0, 0, 0, 0, 0, 0, 0, 50'000'00, 1'000'00,
       {4'000'00, U, U, U, U, U}},
      // The same within an income base of 600.
      {"income base limits", 5'000'00, 0, 0, 0, 0, 0, 0, 0, 600'00, 600'00, {4'400'00, U, U, U, U, U}},
      // Codes 5 and 6 at 3/4: A = 750; 500 taken; (750 - 500) x 4/3 = 333.33.
      {"codes 5 and 6 converted", 0, 0, 1'000'00, 0, 0, 0, 500'00, 0, 50'000'00, 500'00,
       {U, U, 333'33, U, U, U}},
      // Codes 7 to 16 at 2/3: B = 666.67; 500 taken; 166.67 x 1.5 = 250.005,
      // 250.01.
      {"codes 7 to 16 converted", 0, 0, 0, 1'000'00, 0, 0, 500'00, 0, 50'000'00, 500'00,
       {U, U, U, 250'01, U, U}},
      // Code 17 at r = 0.5: 1/(2r) = 1, so 1,000 applies in full; 400 taken,
      // 600 back x 2r = 1.
      {"code 17 at one half", 0, 0, 0, 0, 1'000'00, 0, 400'00, 0, 50'000'00, 400'00, {U, U, U, U, 600'00, U}},
      // T = 500 + 1,000 + 700 = 2,200; gains 1,000: N = 1,000; P = 500,
      // U = 1,200, V = 500; line 290 = 1,500, taken oldest first: code 1
      // (500), codes 2-4 (1,000), codes 18-21 nothing (700 left).
      {"oldest codes first", 500'00, 1'000'00, 0, 0, 0, 700'00, 1'000'00, 0, 50'000'00, 1'500'00,
       {0, 0, U, U, U, 700'00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    for (int slot : kBalanceSlots) R(slot) = kUntouched;
    R(kResQueNclBalanceA) = c.code1;
    R(kResQueNclBalanceB) = c.codes2To4;
    R(kResQueNclBalance23) = c.codes5And6;
    R(kResQueNclBalance34) = c.codes7To16;
    R(kResQueNclBalance2000) = c.code17;
    R(kResQueNclBalanceCurrent) = c.codes18To21;
    R(kQueLine139) = c.line139;
    R(kQueLine292) = c.line292;
    R(kResQueDeductionIncomeBase) = c.base483;
    outQueA40(0);
    EXPECT_EQ(R(kQueLine290), c.line290);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(R(kBalanceSlots[i]), c.balances[i]) << "balance " << i;
  }
}

// Earlier capital gains deductions reduce the code-1 part: H = 1,674 x 0.75
// (1,500) + 1,384 x 2/3 (1,000) + 606 x 1/(2r) (500) + 848 (1,000) + 157
// (500) = 4,500; P = 5,000 - 4,500 = 500 = V; line 290 = 500.
TEST_F(QueLosses, EarlierDeductionsReduceTheOtherIncomePart) {
  R(kResQueNclBalanceA) = 5'000'00;
  R(kResCapGainsDeductionEarlierPeriod1674) = 2'000'00;
  R(kResCapGainsDeductionEarlierPeriod1384) = 1'500'00;
  R(kResCapGainsDeductionEarlierPeriod606) = 500'00;
  R(kResCapGainsDeductionEarlierPeriod848) = 1'000'00;
  R(kResCapGainsDeductionEarlierPeriod) = 500'00;
  R(kResQueDeductionIncomeBase) = 50'000'00;
  outQueA40(0);
  EXPECT_EQ(R(kQueLine290), 500'00);
  EXPECT_EQ(R(kResQueNclBalanceCode1), 4'500'00);
}

// The Quebec amount the user chose replaces N, even above the gains; a
// status change whose return type is 1 applies all the losses (N = T)
// without the income base limit; the line's override applies last.
TEST_F(QueLosses, ChosenAmountStatusChangeAndOverride) {
  const auto losses = [] {
    R(kResQueNclBalanceB) = 3'000'00;
    R(kQueLine139) = 1'000'00;
    R(kResQueDeductionIncomeBase) = 2'000'00;
  };
  losses();
  R(kResQueLine253Entered) = 2'500'00;
  outQueA40(0);
  EXPECT_EQ(R(kQueLine290), 2'000'00);  // 2,500 within the base of 2,000
  EXPECT_EQ(R(kResQueNclBalanceCodes2To4), 1'000'00);

  Reset();
  losses();
  P().status = 2;
  P().StatusChangeReturnKind = 1;
  outQueA40(0);
  EXPECT_EQ(R(kQueLine290), 3'000'00);
  EXPECT_EQ(R(kResQueNclBalanceCodes2To4), 0);

  Reset(Override("100.00", -20290));
  losses();
  outQueA40(0);
  EXPECT_EQ(R(kQueLine290), 1'100'00);
  EXPECT_EQ(R(kResQueNclBalanceCodes2To4), 1'900'00);
  // Print and other modes share the stored line and never recompute it.
  R(kQueLine290) = 500'00;
  outQueA40(2);
  EXPECT_EQ(R(kQueLine290), 500'00);
  EXPECT_EQ(R(kResQueNclBalanceCodes2To4), 2'500'00);
}

// The year-2000 rate comes from the user's history: a rate of 0, negative,
// above 1 or not a number counts as one half (no division by zero, no
// NaN); a valid 0.75 converts the code-17 loss by 1/1.5 and back by 1.5.
TEST_F(QueLosses, Year2000RateOutsideItsRangeCountsAsOneHalf) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double rate;
    int64_t line290, balance17;
  } cases[] = {
      {0.0, 400'00, 600'00},  {-0.5, 400'00, 600'00}, {1.5, 400'00, 600'00},
      {nan, 400'00, 600'00},  {inf, 400'00, 600'00},
      // C = 1,000 / 1.5 = 666.67; 400 taken; 266.67 x 1.5 = 400.005, 400.01.
      {0.75, 400'00, 400'01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Reset();
    Year2000Rate() = c.rate;
    R(kResQueNclBalance2000) = 1'000'00;
    R(kResCapGainsDeductionEarlierPeriod606) = 1'000'00;  // F = 1,000 x 1/(2r)
    R(kQueLine139) = 400'00;
    R(kResQueDeductionIncomeBase) = 50'000'00;
    outQueA40(0);
    EXPECT_EQ(R(kQueLine290), c.line290);
    EXPECT_EQ(R(kResQueNclBalanceCode17), c.balance17);
  }
}

}  // namespace
