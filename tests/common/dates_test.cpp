/*
 * Checks dates held as values and dates handled as ten-character texts, and pins where the two
 * differ. The value type refuses a date that does not exist and follows the Gregorian leap rule,
 * while ParseDateText takes 00 or 32 as a day and the text family drops only the leap day of 1900.
 * Tables of cases drive many of the tests, and long walks day by day compare each step with a
 * count worked out afresh. ParseDateText and FormatDateText answer from one shared record or
 * buffer, so a result must be checked or copied before the next call. TaxYear is global too, and a
 * fixture puts it back.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/settings.h"
#include "platform/os/os.h"

namespace {

// Gives the date as dd-mm-yyyy. Ten characters and the NUL fit the 16 bytes, and the result
// becomes a std::string before the local buffer goes out of scope.
std::string Text(const DateValue& d) {
  char buf[16];
  return d.Format(buf, sizeof buf, "dmY", '-', 1);
}

// A text in a heap block of exactly its length and the NUL, so that a read
// past the NUL is caught by AddressSanitizer.
struct ExactText {
  // The + 1 takes the NUL into the vector, so c_str() is terminated while the block ends right
  // behind it.
  explicit ExactText(const char* s) : bytes(s, s + std::strlen(s) + 1) {}
  const char* c_str() const { return bytes.data(); }
  std::vector<char> bytes;
};

// ------------------------------------------------------------- DateValue

TEST(DateValueTest, SetTextAcceptsOnlyDatesThatExist) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Positions are fixed: 1-1-2005 fails for its missing zeros and a blank is no digit here. The
  // separators may differ, as 01/02/2005 shows, and text after the tenth character is ignored.
  const Case cases[] = {
      {"29-02-2004", true},  {"29-02-2005", false}, {"31-04-2005", false}, {"1-1-2005", false},
      {"31-12-2005", true},  {"29-02-2000", true},  {"29-02-1900", false}, {"00-01-2005", false},
      {"01-00-2005", false}, {"01-13-2005", false}, {"01-99-2005", false}, {"01-01-0000", false},
      {"0a-01-2005", false}, {"01-01-2O05", false}, {" 1-01-2005", false}, {"01/02/2005", true},
      {"", false},           {"15-06-2005 and more", true},
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    DateValue d = DateValue::FromText(text.c_str());
    EXPECT_EQ(d.IsValid(), c.valid) << c.text;
    // A refused text must leave the whole invalid pattern, day and month 100 with year and day
    // number 0, and not a half-filled date.
    if (!c.valid) {
      EXPECT_EQ(d.day, 100) << c.text;
      EXPECT_EQ(d.month, 100) << c.text;
      EXPECT_EQ(d.year, 0) << c.text;
      EXPECT_EQ(d.dayNumber, 0u) << c.text;
    }
  }
  DateValue d = DateValue::FromText("05-03-2005");
  d.SetText(nullptr);
  EXPECT_EQ(Text(d), "05-03-2005") << "a null text changes nothing";
  d.SetText("31-02-2005");
  EXPECT_FALSE(d.IsValid()) << "a bad text leaves the date invalid";
}

TEST(DateValueTest, DayNumbersCountFromTheFirstOfJanuaryOfYearOne) {
  struct Case {
    const char* text;
    uint32_t dayNumber;
  };
  // Worked for 01-01-2005: 2004 full years give 2004 * 365 = 731460 days, plus 501 - 20 + 5 = 486
  // leap days, plus 1 for the day itself, which makes 731947.
  const Case cases[] = {
      {"01-01-0001", 1}, {"31-12-0001", 365}, {"01-03-1900", 693655}, {"01-01-2005", 731947},
      {"05-03-2005", 732010}, {"31-12-9999", 3652059},
  };
  for (const Case& c : cases) EXPECT_EQ(DateValue::FromText(c.text).dayNumber, c.dayNumber) << c.text;
}

TEST(DateValueTest, FromPartsKeepsOnlyDatesOfAMonth) {
  EXPECT_EQ(Text(DateValue::FromParts(29, 2, 2004)), "29-02-2004");
  EXPECT_FALSE(DateValue::FromParts(29, 2, 2005).IsValid());
  EXPECT_FALSE(DateValue::FromParts(1, 0, 2005).IsValid());
  EXPECT_FALSE(DateValue::FromParts(1, 13, 2005).IsValid());
  EXPECT_FALSE(DateValue::FromParts(1, 1, 0).IsValid());
  // Day 0 is kept: it falls on the last day of the month before.
  const DateValue zero = DateValue::FromParts(0, 3, 2005);
  // Day 0 of March 2005 is day 31 + 28 + 0 = 59 of the year, the number of 28 February. The date
  // still counts as valid, unlike the text 00-01-2005 above.
  EXPECT_TRUE(zero.IsValid());
  EXPECT_EQ(zero.dayNumber, DateValue::FromText("28-02-2005").dayNumber);
}

TEST(DateValueTest, NextAndPrevDayWalkTheCalendar) {
  DateValue d = DateValue::FromText("28-02-2004");
  d.NextDay();
  EXPECT_EQ(Text(d), "29-02-2004");
  d.NextDay();
  EXPECT_EQ(Text(d), "01-03-2004");
  d = DateValue::FromText("31-12-2005");
  d.NextDay();
  EXPECT_EQ(Text(d), "01-01-2006");
  d.PrevDay();
  EXPECT_EQ(Text(d), "31-12-2005");

  // Day by day over 1899 to 2101 (1900 and 2100 are common years, 2000 is a
  // leap year): each step is the date its text gives, one day number on.
  d = DateValue::FromText("01-01-1899");
  const DateValue first = d;
  // The 74000 steps end on 10-08-2101, so the walk crosses 1900, 2000 and 2100. ASSERT stops at
  // the first bad step, since each later one would fail as well.
  for (int i = 0; i < 74000; ++i) {
    const uint32_t before = d.dayNumber;
    d.NextDay();
    ASSERT_EQ(d.dayNumber, before + 1);
    const std::string text = Text(d);
    // NextDay carries the day number along from step to step; parsing the text computes it from
    // scratch. Comparing both catches a drift that the + 1 check alone would miss.
    ASSERT_EQ(DateValue::FromText(text.c_str()).dayNumber, d.dayNumber) << text;
  }
  EXPECT_EQ(Text(d), "10-08-2101");
  // The same distance backwards must land on the starting date, which tests PrevDay over the same
  // month and year ends.
  for (int i = 0; i < 74000; ++i) d.PrevDay();
  EXPECT_EQ(Text(d), Text(first));
  EXPECT_EQ(d.dayNumber, first.dayNumber);
}

TEST(DateValueTest, InvalidDatesDoNotMove) {
  DateValue d;
  d.NextDay();
  d.PrevDay();
  d.AddYears(1);
  d.SubYears(1);
  EXPECT_EQ(d.day, 100);
  EXPECT_EQ(d.month, 100);
  EXPECT_EQ(d.year, 0);
  EXPECT_EQ(d.dayNumber, 0u);

  // A month set out of range by hand picks no table entry.
  DateValue odd = DateValue::FromText("15-06-2005");
  // The fields are public, so a caller can put in a month that no parser would let through.
  // NextDay and AddYears must then leave day and year alone, and ComputeDayNumber must answer 0.
  odd.month = 13;
  odd.NextDay();
  odd.AddYears(1);
  EXPECT_EQ(odd.day, 15);
  EXPECT_EQ(odd.year, 2005);
  odd.ComputeDayNumber();
  EXPECT_EQ(odd.dayNumber, 0u);
}

TEST(DateValueTest, AddAndSubYearsMove29FebruaryTo28InCommonYears) {
  DateValue d = DateValue::FromText("29-02-2004");
  d.AddYears(1);
  EXPECT_EQ(Text(d), "28-02-2005");
  EXPECT_EQ(d.dayNumber, DateValue::FromText("28-02-2005").dayNumber);
  d = DateValue::FromText("29-02-2004");
  d.AddYears(4);
  EXPECT_EQ(Text(d), "29-02-2008");
  // 2008 - 108 = 1900, a common year, so 29 February becomes 28. The day does not return to 29 by
  // itself in a later leap year.
  d.SubYears(108);
  EXPECT_EQ(Text(d), "28-02-1900");
  // The year is 1900 and n is 1900, so the subtraction would give year 0, which is no valid year;
  // the date stays as it is.
  d.SubYears(1900);
  EXPECT_EQ(Text(d), "28-02-1900") << "only when the year is greater than n";
}

// The result is this date minus the argument, as days, months and years in that order. Months and
// years ignore the day: 28 February to 1 March is one day but also one month, and January 2004
// against November 2005 gives -12 + (1 - 11) = -22 months.
TEST(DateValueTest, DiffGivesDaysMonthsAndYears) {
  int32_t out[3];
  DateValue::FromText("01-03-2005").Diff(out, DateValue::FromText("28-02-2005"));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 0);
  DateValue::FromText("15-01-2004").Diff(out, DateValue::FromText("20-11-2005"));
  EXPECT_EQ(out[0], -675);
  EXPECT_EQ(out[1], -22);
  EXPECT_EQ(out[2], -1);
}

TEST(DateValueTest, LeapYearsAreGregorian) {
  EXPECT_FALSE(DateValue::IsLeapYear(1900));
  EXPECT_TRUE(DateValue::IsLeapYear(2000));
  EXPECT_TRUE(DateValue::IsLeapYear(2004));
  EXPECT_FALSE(DateValue::IsLeapYear(2005));
  EXPECT_FALSE(DateValue::IsLeapYear(2100));
}

TEST(DateValueTest, FormatWritesByPatternWithinTheGivenSize) {
  const DateValue d = DateValue::FromParts(5, 3, 2005);
  struct Case {
    const char* pattern;
    char sep;
    const char* expected;
  };
  // A separator of 0 writes none. An unknown letter such as x writes nothing itself but keeps its
  // place between separators, hence the two dots in 05..03.
  const Case cases[] = {
      {"dmY", '-', "05-03-2005"}, {"Ymd", 0, "20050305"}, {"y", '-', "05"},
      {"dmy", '/', "05/03/05"},   {"dxm", '.', "05..03"},  {"", '-', ""},
  };
  for (const Case& c : cases) {
    char buf[32];
    EXPECT_EQ(d.Format(buf, sizeof buf, c.pattern, c.sep, 0), buf);
    EXPECT_STREQ(buf, c.expected) << c.pattern;
    d.Format(buf, sizeof buf, c.pattern, c.sep, 1);
    EXPECT_STREQ(buf, c.expected) << "english changes no letter";
  }
  char buf[8];
  std::memset(buf, 'Z', sizeof buf);
  // The size counts the NUL: 5 leaves room for the four characters 05-0. The Z at buf[5] proves
  // that nothing was written behind the given size.
  d.Format(buf, 5, "dmY", '-', 0);
  EXPECT_STREQ(buf, "05-0");
  EXPECT_EQ(buf[5], 'Z');
  d.Format(buf, 1, "dmY", '-', 0);
  EXPECT_STREQ(buf, "");
  d.Format(buf, sizeof buf, nullptr, '-', 0);
  EXPECT_STREQ(buf, "");
  std::memset(buf, 'Z', sizeof buf);
  // FormatPart follows the same size rule and returns the address of the NUL, where a next part
  // could be appended.
  char* end = d.FormatPart('Y', buf, 3, 0);
  EXPECT_STREQ(buf, "20");
  EXPECT_EQ(end, buf + 2);
}

TEST(DateValueTest, TodayReadsTheClock) {
  // One second before midnight: the time of day must not move the date on to 6 March.
  ASSERT_TRUE(os::SetClockOverride("2005-03-05T23:59:59"));
  const DateValue today = DateValue::Today();
  os::SetClockOverride(nullptr);
  EXPECT_EQ(Text(today), "05-03-2005");
  EXPECT_EQ(today.dayNumber, 732010u);
}

// ------------------------------------------------------------ Date texts

TEST(DateTextTest, LeapYearFlagMakesOnly1900AnExceptionToEveryFourthYear) {
  // This rule parts from DateValue::IsLeapYear at 2100, which counts as a leap year here. 1900 is
  // common in both.
  EXPECT_EQ(LeapYearFlag(1900), 0);
  EXPECT_EQ(LeapYearFlag(2000), 1);
  EXPECT_EQ(LeapYearFlag(2100), 1);
  EXPECT_EQ(LeapYearFlag(2004), 1);
  EXPECT_EQ(LeapYearFlag(2005), 0);
}

TEST(DateTextTest, DayOfYear) {
  EXPECT_EQ(DayOfYear(2004, 3, 1), 61u);
  EXPECT_EQ(DayOfYear(2005, 3, 1), 60u);
  EXPECT_EQ(DayOfYear(2005, 12, 31), 365u);
  // 31 February is simply 31 + 31 = 62. Only a month outside 1 to 12 or a day of 0 gives 0, so a
  // result above 0 does not prove that the date exists.
  EXPECT_EQ(DayOfYear(2005, 2, 31), 62u) << "the day is not compared with the month";
  EXPECT_EQ(DayOfYear(2005, 0, 1), 0u);
  EXPECT_EQ(DayOfYear(2005, 13, 1), 0u);
  EXPECT_EQ(DayOfYear(2005, -1, 1), 0u);
  EXPECT_EQ(DayOfYear(2005, 1, 0), 0u);
}

TEST(DateTextTest, ParseDateTextReadsDayOfYearAndDaysLeft) {
  struct Case {
    const char* text;
    uint8_t valid;
    int32_t dayOfYear, daysLeft, day, month, year;
  };
  // Days left include the day itself, so 31 December has 1. The year 2100 has 366 days here: 1
  // March is day 61 and 366 - 61 + 1 = 306 remain. For 32-12-2005 the sum 334 + 32 = 366 is cut to
  // 365, with 0 days left.
  const Case cases[] = {
      {"31-12-2005", 1, 365, 1, 31, 12, 2005},
      {"01-01-2004", 1, 1, 366, 1, 1, 2004},
      {"01-03-2100", 1, 61, 306, 1, 3, 2100},
      {"00-00-2005", 1, 0, 365, 0, 0, 2005},  // no day of the year: days left cut to the year
      {"32-12-2005", 1, 365, 0, 32, 12, 2005},
      {"-5-03-2005", 1, 0, 365, 0, 3, 2005},  // a part with a sign reads as 0
      {"00-00-0000", 0, 0, 0, 0, 0, 0},
      {"15-06-0000", 0, 0, 0, 0, 0, 0},
      {"1-1-2005", 0, 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    const DateTextInfo& info = *ParseDateText(text.c_str());
    EXPECT_EQ(info.valid, c.valid) << c.text;
    EXPECT_EQ(info.dayOfYear, c.dayOfYear) << c.text;
    EXPECT_EQ(info.daysLeft, c.daysLeft) << c.text;
    EXPECT_EQ(info.day, c.day) << c.text;
    EXPECT_EQ(info.month, c.month) << c.text;
    EXPECT_EQ(info.year, c.year) << c.text;
    if (!c.valid) {
      EXPECT_EQ(info.dayCount, 0) << c.text;
    }
  }
  EXPECT_EQ(ParseDateText(nullptr)->valid, 0);
  // 1 January 1604 is day 1 of the text family's count, which therefore has another origin than
  // DateValue's day numbers.
  EXPECT_EQ(ParseDateText("01-01-1604")->dayCount, 1);
  // Both sides are pointers to the same record, so a caller who needs two dates must copy the
  // first one's fields.
  EXPECT_EQ(ParseDateText("01-01-2005"), ParseDateText("02-01-2005")) << "one record, overwritten";
}

TEST(DateTextTest, ParseDateTextReadsEachPartAsAFieldNumber) {
  // Every part must read as FieldToInt reads its characters (blanks, a
  // sign, digits, stopping at anything else), a negative value as 0: texts
  // made of digits, blanks, signs and other characters in every place.
  const char kChars[] = "0123456789 \t\r+-x.";
  // A fixed seed gives the same 5000 texts on each run, so a failure can be repeated.
  uint32_t seed = 2005;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat in short cycles. The
    // - 1 keeps the string's closing NUL out of the texts.
    return (seed >> 16) % (sizeof kChars - 1);
  };
  auto part = [](const std::string& text, size_t at, size_t width) {
    const int32_t v = FieldToInt(text.c_str() + at, static_cast<uint32_t>(width));
    return v < 0 ? 0 : v;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string text(10, ' ');
    for (char& c : text) c = kChars[next()];
    // Only four literal zeros make the text invalid. A year that merely reads as 0, such as four
    // blanks, stays in the test and must come out valid.
    if (text.compare(6, 4, "0000") == 0) continue;
    const DateTextInfo& info = *ParseDateText(text.c_str());
    ASSERT_EQ(info.valid, 1) << text;
    EXPECT_EQ(info.day, part(text, 0, 2)) << text;
    EXPECT_EQ(info.month, part(text, 3, 2)) << text;
    EXPECT_EQ(info.year, part(text, 6, 4)) << text;
  }
}

TEST(DateTextTest, DayCountsOfConsecutiveDaysDifferByOne) {
  // Walk 1600 to 2099 by the calendar.  The text family counts a 29
  // February in 1700 and 1800, which the calendar lacks, so the count steps
  // by two into 1 March of those years and by one everywhere else.
  DateValue d = DateValue::FromText("01-01-1600");
  int32_t previous = ParseDateText("01-01-1600")->dayCount;
  while (d.year < 2100) {
    d.NextDay();
    const std::string text = Text(d);
    const DateTextInfo& info = *ParseDateText(text.c_str());
    ASSERT_EQ(info.valid, 1);
    // True on 1 March of 1700 and 1800, where the flag says leap and the calendar does not. In
    // 1900 both say common, and the walk ends before March 2100.
    const bool skipped29 = d.month == 3 && d.day == 1 && LeapYearFlag(d.year) && !DateValue::IsLeapYear(d.year);
    ASSERT_EQ(info.dayCount - previous, skipped29 ? 2 : 1) << text;
    if (d.year > 1900) {
      // From 1604 to the year before there are (year - 1605) / 4 + 1 fourth years. Past 1900 one
      // of them has no leap day, which cancels the + 1; the formula would be one short for earlier
      // years.
      ASSERT_EQ(info.dayCount, 365 * (d.year - 1604) + (d.year - 1605) / 4 + info.dayOfYear) << text;
    }
    // Kept as a number, since info refers to the record that the next ParseDateText call
    // overwrites.
    previous = info.dayCount;
  }
}

// Only the sign of the order is returned, and separators do not matter. A 0 also stands for a
// null, short or year-0 text, so it does not prove that two dates are equal.
TEST(DateTextTest, CompareDateTexts) {
  EXPECT_EQ(CompareDateTexts("01-01-2005", "31-12-2004"), 1);
  EXPECT_EQ(CompareDateTexts("31-12-2004", "01-01-2005"), -1);
  EXPECT_EQ(CompareDateTexts("15-06-2005", "15/06/2005"), 0);
  EXPECT_EQ(CompareDateTexts("01-01-0000", "31-12-2004"), 0) << "a year of 0 compares equal";
  EXPECT_EQ(CompareDateTexts("31-12-2004", "00-00-0000"), 0);
  EXPECT_EQ(CompareDateTexts(nullptr, "31-12-2004"), 0);
  const ExactText shortText("01-0");
  EXPECT_EQ(CompareDateTexts(shortText.c_str(), "31-12-2004"), 0);
}

TEST(DateTextTest, CountDaysInclusive) {
  struct Case {
    const char* from;
    const char* to;
    int32_t days;
  };
  // Both ends count, so the result is to - from + 1. A period that ends one day before it starts
  // gives 0, the same as an unreadable date, and one that ends four days before gives 1 - 5 + 1 =
  // -3.
  const Case cases[] = {
      {"31-12-1900", "01-01-1901", 2}, {"01-01-2005", "31-12-2005", 365}, {"01-01-2004", "31-12-2004", 366},
      {"28-02-1900", "01-03-1900", 2}, {"15-06-2005", "15-06-2005", 1},   {"02-01-2005", "01-01-2005", 0},
      {"05-01-2005", "01-01-2005", -3}, {"00-00-0000", "01-01-2005", 0},  {"01-01-2005", "1-1-2005", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountDaysInclusive(c.from, c.to), c.days) << c.from << " " << c.to;
}

TEST(DateTextTest, OneYearBeforeGivesTheFirstDayOfTheYearEndingOnTheDate) {
  struct Case {
    const char* date;
    int result;
    const char* start;
  };
  // The start is the day after the same date one year earlier, so 15-06-2005 gives 16-06-2004. At
  // a month's end it rolls to the first of the next month, and from 31 December it stays in the
  // same year.
  const Case cases[] = {
      {"15-06-2005", 1, "16-06-2004"},
      {"28-02-2005", 1, "01-03-2004"},
      {"29-02-2004", 1, "01-03-2003"},
      {"28-02-2004", 1, "01-03-2003"},  // not 29-02-2003, which is no date
      {"31-12-2005", 1, "01-01-2005"},
      {"30-04-2005", 1, "01-05-2004"},
      {"01-01-2005", 1, "02-01-2004"},
      {"15/06/2005", 1, "16-06-2004"},
      {"15-06-0999", 1, "16-06-0998"},
      {"15-06-0001", 1, "16-06-0000"},
      {"30-09-9999", 1, "01-10-9998"},
      {"31-12-9999", 1, "01-01-9999"},
      {" 1-06-2005", 1, "02-06-2004"},
      {"00-06-2005", 0, ""},
      {"15-00-2005", 0, ""},
      {"15-13-2005", 0, ""},
      {"31-04-2005", 0, ""},
      {"29-02-2005", 0, ""},
      {"15-06-0000", 0, ""},
      {"15-06", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    const ExactText date(c.date);
    char out[16];
    // With the buffer full of Z, a failing case passes only if the function itself writes the
    // empty text.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(OneYearBefore(date.c_str(), out, sizeof out), c.result) << c.date;
    EXPECT_STREQ(out, c.start) << c.date;
  }
  char out[16] = "x";
  EXPECT_EQ(OneYearBefore(nullptr, out, sizeof out), 0);
  EXPECT_EQ(OneYearBefore("15-06-2005", nullptr, 11), 0);
  std::memset(out, 'Z', sizeof out);
  // A buffer that is too small gets just the NUL in its first byte and no part of a date.
  EXPECT_EQ(OneYearBefore("15-06-2005", out, 10), 0) << "no room for ten characters and the NUL";
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 'Z');
  EXPECT_EQ(OneYearBefore("15-06-2005", out, 11), 1);
  EXPECT_STREQ(out, "16-06-2004");
}

// Keeps TaxYear as it was before each test and puts it back afterwards, even when an assertion
// ends the test early, so that no other test sees the years set here.
class DaysInTaxYearTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = TaxYear; }
  void TearDown() override { TaxYear = saved_; }
  int32_t saved_ = 0;
};

TEST_F(DaysInTaxYearTest, CountsTheDaysOfAPeriodInsideTheTaxYear) {
  TaxYear = 2005;
  struct Case {
    const char* from;
    const char* to;
    int32_t days;
  };
  // The period is cut to 1 January to 31 December of TaxYear and both ends count. A start of
  // 00-00-0000 leaves the period open to the left: 31 + 28 + 31 = 90 days up to 31 March 2005.
  const Case cases[] = {
      {"15-06-2004", "15-03-2006", 365},
      {"01-07-2005", "31-07-2005", 31},
      {"15-06-2004", "31-01-2005", 31},
      {"01-12-2005", "15-01-2006", 31},
      {"01-01-2000", "31-12-2010", 365},
      {"15-06-2005", "15-06-2005", 1},
      {"01-03-2004", "31-03-2004", 0},  // wholly before the tax year
      {"01-03-2006", "31-03-2006", 0},  // wholly after it
      {"01-12-2004", "31-12-2004", 0},
      {"01-01-2006", "31-12-2007", 0},
      {"01-07-2005", "01-06-2005", 0},  // ends before it starts
      {"00-00-0000", "31-03-2005", 90},
  };
  for (const Case& c : cases) EXPECT_EQ(DaysInTaxYear(c.from, c.to), c.days) << c.from << " " << c.to;
  EXPECT_EQ(DaysInTaxYear(nullptr, "31-03-2005"), 0);
  EXPECT_EQ(DaysInTaxYear("01-01-2005", nullptr), 0);
  const ExactText shortTo("31-0");
  EXPECT_EQ(DaysInTaxYear("01-01-2005", shortTo.c_str()), 0);

  TaxYear = 2004;
  EXPECT_EQ(DaysInTaxYear("01-01-2000", "31-12-2010"), 366);
  // 15 June is day 167 of 2004, and 366 - 167 + 1 = 200.
  EXPECT_EQ(DaysInTaxYear("15-06-2004", "15-03-2006"), 200);
}

TEST(DateTextTest, FormatDateTextRelaysByFlags) {
  struct Case {
    const char* date;
    uint32_t flags;
    // A std::string makes EXPECT_EQ compare characters; two char pointers would be compared by
    // address.
    std::string expected;
  };
  // Long forms are padded to a width of 20: 13 characters get 3 blanks centred or 7 at the right.
  // Centre wins over right, French over English and a numeric layout over both. A long form needs
  // an existing date and otherwise returns the text unchanged, while a numeric layout just moves
  // the digits, as in 20051305. The split literal in décembre stops the hex escape from taking in
  // the c and e.
  const Case cases[] = {
      {"05-03-2005", kDateLongEnglish, "March 5, 2005"},
      {"05-03-2005", kDateLongFrench, "le 5 mars 2005"},
      {"05-03-2005", kDateLongEnglish | kDateCentre, "   March 5, 2005"},
      {"05-03-2005", kDateLongEnglish | kDateRight, "       March 5, 2005"},
      {"05-03-2005", kDateLongEnglish | kDateCentre | kDateRight, "   March 5, 2005"},
      {"05-03-2005", kDateLongFrench | kDateLongEnglish, "le 5 mars 2005"},
      {"01-02-2004", kDateLongFrench, "le 1 f\xE9vrier 2004"},
      {"15-08-2005", kDateLongFrench, "le 15 ao\xFBt 2005"},
      {"25-12-2005", kDateLongFrench, "le 25 d\xE9" "cembre 2005"},
      {"30-09-2005", kDateLongFrench | kDateCentre, "le 30 septembre 2005"},  // 20 characters
      {"30-09-2005", kDateLongEnglish | kDateRight, "  September 30, 2005"},
      {"05-03-2005", kDateDdMmYyyy | kDateDash, "05-03-2005"},
      {"05-03-2005", kDateDdMmYyyy, "05032005"},
      {"05-03-2005", kDateYyyyMmDd, "20050305"},
      {"05-03-2005", kDateYyMmDd, "050305"},
      {"05-03-2005", kDateDdMmYy | kDateBlank, "05 03 05"},
      {"05-03-2005", kDateMmDd | kDateTwoBlanks, "03  05"},
      {"05-03-2005", kDateMmYy | kDateDash | kDateTwoBlanks, "03-05"},
      {"05-03-2005", kDateYyMm, "0503"},
      {"05-03-2005", kDateDdMm, "0503"},
      {"05-03-2005", kDateYyyy, "2005"},
      {"05-03-2005", kDateYyyyMmDd | kDateDdMmYy, "050305"},  // the first flag of the list decides
      {"05-03-2005", kDateYyyy | kDateLongEnglish, "2005"},
      {"05-03-2005", kDateYyyyMmDd | kDateLongEnglish, "2005 03 05"},
      {"05-03-2005", 0, "05-03-2005"},
      {"05-03-2005", kDateDash | kDateCentre, "05-03-2005"},
      {"5-3-2005", kDateLongEnglish, "5-3-2005"},
      {"05-13-2005", kDateLongEnglish, "05-13-2005"},  // no month 13 to name
      {"05-00-2005", kDateLongFrench, "05-00-2005"},
      {"31-04-2005", kDateLongEnglish, "31-04-2005"},
      {"00-04-2005", kDateLongEnglish, "00-04-2005"},
      {"05-13-2005", kDateYyyyMmDd, "20051305"},
  };
  for (const Case& c : cases) {
    const ExactText date(c.date);
    EXPECT_EQ(FormatDateText(date.c_str(), c.flags), c.expected) << c.date << " " << std::hex << c.flags;
  }
  EXPECT_STREQ(FormatDateText(nullptr, kDateYyyyMmDd), "");
  // Compares addresses: the second call reuses the first one's buffer, so a caller must copy a
  // text it wants to keep.
  EXPECT_EQ(FormatDateText("05-03-2005", 8), FormatDateText("06-03-2005", 8)) << "one buffer, overwritten";
}

}  // namespace
