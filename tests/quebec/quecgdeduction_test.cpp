// TP-1 line 292, the Quebec capital gains deduction (pages A21 and A33):
// the least of the annual gains limit, the cumulative gains limit, the
// lifetime limit left ($500,000.00 at the inclusion rate of one half, less
// the deductions of earlier years at today's rate), the user's amount and
// the income base; the lifetime limit left after the year and the shares
// of the deduction by kind of property.
#include <cmath>

#include "common/money.h"
#include "quebec/schedules/quecgdeduction.h"
#include "tests/quebec/quecapgains_fixture.h"

namespace {

class QueCgDeduction : public QueCapGainsTest {
 protected:
  // Taxable gains of `taxable` that all qualify: line 84 at twice the
  // amount, result 449 (line 96 x 0.5) the amount.
  static void Gains(int64_t taxable, int64_t base483) {
    Line27000(84) = 2 * taxable;
    R(kQueForm27000Line98) = taxable;
    R(kResQueDeductionIncomeBase) = base483;
  }
};

// Eligible gains of 10,000 taxable, no losses, no limit reached, an income
// base of 50,000: D = 10,000; the base becomes 40,000; the lifetime limit
// left is 500,000 x 0.5 = 250,000 (d1 to d5 are 0).
TEST_F(QueCgDeduction, DeductionWithinTheLimits) {
  Gains(10'000'00, 50'000'00);
  outQueA21A33(0);
  EXPECT_EQ(R(kQueLine292), 10'000'00);
  EXPECT_EQ(R(kResQueDeductionIncomeBase), 40'000'00);
  EXPECT_EQ(R(kResXEligibleGainsCapGains), 10'000'00);
  EXPECT_EQ(R(kResW1CapGainsDeduction), 0);
  EXPECT_EQ(R(kResW4AnnualGainsLimit), 10'000'00);
  EXPECT_EQ(R(kResW5CumulativeGainsLimit), 10'000'00);
  EXPECT_EQ(R(kResRemainingLifetimeLimit), 250'000'00);
  // Print mode stores nothing but result 1836 and the shares.
  R(kResQueDeductionIncomeBase) = 50'000'00;
  R(kQueLine292) = 0;
  outQueA21A33(2);
  EXPECT_EQ(R(kQueLine292), 0);
  EXPECT_EQ(R(kResQueDeductionIncomeBase), 50'000'00);
}

TEST_F(QueCgDeduction, LimitsOfTheDeduction) {
  struct Case {
    const char* what;
    int64_t taxable, base483, claim804, line290, cnil1107, line234, deduction;
  };
  const Case cases[] = {
      {"no gains", 0, 50'000'00, kNotComputed, 0, 0, 0, 0},
      {"income base", 10'000'00, 4'000'00, kNotComputed, 0, 0, 0, 4'000'00},
      {"the user's amount", 10'000'00, 50'000'00, 3'000'00, 0, 0, 0, 3'000'00},
      // Losses of other years: Y = 2,500, W1 = 0, W3 = 2,500, W4 = 7,500.
      {"losses of other years", 10'000'00, 50'000'00, kNotComputed, 2'500'00, 0, 0, 7'500'00},
      // Line 234 adds to W3: W4 = 10,000 - 1,000.
      {"line 234", 10'000'00, 50'000'00, kNotComputed, 0, 0, 1'000'00, 9'000'00},
      // The cumulative net investment loss: W5 = 10,000 - 4,000.
      {"investment loss", 10'000'00, 50'000'00, kNotComputed, 0, 4'000'00, 0, 6'000'00},
      // Within five cents of 75,000.00 (strictly): exactly 75,000.00.
      {"7,499,995 stays", 100'000'00, 200'000'00, 7'499'995, 0, 0, 0, 7'499'995},
      {"7,499,996 snaps", 100'000'00, 200'000'00, 7'499'996, 0, 0, 0, 75'000'00},
      {"7,500,003 snaps", 100'000'00, 200'000'00, 7'500'003, 0, 0, 0, 75'000'00},
      {"7,500,005 stays", 100'000'00, 200'000'00, 7'500'005, 0, 0, 0, 7'500'005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Gains(c.taxable, c.base483);
    R(kResCgClaimOther) = c.claim804;
    R(kQueLine290) = c.line290;
    R(kResQueCumulativeNetInvestLoss) = c.cnil1107;
    R(kQueLine234) = c.line234;
    outQueA21A33(0);
    EXPECT_EQ(R(kQueLine292), c.deduction);
    EXPECT_EQ(R(kResQueDeductionIncomeBase), c.base483 - c.deduction);
  }
}

// Gains of slips that do not qualify (d + e = 1,000, taxable 500) leave
// C = 4,500 of result 449 = 5,000; line 86 (800, already at its full
// value) counts in both A and C2: A = 4,000 x 0.5 + 800 = 2,800; C2 =
// 5,300; X = 2,800; W1 = 2,500.
TEST_F(QueCgDeduction, GainsThatDoNotQualify) {
  Line27000(84) = 4'000'00;
  Line27000(86) = 800'00;
  R(kQueForm27000Line98) = 5'000'00;
  P().QueCapGainIn.slipD = 600'00;
  P().QueCapGainIn.slipE = 400'00;
  R(kResQueDeductionIncomeBase) = 50'000'00;
  outQueA21A33(0);
  EXPECT_EQ(R(kResXEligibleGainsCapGains), 2'800'00);
  EXPECT_EQ(R(kResW1CapGainsDeduction), 2'500'00);
  EXPECT_EQ(R(kQueLine292), 2'800'00);
}

// Bankruptcy kind 3 or a non-resident kind: no deduction, though an
// override of line 292 still applies.
TEST_F(QueCgDeduction, NoDeductionForBankruptcyKind3OrANonResident) {
  for (int who = 0; who < 2; ++who) {
    for (bool overridden : {false, true}) {
      Reset(overridden ? Override("500.00", 20292) : "");
      Gains(10'000'00, 50'000'00);
      if (who == 0) P().IdNumbers[kIdValueBankruptcy] = 3;
      else P().ResidencyFlags = 0x01;
      outQueA21A33(0);
      EXPECT_EQ(R(kQueLine292), overridden ? 500'00 : 0) << who;
    }
  }
}

// Deductions of earlier years at today's rate R = 0.5: d1 = 848 (2,000) x
// 0.5/0.5 = 2,000; d2 = (1,674 - 398 = 3,000 - 1,000) x 0.5/(2/3) =
// 1,500; d3 = 1,384 (1,500) x 0.5/0.75 = 1,000; d4 = 606 (1,000) x 0.5/r;
// d5 = (3,000 - 2,000) x 0.5/0.75 = 666.67; G = 157 (500).
//   r = 0.5 (and any r outside (0, 1]): d4 = 1,000; S = 2,000 + 1,500 +
//   1,000 + 1,000 + 666.67 + 500 = 6,666.67; U = 250,000 - 6,666.67 =
//   243,333.33.
//   r = 0.75: d4 = 666.67; S = 6,333.34; U = 243,666.66.
// The lifetime limit left after the year takes line 292 as the previous
// call stored it (1,000): S3 = 2,000 x 0.75 (1,500) + 1,000 x 1/(2r) +
// 1,500 x 2/3 (1,000) + 2,000 + 1,000 x 2/3 (666.67) + 1,000 + 500;
// r = 0.5: S3 = 7,666.67, 1836 = 242,333.33; r = 0.75: 1,000/1.5 = 666.67,
// S3 = 7,333.34, 1836 = 242,666.66.
TEST_F(QueCgDeduction, EarlierDeductionsAndTheLifetimeLimitLeft) {
  const struct {
    double rate;
    int64_t d4, U, left1836;
  } cases[] = {
      {0.5, 1'000'00, 243'333'33, 242'333'33},
      {0.0, 1'000'00, 243'333'33, 242'333'33},
      {std::nan(""), 1'000'00, 243'333'33, 242'333'33},
      {0.75, 666'67, 243'666'66, 242'666'66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Reset();
    Year2000Rate() = c.rate;
    Gains(10'000'00, 50'000'00);
    R(kResCapGainsDeductionEarlierPeriod848) = 2'000'00;
    R(kResCapGainsDeductionEarlierPeriod1674) = 3'000'00;
    R(kResCapGainsDeductionEarlierPeriod398) = 1'000'00;
    R(kResCapGainsDeductionEarlierPeriod1384) = 1'500'00;
    R(kResCapGainsDeductionEarlierPeriod606) = 1'000'00;
    R(kResCapGainsDeductionEarlierPeriod) = 500'00;
    R(kQueLine292) = 1'000'00;
    outQueA21A33(0);
    EXPECT_EQ(R(kResD1EarlierDeductionsCurrentRate), 2'000'00);
    EXPECT_EQ(R(kResD2EarlierDeductionsCurrentRate), 1'500'00);
    EXPECT_EQ(R(kResD3EarlierDeductionsCurrentRate), 1'000'00);
    EXPECT_EQ(R(kResD4EarlierDeductionsCurrentRate), c.d4);
    EXPECT_EQ(R(kResD5EarlierDeductionsCurrentRate), 666'67);
    EXPECT_EQ(R(kResRemainingLifetimeLimit), c.U);
    EXPECT_EQ(R(kResLifetimeLimitLeftAfterYear), c.left1836);
    EXPECT_EQ(R(kQueLine292), 10'000'00);
  }
}

// The shares of D by kind of property: results 790 and 815 over X.
TEST_F(QueCgDeduction, SharesByKindOfProperty) {
  const struct {
    int64_t kind790, kind815, claim, share734, share792, share287;
  } cases[] = {
      {10'000'00, 0, 4'000'00, 4'000'00, 0, 0},              // all of X from 790
      {6'000'00, 4'000'00, 5'000'00, 3'000'00, 2'000'00, 0},  // 60% and 40%
      {2'000'00, 3'000'00, 5'000'00, 1'000'00, 1'500'00, 2'500'00},
  };
  for (const auto& c : cases) {
    Reset();
    Gains(10'000'00, 50'000'00);
    R(kResTaxableGainsPropertyType2) = c.kind790;
    R(kResTaxableGainsPropertyType1) = c.kind815;
    R(kResCgClaimOther) = c.claim;
    outQueA21A33(0);
    EXPECT_EQ(R(kResEntry734), c.share734);
    EXPECT_EQ(R(kResEntry792), c.share792);
    EXPECT_EQ(R(kResRemainingShareCapGainsDeduction), c.share287);
  }
  // No eligible gains: the shares are left as they were.
  Reset();
  R(kResEntry734) = 7;
  outQueA21A33(0);
  EXPECT_EQ(R(kResEntry734), 7);
}

}  // namespace
