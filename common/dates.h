// Dates.  Client data gives dates as dd-mm-yyyy texts (birth, death,
// arrival and departure dates, periods of slips and statements); forms and
// e-filing records take them back as texts.  Two families handle them:
//
// - DateValue: day, month, year and a day number of the proleptic Gregorian
//   calendar (1 January of year 1 is day 1), with the Gregorian leap rule.
// - The date-text routines, which work on dd-mm-yyyy texts directly and use
//   LeapYearFlag: every fourth year is a leap year except 1900.  Their day
//   counts start in 1604, so consecutive days always differ by one.
//
// Date texts: day in characters 1-2, month in 4-5, year in 7-10; the
// separators are not looked at.  No routine reads beyond a text's NUL, and a
// month outside 1-12 or a day outside its month is refused before it picks an
// entry of any table.  Texts are Latin-1 (the French month names).
#pragma once

#include <cstddef>
#include <cstdint>

class DateValue {
 public:
  // The invalid date: day 100, month 100, year 0, day number 0.
  DateValue() = default;

  // Today's date from the local clock; invalid when the clock gives no date.
  static DateValue Today();
  // SetText of text.
  static DateValue FromText(const char* text);
  // The date when month is 1 to 12, year not 0 and day at most the days of
  // the month; a day of 0 is kept (it stands for the last day of the month
  // before).  Otherwise invalid.
  static DateValue FromParts(uint8_t day, uint8_t month, uint16_t year);

  // Sets the date from a dd-mm-yyyy text: at least ten characters, digits in
  // the day, month and year places, a day of that month and a year not 0.
  // Anything else leaves the date invalid; a null text changes nothing.
  void SetText(const char* text);

  // out[0] = day number - other's; out[1] = the months between them
  // (month - other's + 12 x (year - other's)); out[2] = year - other's.
  void Diff(int32_t (&out)[3], const DateValue& other) const;

  // The next and the previous calendar day.  An invalid date stays as it is.
  void NextDay();
  void PrevDay();
  // n years later or earlier (SubYears only when the year is greater than
  // n); 29 February becomes 28 February in a common year.  An invalid date
  // stays as it is.
  void AddYears(uint16_t n);
  void SubYears(uint16_t n);

  // Month below 13, day below 32, year not 0 and day number not 0.
  bool IsValid() const;
  static bool IsLeapYear(uint32_t year);
  // Recomputes the day number from day, month and year: 0 when the month is
  // not 1 to 12 or the year is 0.
  void ComputeDayNumber();

  // Writes the date by pattern into dst (at most dstSize - 1 characters and
  // a NUL) and returns dst.  Letters: Y year "%04u", y year modulo 100
  // "%02u", m month "%02u", d day "%02u"; other letters write nothing.  sep,
  // when not NUL, goes before every letter but the first.  "dmY" with '-'
  // gives dd-mm-yyyy; "Ymd" with no separator gives yyyymmdd.  english does
  // not change these letters.  A null pattern writes the empty text.
  char* Format(char* dst, size_t dstSize, const char* pattern, char sep, uint8_t english) const;
  // Writes one pattern letter at dst (at most dstSize - 1 characters and a
  // NUL) and returns the end of what it wrote.
  char* FormatPart(char letter, char* dst, size_t dstSize, uint8_t english) const;

  uint8_t day = 100;
  uint8_t month = 100;
  uint16_t year = 0;
  uint32_t dayNumber = 0;
};

// What ParseDateText read of a date text.
struct DateTextInfo {
  // 365 x (year - 1604) + the leap years (LeapYearFlag) from 1604 to
  // year - 1 + dayOfYear.
  int32_t dayCount;
  int32_t dayOfYear;  // 1 to 365 or 366
  int32_t daysLeft;   // days left in the year, this one included
  int32_t day;
  int32_t month;
  int32_t year;
  uint8_t valid;  // 1 when the text was read; else 0 and every field 0
};

// 1 when year is a multiple of 4 other than 1900, else 0.
int LeapYearFlag(uint32_t year);

// Days before the month (LeapYearFlag's row) plus day: 0 when the month is
// not 1 to 12 or the day is 0.  The day is not compared with the month's
// length.
uint32_t DayOfYear(uint32_t year, int month, uint32_t day);

// Reads a dd-mm-yyyy text into the routine's own record, which the next call
// overwrites.  A null text, one shorter than ten characters or a year of
// "0000" gives the cleared record.  Each part reads as a number that ends at
// its first non-digit (a part with a sign reads as 0).  A day of the year
// beyond the year's end is cut to its last day.
const DateTextInfo* ParseDateText(const char* text);

// -1, 0 or 1 as a is before, on or after b; 0 when the year of either is 0.
int CompareDateTexts(const char* a, const char* b);

// Days from from to to, both included (1 for the same day, 0 or less when to
// is before from); 0 when either text cannot be read.
int32_t CountDaysInclusive(const char* from, const char* to);

// Writes to out (dstSize at least 11) the first day of the one-year period
// that ends on date, as dd-mm-yyyy: the day after the same date a year
// earlier, and the first of the next month for the last day of a month
// (28-02-2005 gives 01-03-2004, 31-12-2005 gives 01-01-2005).  Returns 1;
// 0 with out empty for a null pointer, an out too small, or a text that is
// not a date of year 1 or later.
int OneYearBefore(const char* date, char* out, size_t outSize);

// The days of the period from to to (both included) that fall in the tax
// year (TaxYear): a start before the year counts from 1 January, an end
// after it up to 31 December.  0 for a null text, and for a period that ends
// before the tax year, starts after it or ends before it starts.
int32_t DaysInTaxYear(const char* from, const char* to);

// Flags of FormatDateText.  The separator: a blank with kDateBlank or a long
// form, else "-" with kDateDash, else two blanks with kDateTwoBlanks, else
// none.  The first of the layout flags, in the order of this list, decides.
enum : uint32_t {
  kDateDdMmYy = 0x0001,
  kDateDdMmYyyy = 0x0002,
  kDateYyMmDd = 0x0004,
  kDateYyyyMmDd = 0x0008,
  kDateMmDd = 0x0010,
  kDateMmYy = 0x0200,
  kDateYyMm = 0x0400,
  kDateDdMm = 0x0020,
  kDateYyyy = 0x0100,
  kDateLongFrench = 0x0080,   // "le 5 mars 2005"
  kDateLongEnglish = 0x0040,  // "March 5, 2005"
  kDateCentre = 0x0800,       // long forms: centred in 20 characters
  kDateRight = 0x8000,        // long forms: right-aligned in 20 characters
  kDateBlank = 0x1000,
  kDateDash = 0x2000,
  kDateTwoBlanks = 0x4000,
};

// Re-lays a dd-mm-yyyy text by flags into the routine's own buffer, which
// the next call overwrites.  A text shorter than ten characters, a text
// without a layout flag, and a long form of a text whose month or day is not
// a date come back unchanged.  A null text gives the empty text.
const char* FormatDateText(const char* date, uint32_t flags);
