/*
 * Checks the routines that turn cents, rates and integers into text and those that read numbers
 * back out of text, mostly through tables of inputs and expected results. Output buffers are
 * filled with 'Z' first, so a byte written too far shows up. The readers get a pointer and a
 * length, and the cases pin down where each stops and what unreadable, oversized or null input
 * gives. Rates are checked against fixed texts and against a printf model over a dense sweep.
 */
#include "common/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "person/personslots.h"

namespace {

struct CentsCase {
  int64_t amount;
  int32_t width;
  char withCents;
  char suffix;
  char signStyle;
  std::string expected;
};

TEST(NumTextTest, FormatCentsLaysOutAmounts) {
  // The width is not the total length: with width 10, 12345 gives 8 blanks and "123.45", 14
  // characters, while -12345 in brackets gives 10 blanks and "(123.45)", 18 characters.
  const std::string ten(10, ' ');
  const CentsCase cases[] = {
      // The stored amount texts: width 0, cents, '^', '-'.
      {123456, 0, 1, '^', '-', "1234.56^"},
      {5, 0, 1, '^', '-', "0.05^"},
      {-5, 0, 1, '^', '-', "  -0.05^"},  // two more blanks when negative
      {-123456, 0, 1, '^', '-', "-1234.56^"},
      {0, 0, 1, '^', '-', "0.00^"},
      {0, 0, 0, 0, '-', "0"},
      {45, 0, 0, 0, '-', "0"},
      {-12345, 10, 1, 0, '(', ten + "(123.45)"},
      {12345, 10, 1, 0, '(', std::string(8, ' ') + "123.45"},
      {-12345, -10, 1, 0, '(', ten + "(123.45)"},  // the width's sign is dropped
      {-12345, 10, 1, 0, '-', ten + "-123.45"},
      {-12345, 0, 0, '*', 'x', "(123)*"},
      {999999999999LL, 0, 1, 0, '-', "9999999999.99"},
      {-999999999999LL, 0, 1, 0, '-', "-9999999999.99"},
      {9999999999999LL, 0, 1, 0, '-', "99999999999.99"},
      {-9999999999999LL, 0, 1, '^', '(', "(99999999999.99)^"},
      {std::numeric_limits<int64_t>::min(), 0, 1, 0, '-', "-92233720368547758.08"},
  };
  for (const CentsCase& c : cases) {
    char dst[64];
    std::memset(dst, 'Z', sizeof dst);
    // len goes in as the size of the buffer and comes back as the text length without the NUL, so
    // it is set again for each case.
    uint32_t len = sizeof dst;
    EXPECT_EQ(FormatCents(c.amount, dst, &len, c.width, c.withCents, c.suffix, c.signStyle), dst);
    EXPECT_EQ(std::string(dst), c.expected) << c.amount;
    EXPECT_EQ(len, c.expected.size()) << c.amount;
    EXPECT_EQ(dst[sizeof dst - 1], 0) << "the whole buffer is cleared";
  }
}

TEST(NumTextTest, FormatCentsStaysWithinTheGivenSize) {
  char dst[16];
  std::memset(dst, 'Z', sizeof dst);
  // A size of 5 leaves room for four characters and the NUL: "1234.56^" is cut to "1234", the NUL
  // goes to dst[4] and dst[5] keeps its 'Z'.
  uint32_t len = 5;
  FormatCents(123456, dst, &len, 0, 1, '^', '-');
  EXPECT_EQ(len, 4u);
  EXPECT_STREQ(dst, "1234");
  EXPECT_EQ(dst[5], 'Z');

  // A wide field in a small buffer: blanks up to the size, nothing beyond.
  std::memset(dst, 'Z', sizeof dst);
  len = 8;
  FormatCents(-1, dst, &len, 1000000, 1, '^', '(');
  EXPECT_EQ(len, 7u);
  EXPECT_EQ(std::string(dst), std::string(7, ' '));
  EXPECT_EQ(dst[8], 'Z');

  // With size 0 not even the NUL may be written; with size 1, below, the NUL is all that fits.
  len = 0;
  dst[0] = 'Z';
  FormatCents(5, dst, &len, 0, 1, 0, '-');
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(dst[0], 'Z');

  len = 1;
  FormatCents(5, dst, &len, 0, 1, 0, '-');
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(dst[0], 0);
}

TEST(NumTextTest, FormatRateByCode) {
  struct Case {
    double rate;
    int32_t code;
    const char* expected;
  };
  // Rates are limited to 0 to 1 except under code 9, so 1.5 gives "100.00" with code 0 but
  // "1.5000" with code 9.
  const Case cases[] = {
      {0.15, 0, "15.00"},    {0.15, 1, "15.00%"},  {0.15, 2, "x 15.00%"}, {0.15, 3, "15.00"},
      {0.15, 4, " 15"},      {0.15, 5, "15.0%"},   {0.15, 6, "1500"},     {0.15, 7, "15"},
      {0.15, 8, "15.00"},    {0.15, 9, "0.1500"},  {0.15, 10, "15.0000"},
      {1.0, 7, " 0"},        {1.5, 0, "100.00"},   {-0.2, 0, "0.00"},     {0.12345, 1, "12.35%"},
      {1.5, 9, "1.5000"},    {-0.2, 9, "-0.2000"}, {0.05, 6, "0500"},     {0.0, 6, "0000"},
      {0.159, 4, " 16"},     {0.0, 7, " 0"},       {0.085, 7, " 8"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "0.00"},
      {std::numeric_limits<double>::infinity(), 9, "0.0000"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(FormatRate(c.rate, c.code), c.expected) << c.rate << " code " << c.code;
  }
  // Code 9 keeps any finite value whole.
  EXPECT_EQ(std::string(FormatRate(-std::numeric_limits<double>::max(), 9)).size(), 315u);
}

// FormatRate builds its texts without printf: each code must give the text
// of its printf format for the same double, rounding included.
std::string PrintfRate(double rate, int32_t code) {
  // NaN would pass through std::max and std::min below and reach the casts to int, which are
  // undefined for it; infinity would print as "inf" under code 9.
  if (!std::isfinite(rate)) rate = 0.0;
  // Adding just under half a step makes a cut act as rounding: under code 4, 0.159 + 0.004999 =
  // 0.163999, which becomes 16.3999 and then 16. Code 7 has only the small default offset, so
  // 0.085 becomes 8.504999 and is cut to 8.
  const double offset = code == 4 ? 0.004999 : code == 5 ? 0.0004999 : code == 10 ? 4.999e-07 : 4.999e-05;
  double v = rate + offset;
  // The limit also keeps the casts in range: v is at most 100 and v * 100.0 at most 10000, even
  // for a rate of 1e300.
  if (code != 9) v = std::min(std::max(v, 0.0), 1.0) * 100.0;
  char b[400];
  switch (code) {
    case 1: std::snprintf(b, sizeof b, "%.2f%%", v); break;
    case 2: std::snprintf(b, sizeof b, "x %.2f%%", v); break;
    case 4: std::snprintf(b, sizeof b, "%3d", static_cast<int>(v)); break;
    case 5: std::snprintf(b, sizeof b, "%.1f%%", v); break;
    case 6: std::snprintf(b, sizeof b, "%04d", static_cast<int>(v * 100.0)); break;
    // 100 would need a third column and is shown as 0: 0.999951 plus its offset passes 1, is
    // limited to 1 and prints " 0", while 0.99995 stays just below and prints "99".
    case 7: std::snprintf(b, sizeof b, "%2d", static_cast<int>(v) == 100 ? 0 : static_cast<int>(v)); break;
    case 9:
    case 10: std::snprintf(b, sizeof b, "%.4f", v); break;
    default: std::snprintf(b, sizeof b, "%.2f", v); break;
  }
  return b;
}

TEST(NumTextTest, FormatRateGivesThePrintfTextOfEveryCode) {
  std::vector<double> rates = {
      0.0, -0.0, 1.0, -1.0, 0.5, 1e-300, -1e-300, 1e300, -1e300, std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
      // Values whose offset result lands on or next to a half step of the
      // last digit written.
      0.00125 - 4.999e-05, 0.00135 - 4.999e-05, 0.125 - 4.999e-05, 0.155 - 4.999e-05, 0.0005 - 0.0004999,
      0.00015 - 4.999e-07, 0.015 - 0.004999, 0.99995, 0.999951, 0.99994999, 0.0049995, -0.00015, -0.000049989,
      2.5e-7, 0.1234565, 12.345675, -12.345675, 123456.78905, 0.07, 0.29, 0.58,
      // Code 9 on both sides of a million, where the scaled conversion ends.
      999999.99994, 999999.99995 - 4.999e-05, 999999.9999, 1e6 - 4.999e-05, 1e6, 0.00005 - 4.999e-05};
  // A sweep over the rates of whole hundredths of a percent and the half
  // steps between them, below 0 and above 1 included.
  for (int k = -300; k <= 20300; ++k) rates.push_back(k / 20000.0);
  // PrintfRate returns a std::string, so the comparison is of characters and not of pointers.
  // ASSERT_EQ ends the test at the first mismatch instead of reporting thousands.
  for (double rate : rates) {
    for (int32_t code = 0; code <= 10; ++code) {
      ASSERT_EQ(FormatRate(rate, code), PrintfRate(rate, code)) << rate << " code " << code;
    }
  }
}

TEST(NumTextTest, FormatRateLogsAnUnknownCode) {
  // Only the difference is checked, since earlier calls may have raised the counter. Each unknown
  // code adds one and still gives the text of code 0.
  const int32_t before = CurrentRecord().NoteCounters[kNoteLogLines];
  EXPECT_STREQ(FormatRate(0.15, 11), "15.00");
  EXPECT_STREQ(FormatRate(0.15, -1), "15.00");
  EXPECT_EQ(CurrentRecord().NoteCounters[kNoteLogLines], before + 2);
}

TEST(NumTextTest, FormatRateAndIntToTextReuseOneBuffer) {
  const char* first = FormatRate(0.15, 0);
  const char* second = FormatRate(0.5, 0);
  // Equal pointers mean the second call has overwritten "15.00" with "50.00". A caller that needs
  // both texts has to copy the first before calling again.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "50.00");

  const char* a = IntToText(1);
  const char* b = IntToText(-2);
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "-2");
}

TEST(NumTextTest, IntToText) {
  EXPECT_STREQ(IntToText(0), "0");
  EXPECT_STREQ(IntToText(42, 7), "42");
  EXPECT_STREQ(IntToText(std::numeric_limits<int32_t>::max()), "2147483647");
  // The smallest int32_t has no positive counterpart in 32 bits, so a conversion that simply
  // negates it would overflow.
  EXPECT_STREQ(IntToText(std::numeric_limits<int32_t>::min()), "-2147483648");
}

TEST(NumTextTest, ParseAmountTextRoundsToCents) {
  struct Case {
    // A std::string carries its own length, which lets the last case hold a NUL in the middle:
    // '5', NUL, '7' with length 3 reads as 5.00, or 500 cents.
    std::string text;
    int64_t expected;
  };
  // Halves round away from zero: 12.345 gives 1235 and -12.345 gives -1235. An amount that is too
  // large gives 0, not the nearest limit.
  const Case cases[] = {
      {"12.345", 1235},
      {"-12.345", -1235},
      {"0.004", 0},
      {"12", 1200},
      {"0.005", 1},
      {"0.001", 0},
      {"-0.005", -1},
      {"9999999999.98", 999999999998LL},
      {"9999999999.99", 0},  // the added half cent passes the dollar limit
      {"-9999999999.98", -999999999998LL},
      {"-9999999999.99", 0},
      {"1e400", 0},
      {"-1e400", 0},
      {"  +7.5", 750},
      {"\t\n-.5", -50},
      {"1e3", 100000},
      {"1.5E-2", 2},
      {"12.34abc", 1234},
      {"1,234.56", 100},  // no thousands separator: the number ends at the comma
      {"12.", 1200},
      {"1e", 100},
      {"1e+", 100},
      // Unreadable texts, names and hexadecimal forms read as 0.
      {"", 0},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"nan", 0},
      {"NAN(123)", 0},
      {"inf", 0},
      {"-infinity", 0},
      {"0x1p4", 0},
      {"0X10", 0},
      {std::string("5\0" "7", 3), 500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAmountText(c.text.data(), static_cast<uint32_t>(c.text.size())), c.expected)
        << '"' << c.text << '"';
    EXPECT_EQ(ParseAmountText2(c.text.data(), static_cast<uint32_t>(c.text.size())), c.expected);
  }
  EXPECT_EQ(ParseAmountText(nullptr, 10), 0);
}

