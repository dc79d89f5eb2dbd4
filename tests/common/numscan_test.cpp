/*
 * Checks two scanners that read a number from the start of a text of given length and return how
 * many characters they used, or 0 if there is no number. Leading blanks count as used, and
 * whatever follows the number is left alone. A value out of range is clamped to the nearest limit
 * of its type, with its digits still used up.
 */
#include "common/numscan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(NumScanTest, ScanDoubleTakesOnlyThePlainDecimalForm) {
  struct Case {
    const char* text;
    size_t used;
    double value;
  };
  // An exponent without digits is not taken, so "1e+" uses one character. 0.000001e315 is 1e309
  // and is clamped; 2.4e-324 lies below half the smallest double and becomes 0.
  const Case cases[] = {
      {"  -1.5e3x", 8, -1500.0},
      {"1e", 1, 1.0},
      {"1e+", 1, 1.0},
      {"1E-2", 4, 0.01},
      {".5", 2, 0.5},
      {"5.", 2, 5.0},
      {"1.2.3", 3, 1.2},
      {".", 0, 0.0},
      {"-", 0, 0.0},
      {"+.e1", 0, 0.0},
      {"", 0, 0.0},
      {"nan", 0, 0.0},
      {"-inf", 0, 0.0},
      {"0x10", 1, 0.0},
      {"\v\f\r 3", 5, 3.0},
      {"\xA0" "3", 0, 0.0},  // a no-break space is not a blank
      {"0.1", 3, 0.1},
      {"2.4e-324", 8, 0.0},
      {"4.9e-324", 8, std::numeric_limits<double>::denorm_min()},
      {"1.8e308", 7, std::numeric_limits<double>::max()},
      {"0.000001e315", 12, std::numeric_limits<double>::max()},
      {"100000e-330", 11, 0.0},
      {"1e99999999999999999999", 22, std::numeric_limits<double>::max()},
      {"1e-99999999999999999999", 23, 0.0},
  };
  for (const Case& c : cases) {
    // A text without a number must overwrite this with 0.
    double v = -1.0;
    EXPECT_EQ(ScanDouble(c.text, std::strlen(c.text), &v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  double v = -1.0;
  EXPECT_EQ(ScanDouble("-1e999", 6, &v), 6u);
  EXPECT_EQ(v, -std::numeric_limits<double>::max());
  EXPECT_EQ(ScanDouble("-0", 2, &v), 2u);
  // -0.0 compares equal to 0.0, so the sign needs its own test.
  EXPECT_TRUE(v == 0.0 && std::signbit(v));
}

TEST(NumScanTest, ScanDoubleReadsNothingPastTheLength) {
  double v;
  EXPECT_EQ(ScanDouble("123", 2, &v), 2u);
  EXPECT_EQ(v, 12.0);
  // Cut to "1e", the text has no exponent digits left, so just the 1 is used.
  EXPECT_EQ(ScanDouble("1e5", 2, &v), 1u);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(ScanDouble("1.5", 0, &v), 0u);
  EXPECT_EQ(ScanDouble(nullptr, 5, &v), 0u);
  EXPECT_EQ(v, 0.0);
}

TEST(NumScanTest, ScanInt32Saturates) {
  struct Case {
    const char* text;
    size_t len;
    size_t used;
    int32_t value;
  };
  // Leading zeros do not count towards the range: nineteen digits can still be 2147483647.
  const Case cases[] = {
      {" \t-42z", 6, 5, -42},
      {"+7", 2, 2, 7},
      {"-", 1, 0, 0},
      {"", 0, 0, 0},
      {"2147483648", 10, 10, std::numeric_limits<int32_t>::max()},
      {"-2147483649", 11, 11, std::numeric_limits<int32_t>::min()},
      {"99999999999999999999999999", 26, 26, std::numeric_limits<int32_t>::max()},
      {"123", 2, 2, 12},
      // Around the ninth digit, where the scan starts testing the range.
      {"123456789x", 10, 9, 123456789},
      {"12345678901", 9, 9, 123456789},
      {"1234567890", 10, 10, 1234567890},
      {" -2147483648 ", 13, 12, std::numeric_limits<int32_t>::min()},
      {"0000000002147483647", 19, 19, std::numeric_limits<int32_t>::max()},
      {"0000000002147483648", 19, 19, std::numeric_limits<int32_t>::max()},
      {"0000000001x", 11, 10, 1},
  };
  for (const Case& c : cases) {
    int32_t v = -1;
    EXPECT_EQ(ScanInt32(c.text, c.len, &v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

}  // namespace
