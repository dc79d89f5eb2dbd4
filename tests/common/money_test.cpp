/*
 * Checks arithmetic on amounts held as whole cents, and the tax rates worked out from a person's
 * results. The rate functions return a fixed large amount instead of overflowing, and the tables
 * test both sides of that limit, with both signs. Functions that come in two forms are held to the
 * same table. The tax rate tests fill a person slot and a small rate table by hand, then compare
 * with the formula written out; the slots are global and are cleared around each test.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "person/personslots.h"
#include "person/taxrates.h"

namespace {

// What ApplyRate and DivideByRate return, with the sign of the result, once it passes
// 999,999,999,999 cents.
constexpr int64_t kSat = 9999999999999LL;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rate is a factor in the ApplyRate table and a divisor in the DivideByRate table.
struct RateCase {
  int64_t amount;
  double rate;
  int64_t expected;
};

TEST(MoneyTest, ApplyRateRoundsHalfAwayFromZeroAndSaturates) {
  // 12345 at 0.15 is 1851.75 and rounds to 1852; half a cent goes to 1 or -1. Zero times infinity
  // is NaN, so it gives 0 and does not saturate.
  const RateCase cases[] = {
      {1, 0.5, 1},
      {-1, 0.5, -1},
      {3, 0.5, 2},
      {12345, 0.15, 1852},
      {24999, 0.0001, 2},  // 2.4999 cents
      {-24999, 0.0001, -2},
      {0, 0.15, 0},
      {100, 0.0, 0},
      // A product of exactly the limit is rounded; one cent more saturates.
      {999999999999LL, 1.0, 999999999999LL},
      {-999999999999LL, 1.0, -999999999999LL},
      {1000000000000LL, 1.0, kSat},
      {-1000000000000LL, 1.0, -kSat},
      {1000000000000LL, -1.0, -kSat},
      {kSat, 1.0, kSat},
      {kSat, -1.0, -kSat},
      {-kSat, 1.0, -kSat},
      // NaN products give 0; infinite ones saturate with their sign.
      {500, kNaN, 0},
      {0, kInf, 0},
      {500, kInf, kSat},
      {-500, kInf, -kSat},
      {500, -kInf, -kSat},
  };
  for (const RateCase& c : cases) {
    EXPECT_EQ(ApplyRate(c.amount, c.rate), c.expected) << c.amount << " at " << c.rate;
    EXPECT_EQ(ApplyRate2(c.amount, c.rate), c.expected) << c.amount << " at " << c.rate;
  }
}

TEST(MoneyTest, DivideByRateFloorsTheDivisorAndSaturates) {
  // A divisor between -1e-10 and 1e-10 is replaced by +1e-10. So 500 by 0.0 becomes
  // 5,000,000,000,000, which is past the limit and saturates, while 0 by 0.0 stays 0.
  const RateCase cases[] = {
      {500, 0.0, kSat},
      {-500, 0.0, -kSat},
      {0, 0.0, 0},
      {500, -0.0, kSat},
      {500, 1e-11, kSat},
      {-500, -1e-11, -kSat},   // floored to +1e-10: the amount's sign wins
      {500, -1e-10, -kSat},    // exactly -1e-10 is used unchanged
      {1000, 3.0, 333},
      {-1000, 3.0, -333},
      {1000, -3.0, -333},
      {5, 2.0, 3},
      {-5, 2.0, -3},
      {999999999999LL, 1.0, 999999999999LL},
      {999999999999LL, 0.5, kSat},
      {-999999999999LL, 0.5, -kSat},
      {kSat, 1.0, kSat},
      {500, kNaN, 0},
      {500, kInf, 0},
  };
  for (const RateCase& c : cases) {
    EXPECT_EQ(DivideByRate(c.amount, c.rate), c.expected) << c.amount << " by " << c.rate;
    EXPECT_EQ(DivideByRate2(c.amount, c.rate), c.expected) << c.amount << " by " << c.rate;
  }
}

TEST(MoneyTest, FloorsAndMagnitudes) {
  struct Case {
    int64_t a, b, positiveDiff;
  };
  // The difference does not saturate: the largest pair gives twice kSat.
  const Case diffs[] = {{5, 7, 0}, {7, 5, 2}, {5, 5, 0}, {-3, -10, 7}, {-10, -3, 0},
                        {kSat, -kSat, 2 * kSat}, {999999999999LL, 0, 999999999999LL}};
  for (const Case& c : diffs) EXPECT_EQ(PositiveDiff(c.a, c.b), c.positiveDiff) << c.a << " - " << c.b;

  struct One {
    int64_t x, floor, magnitude;
  };
  const One ones[] = {{-1, 0, 1}, {0, 0, 0}, {250, 250, 250}, {-250, 0, 250},
                      {kSat, kSat, kSat}, {-kSat, 0, kSat}, {-999999999999LL, 0, 999999999999LL}};
  for (const One& c : ones) {
    EXPECT_EQ(FloorAtZero(c.x), c.floor) << c.x;
    EXPECT_EQ(FloorAtZero2(c.x), c.floor) << c.x;
    EXPECT_EQ(AbsAmount(c.x), c.magnitude) << c.x;
  }
}

TEST(MoneyTest, DollarRounding) {
  struct Case {
    int64_t x, rounded, truncated;
  };
  // Both work in steps of 100 cents, rounding half away from zero and truncating towards zero:
  // -199 becomes -200 and -100. Neither clamps, so kSat rounds up to an amount above itself.
  const Case cases[] = {
      {12350, 12400, 12300},   {12349, 12300, 12300},     {-12350, -12400, -12300},
      {-12349, -12300, -12300}, {12345, 12300, 12300},    {-12345, -12300, -12300},
      {-50, -100, 0},           {49, 0, 0},               {50, 100, 0},
      {-49, 0, 0},              {-199, -200, -100},       {0, 0, 0},
      {999999999999LL, 1000000000000LL, 999999999900LL},
      {-999999999999LL, -1000000000000LL, -999999999900LL},
      {kSat, 10000000000000LL, 9999999999900LL},
      {-kSat, -10000000000000LL, -9999999999900LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToDollars(c.x), c.rounded) << c.x;
    EXPECT_EQ(TruncToDollars(c.x), c.truncated) << c.x;
  }
}

TEST(MoneyTest, MinAmountStartsFromTheNotComputedMarker) {
  EXPECT_EQ(MinAmount(0), kNotComputed);
  // An empty amount does not come out as the minimum; the marker stays.
  EXPECT_EQ(MinAmount(1, kEmptyAmount), kNotComputed);
  EXPECT_EQ(MinAmount(2, int64_t{5}, int64_t{-3}), -3);
  EXPECT_EQ(MinAmount(3, 700, 200, 900), 200);
  EXPECT_EQ(MinAmount(1, kNotComputed), kNotComputed);
  EXPECT_EQ(MinAmount(2, kSat, -kSat), -kSat);
  // Only the first n amounts count; a count below 1 gives the marker.
  EXPECT_EQ(MinAmount(1, 10, -20), 10);
  EXPECT_EQ(MinAmount(-4, 10, -20), kNotComputed);
  const int64_t values[] = {40, 30, 50};
  EXPECT_EQ(MinAmountOf(3, values), 30);
  // With a count of 0 the array is not read, so it may be null.
  EXPECT_EQ(MinAmountOf(0, nullptr), kNotComputed);
}

TEST(MoneyTest, SplitToEqualizeLeavesEqualRemainders) {
  struct Case {
    int64_t a, b, total, outA, outB;
  };
  // The side that is ahead first receives its lead, and the rest is halved: for 1000, 0 and 3000,
  // a gets 1000 + 1000 and b gets 1000. An odd cent goes to b when both start equal, so 101
  // becomes 50 and 51.
  const Case cases[] = {
      {1000, 0, 600, 600, 0},    // a's lead is larger than the total
      {1000, 0, 3000, 2000, 1000},
      {0, 1000, 600, 0, 600},
      {0, 1000, 3000, 1000, 2000},
      {0, 0, 101, 50, 51},
      {500, 500, 0, 0, 0},
      {1000, 0, 1000, 1000, 0},  // lead equal to the total: the even split
      {1, 0, 100, 50, 50},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that a share of 0 was really written.
    int64_t outA = -1, outB = -1;
    SplitToEqualize(&c.a, &c.b, &outA, &outB, c.total);
    EXPECT_EQ(outA, c.outA) << c.a << "/" << c.b << "/" << c.total;
    EXPECT_EQ(outB, c.outB) << c.a << "/" << c.b << "/" << c.total;
    EXPECT_EQ(outA + outB, c.total);
    // Equal remainders can be reached only if the total covers the lead. With 1000, 0 and 600 the
    // remainders are 400 and 0, so such cases are left out.
    if (c.a - c.b <= c.total && c.b - c.a <= c.total) {
      // One cent of difference is allowed, since an odd sum cannot be halved.
      EXPECT_LE(AbsAmount((c.a - outA) - (c.b - outB)), 1);
    }
  }
}

TEST(MoneyTest, MakeAmountJoinsTheHalves) {
  EXPECT_EQ(MakeAmount(0u, 0), 0);
  EXPECT_EQ(MakeAmount(0xFFFFFFFFu, 0), 4294967295LL);
  EXPECT_EQ(MakeAmount(0u, 1), 4294967296LL);
  // The upper half carries the sign and the lower half is plain bits, so all ones in both is -1.
  EXPECT_EQ(MakeAmount(0xFFFFFFFFu, -1), -1);
  for (int64_t x : {kSat, -kSat, int64_t{999999999999}, int64_t{-999999999999}, kEmptyAmount}) {
    // Going through the unsigned type makes the shift work on the bare bits of negative amounts.
    const uint64_t bits = static_cast<uint64_t>(x);
    EXPECT_EQ(MakeAmount(static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32)), x);
  }
}

class TaxRateTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(PersonSlots, 0, sizeof PersonSlots); }
  void TearDown() override { std::memset(PersonSlots, 0, sizeof PersonSlots); }

  // A table of made-up rows: only the rows the tests name matter.
  void FillRates() {
    std::memset(rates_, 0, sizeof rates_);
    // The columns are the factor, the first surtax rate and its limit, the second surtax rate and
    // its limit, and the rate added at the end. Row 1 has a negative factor, which is the
    // abatement.
    rates_[1] = {-0.165, 0.10, 1000000, 0.05, 2000000, 0.0};
    rates_[6] = {0.385, 0.20, 392900, 0.36, 495700, 0.0};
    rates_[13] = {0.48, 0.0, 0, 0.0, 0, 0.02};
  }

  JurisdictionRateRow rates_[kJurisdictionSlots];
  int64_t allocations_[kJurisdictionSlots] = {};
};

TEST_F(TaxRateTest, MarginalRateAddsTheProvincialPart) {
  FillRates();
  PersonRecord& p = PersonSlots[1];
  // This code picks the row and the allocation; results[38] is the rate in percent that the factor
  // is applied to.
  p.IdNumbers[39] = 6;
  p.results[38] = 22;

  struct Case {
    int64_t allocation;  // provincial tax before the factor
    double f;
  };
  // 0.385 of 1,000,000 is 385,000 (no surtax); of 1,100,000 it is 423,500
  // (first surtax); of 2,000,000 it is 770,000 (both).
  const Case cases[] = {{1000000, 1.385}, {1100000, 1.0 + 0.20 * 0.385 + 0.385},
                        {2000000, 1.0 + 0.20 * 0.385 + 0.36 * 0.385 + 0.385}};
  for (const Case& c : cases) {
    allocations_[6] = c.allocation;
    EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 1, rates_, allocations_), c.f * 22 * 0.01) << c.allocation;
  }

  // Quebec residents: the abatement only, whatever was allocated.
  p.IdNumbers[39] = 1;
  // Row 1 has surtax columns too, but they must not enter here: the factor stays 0.835.
  allocations_[1] = 99999999;
  EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 1, rates_, allocations_), (1.0 - 0.165) * 22 * 0.01);

  // The added rate of the row is added to the result.
  p.IdNumbers[39] = 13;
  EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 1, rates_, allocations_), 1.48 * 22 * 0.01 + 0.02);

  // A province code beyond the table counts as no province.
  p.IdNumbers[39] = 250;
  // Neither table may be indexed with 250, so the factor is 1 and the bare 22 percent remains.
  EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 1, rates_, allocations_), 0.22);
}

TEST_F(TaxRateTest, MarginalRateOfQuebecUsesTheQuebecSurtaxes) {
  FillRates();
  PersonRecord& p = PersonSlots[0];
  p.results[248] = 24;
  struct Case {
    int64_t base;
    double f;
  };
  // A surtax starts only above its limit: exactly 1,000,000 adds nothing, one cent more adds 0.10,
  // and above 2,000,000 the 0.05 is added as well.
  const Case cases[] = {{1000000, 1.0}, {1000001, 1.10}, {2000001, 1.15}};
  for (const Case& c : cases) {
    p.results[393] = c.base;
    EXPECT_DOUBLE_EQ(MarginalTaxRate(1, 0, rates_, allocations_), c.f * 24 * 0.01) << c.base;
  }
  EXPECT_EQ(MarginalTaxRate(2, 0, rates_, allocations_), 0.0);
  // Slot 2 was cleared, so its rate is zero percent.
  EXPECT_EQ(MarginalTaxRate(1, 2, rates_, allocations_), 0.0);
}

TEST_F(TaxRateTest, AverageRateDividesTaxByIncome) {
  int64_t* r = PersonSlots[0].results;
  // No income: 0.0 for every kind.
  r[66] = 500000;
  // The tax of 500,000 is already there, so this also shows that nothing is divided by a zero
  // income.
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(AverageTaxRate(kind, 0), 0.0) << kind;

  r[76] = 100000;
  r[149] = 30000;
  r[24] = 10000;
  r[128] = 50000;
  r[5] = 2000000;
  r[909] = 1000;
  r[664] = 2000;
  r[897] = 3000;
  r[80] = 600000;
  // Federal: 500,000 - max(0, 100,000 - (max(0, 30,000 - 10,000) + 50,000)).
  EXPECT_DOUBLE_EQ(AverageTaxRate(0, 0), 470000.0 / 2000000.0);
  // 1000 + 2000 + 3000 over the income in r[80].
  EXPECT_DOUBLE_EQ(AverageTaxRate(1, 0), 6000.0 / 600000.0);
  // Both taxes together, 470,000 + 6,000, over the mean of the two incomes, 2,600,000 / 2.
  EXPECT_DOUBLE_EQ(AverageTaxRate(2, 0), 476000.0 / 1300000.0);

  // The mean of the two incomes truncates.
  r[5] = 3;
  r[80] = 0;
  // (3 + 0) / 2 is 1 in whole cents, so the result is the tax itself.
  EXPECT_DOUBLE_EQ(AverageTaxRate(2, 0), 476000.0);
  // A negative income counts as none.
  r[5] = -10;
  EXPECT_EQ(AverageTaxRate(0, 0), 0.0);

  // The slot is the one named, not the current person.
  EXPECT_EQ(AverageTaxRate(1, 1), 0.0);
  EXPECT_EQ(AverageTaxRate(3, 0), 0.0);
}

}  // namespace
