// Money arithmetic: every amount of the engine is a signed 64-bit count of
// cents.  These are the routines through which the calculation multiplies
// amounts by rates, divides them, floors them, rounds them to dollars, takes
// minima and splits a total between two persons.  Their rounding and
// saturation rules decide the cents of every return, so they are kept small,
// inline and exactly as written here.
//
// A rate is a double only where a routine multiplies or divides by it; the
// build keeps plain double rounding (no fused multiply-add, no fast-math).
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "common/jurisdictionrates.h"

// Amount markers: an amount not computed yet, and an amount the user may
// enter that was left empty (told apart from an entered 0).
inline constexpr int64_t kNotComputed = 999999999999LL;
inline constexpr int64_t kEmptyAmount = 1000000000001LL;

// A product or quotient above this magnitude is saturated, not rounded.
inline constexpr double kRateLimit = 999999999999.0;
// What a saturated product or quotient becomes, with its sign (thirteen
// nines: larger than both amount markers).
inline constexpr int64_t kSaturatedAmount = 9999999999999LL;
// A divisor closer to zero than this is replaced by it.
inline constexpr double kDivisorFloor = 1e-10;

// a - b when that is not negative, else 0.
inline int64_t PositiveDiff(int64_t a, int64_t b) { return a - b > 0 ? a - b : 0; }

// x when it is not negative, else 0.
inline int64_t FloorAtZero(int64_t x) { return x > 0 ? x : 0; }
inline int64_t FloorAtZero2(int64_t x) { return FloorAtZero(x); }

// The magnitude of x.
inline int64_t AbsAmount(int64_t x) { return x < 0 ? -x : x; }

// A product or quotient in cents rounded half away from zero, or saturated
// when its magnitude passes the rate limit.  NaN (a NaN rate, or 0 times an
// infinite one) gives 0 instead of an undefined conversion.
inline int64_t RoundRateResult(double p) {
  if (p >= -kRateLimit && p <= kRateLimit) {
    return static_cast<int64_t>(p >= 0 ? p + 0.5 : p - 0.5);
  }
  if (p > 0) return kSaturatedAmount;
  if (p < 0) return -kSaturatedAmount;
  return 0;
}

// x times rate, rounded half away from zero to a cent, or saturated.
inline int64_t ApplyRate(int64_t x, double rate) {
  return RoundRateResult(static_cast<double>(x) * rate);
}
inline int64_t ApplyRate2(int64_t x, double rate) { return ApplyRate(x, rate); }

// An exchange rate or share read from the client data is used only when it
// is a finite number above 0; any other value counts as not given.
inline bool UsableRate(double rate) { return std::isfinite(rate) && rate > 0.0; }

// x divided by rate, same rounding and saturation.  A rate strictly between
// -1e-10 and +1e-10 (zero among them) is replaced by +1e-10, so dividing by
// zero saturates with the amount's sign and 0 divided by 0 is 0.
inline int64_t DivideByRate(int64_t x, double rate) {
  if (rate > -kDivisorFloor && rate < kDivisorFloor) rate = kDivisorFloor;
  return RoundRateResult(static_cast<double>(x) / rate);
}
inline int64_t DivideByRate2(int64_t x, double rate) { return DivideByRate(x, rate); }

// x rounded half away from zero to whole dollars, still in cents.
inline int64_t RoundToDollars(int64_t x) {
  return x >= 0 ? (x + 50) / 100 * 100 : (x - 50) / 100 * 100;
}

// x without its cents, toward zero.
inline int64_t TruncToDollars(int64_t x) { return x - x % 100; }

// The least of the not-computed marker and the first n of values; with n <= 0
// the marker itself, so an empty amount (above the marker) never wins.
// Inline: the calculation asks for it a few hundred times a family.
inline int64_t MinAmountOf(int32_t n, const int64_t* values) {
  int64_t m = kNotComputed;
  for (int32_t i = 0; i < n; ++i) {
    if (values[i] <= m) m = values[i];
  }
  return m;
}

// MinAmount(n, a1, ..., an): the least of the not-computed marker and the
// first n amounts given.  Every amount must be an integer, so that a double
// never slips in through the argument list.
template <typename... Amounts>
int64_t MinAmount(int32_t n, Amounts... amounts) {
  static_assert((std::is_integral_v<Amounts> && ...), "MinAmount takes amounts in cents");
  if constexpr (sizeof...(Amounts) == 0) {
    return MinAmountOf(0, nullptr);
  } else {
    const int64_t values[] = {static_cast<int64_t>(amounts)...};
    const int32_t given = static_cast<int32_t>(sizeof...(Amounts));
    return MinAmountOf(n < given ? n : given, values);
  }
}

// Divides total between two persons so that what is left of their amounts
// after each gives up its part is equal (within a cent): *a - *outA equals
// *b - *outB.  When one amount exceeds the other by more than the total,
// that person takes all of it.
void SplitToEqualize(const int64_t* a, const int64_t* b, int64_t* outA, int64_t* outB, int64_t total);

// The amount made of two 32-bit halves.
inline int64_t MakeAmount(uint32_t low, int32_t high) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
}