TEST(NumTextTest, ParseAmountTextReadsAtMostThirtyCharacters) {
  const std::string thirty = std::string(29, '0') + "1";
  // The last two of the 32 characters are ignored: the value is 1, or 100 cents, where reading on
  // would give 123.
  EXPECT_EQ(ParseAmountText((thirty + "23").c_str(), 32), 100);
  EXPECT_EQ(ParseAmountText(thirty.c_str(), 30), 100);
  EXPECT_EQ(ParseAmountText("12345", 2), 1200);
  // Nothing past len is read: the text need not be terminated.
  std::vector<char> exact = {'4', '2'};
  EXPECT_EQ(ParseAmountText(exact.data(), 2), 4200);
}

TEST(NumTextTest, ParseDecimalTextDropsFurtherDigits) {
  struct Case {
    const char* text;
    uint32_t len;
    int32_t decimals;
    double expected;
  };
  // Digits are cut, not rounded: -0.129 with two decimals is -0.12. The cut can take an exponent
  // with it: "1.5e3" with one decimal is 1.5, while "15e2" has no point and gives 1500.
  const Case cases[] = {
      {"12.3456", 7, 2, 12.34}, {"12.3456", 100, 2, 12.34}, {"7", 1, 3, 7.0},
      {"12.9", 4, 0, 12.0},     {"12.3456", 4, 3, 12.3},    {"-0.129", 6, 2, -0.12},
      {"1.5e3", 5, 1, 1.5},     {"15e2", 4, 1, 1500.0},     {"abc", 3, 2, 0.0},
      {"12.3456", 7, -1, 12.0}, {"0.999", 5, 2, 0.99},      {"nan", 3, 2, 0.0},
      {"", 5, 2, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ParseDecimalText(c.text, c.len, c.decimals), c.expected) << c.text;
  }
  EXPECT_EQ(ParseDecimalText(nullptr, 5, 2), 0.0);
}

TEST(NumTextTest, FieldReaders) {
  struct Case {
    const char* text;
    uint32_t len;
    int32_t expected;
  };
  // Values beyond 32 bits stop at the nearest limit, unlike in ParseAmountText, where they give 0.
  // In the 17-character case the first 15 characters are twelve zeros and "123".
  const Case cases[] = {
      {"00042XYZ", 5, 42},
      {"00042XYZ", 8, 42},
      {"  -7", 4, -7},
      {"  -7", 3, 0},
      {"+15", 3, 15},
      {"12 34", 5, 12},
      {"", 4, 0},
      {"x1", 2, 0},
      {"2147483647", 10, 2147483647},
      {"-2147483648", 11, std::numeric_limits<int32_t>::min()},
      {"99999999999", 11, std::numeric_limits<int32_t>::max()},
      {"-99999999999", 12, std::numeric_limits<int32_t>::min()},
      {"000000000000000123", 18, 0},   // only the first 15 characters
      {"00000000000012345", 17, 123},
      {"0x1A", 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldToInt(c.text, c.len), c.expected) << c.text << " len " << c.len;
    EXPECT_EQ(FieldToLong(c.text, c.len), c.expected) << c.text << " len " << c.len;
    EXPECT_EQ(FieldToInt2(c.text, c.len), c.expected);
    EXPECT_EQ(FieldToLong2(c.text, c.len), c.expected);
  }
  EXPECT_EQ(FieldToInt(nullptr, 5), 0);
}

TEST(NumTextTest, FieldToDouble) {
  struct Case {
    std::string text;
    double expected;
  };
  // Overflow gives the largest finite double with its sign, never infinity. A percent sign just
  // ends the number: "-0.5%" is -0.5, not divided by 100.
  const Case cases[] = {
      {"1.25", 1.25},
      {"  -0.5%", -0.5},
      {"50", 50.0},
      {"nan", 0.0},
      {"inf", 0.0},
      {"0x1p3", 0.0},
      {"1e999", std::numeric_limits<double>::max()},
      {"-1e999", -std::numeric_limits<double>::max()},
      {"1e-999", 0.0},
      {std::string(32, '0') + "12", 1.0},  // the first 33 characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldToDouble(c.text.data(), static_cast<uint32_t>(c.text.size())), c.expected) << c.text;
  }
}

TEST(NumTextTest, FractionDigits) {
  struct Case {
    double value;
    int32_t n;
    std::string expected;
  };
  // The digits come without sign or point and keep their leading zeros: 0.05 with n 2 is "05". A
  // carry into the whole part is lost, so 0.9999999 gives six zeros.
  const Case cases[] = {
      {3.25, 6, "250000"},
      {0.05, 2, "05"},
      {-3.25, 2, "25"},
      {0.5, 1, "5"},
      {0.125, 6, "125000"},
      {0.9999999, 6, "000000"},  // rounds up to a whole unit
      {1.0, 6, "000000"},
      {7.0, 3, "000"},
      {0.3333333, 5, "33333"},
      {0.25, 0, ""},
      {std::numeric_limits<double>::quiet_NaN(), 3, "000"},
      {std::numeric_limits<double>::infinity(), 3, "000"},
      {1e300, 2, "00"},
  };
  for (const Case& c : cases) {
    // n digits and the NUL take dst[0] to dst[n]; the spare bytes make dst[n + 1] a guard even
    // when n is 0.
    std::vector<char> dst(c.n + 8, 'Z');
    FractionDigits(c.value, dst.data(), c.n);
    EXPECT_EQ(std::string(dst.data()), c.expected) << c.value << " n " << c.n;
    EXPECT_EQ(dst[c.n + 1], 'Z') << "n + 1 characters at most";
  }

  // Far more digits than a double holds: exactly n of them, then the NUL.
  std::vector<char> wide(101, 'Z');
  FractionDigits(0.5, wide.data(), 99);
  EXPECT_EQ(std::string(wide.data()), "5" + std::string(98, '0'));
  EXPECT_EQ(wide[100], 'Z');

  char untouched = 'Z';
  // A negative n writes nothing, not even the NUL.
  FractionDigits(0.5, &untouched, -1);
  EXPECT_EQ(untouched, 'Z');
}

}  // namespace
