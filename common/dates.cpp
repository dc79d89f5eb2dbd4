#include "common/dates.h"

#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "platform/os/os.h"

namespace {

// Days before each month, for a common and for a leap year; entry 12 is the
// length of the year.
constexpr uint16_t kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

const char* const kMonthEnglish[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthFrench[12] = {"janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\xE9" "cembre"};

constexpr size_t kDateTextLength = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool MonthInRange(int32_t month) { return month >= 1 && month <= 12; }

// Length of the month; month must be 1 to 12.
uint32_t MonthLength(int32_t month, bool leap) {
  return kDaysBefore[leap][month] - kDaysBefore[leap][month - 1];
}

uint32_t GregorianMonthLength(int32_t month, uint32_t year) {
  return MonthLength(month, DateValue::IsLeapYear(year));
}

uint32_t TextMonthLength(int32_t month, int32_t year) {
  return MonthLength(month, LeapYearFlag(static_cast<uint32_t>(year)) != 0);
}

// Floor division by 4 for any sign.
int32_t FloorQuarter(int32_t v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); }

// Appends characters while room is left for the terminating NUL.
struct Writer {
  char* dst;
  size_t room;
  size_t length = 0;
  void Put(char c) {
    if (length < room) dst[length++] = c;
  }
  void Put(const char* s) {
    for (; *s; ++s) Put(*s);
  }
  void Put(const char* s, size_t n) {
    for (size_t i = 0; i < n && s[i]; ++i) Put(s[i]);
  }
  void End() { dst[length] = 0; }
};

// Day, month and year of a date text, each read as a number that ends at its
// first non-digit; a part the text does not reach reads as 0, and a part
// with a sign as 0 (a date has none).
struct TextParts {
  int32_t day, month, year;
};

// Reads the part as FieldToInt reads a field (leading blanks, a sign,
// digits), with a negative value as 0.  A part has at most four characters,
// so it cannot reach the 32-bit limits; the scan is made here, since dates
// are read many times for each person.
int32_t ReadPart(const char* text, size_t textLen, size_t at, size_t width) {
  if (textLen <= at) return 0;
  const char* p = text + at;
  const size_t n = textLen - at < width ? textLen - at : width;
  size_t i = 0;
  while (i < n && (p[i] == ' ' || (p[i] >= '\t' && p[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  int32_t v = 0;
  for (; i < n && IsDigit(p[i]); ++i) v = v * 10 + (p[i] - '0');
  return negative ? 0 : v;
}

TextParts ReadTextParts(const char* text) {
  const size_t len = strnlen(text, kDateTextLength);
  return {ReadPart(text, len, 0, 2), ReadPart(text, len, 3, 2), ReadPart(text, len, 6, 4)};
}

// Day of the year for parts read from a text (all 0 or more).
int32_t TextDayOfYear(const TextParts& p) {
  return static_cast<int32_t>(
      DayOfYear(static_cast<uint32_t>(p.year), p.month, static_cast<uint32_t>(p.day)));
}

DateTextInfo g_dateInfo;
char g_dateText[64];

}  // namespace

// ---------------------------------------------------------------- DateValue

DateValue DateValue::Today() {
  const os::LocalTime now = os::Now();
  if (now.year < 1 || now.year > 0xFFFF || now.month < 1 || now.month > 12 || now.day < 1 || now.day > 31)
    return DateValue();
  return FromParts(static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.month),
                   static_cast<uint16_t>(now.year));
}

DateValue DateValue::FromText(const char* text) {
  DateValue d;
  d.SetText(text);
  return d;
}

DateValue DateValue::FromParts(uint8_t day, uint8_t month, uint16_t year) {
  DateValue d;
  if (!MonthInRange(month) || year == 0 || day > GregorianMonthLength(month, year)) return d;
  d.day = day;
  d.month = month;
  d.year = year;
  d.ComputeDayNumber();
  return d;
}

void DateValue::SetText(const char* text) {
  if (!text) return;
  *this = DateValue();
  if (strnlen(text, kDateTextLength) < kDateTextLength) return;
  static constexpr int kDigitPlaces[] = {0, 1, 3, 4, 6, 7, 8, 9};
  for (int i : kDigitPlaces)
    if (!IsDigit(text[i])) return;
  const int32_t d = (text[0] - '0') * 10 + (text[1] - '0');
  const int32_t m = (text[3] - '0') * 10 + (text[4] - '0');
  const int32_t y = (text[6] - '0') * 1000 + (text[7] - '0') * 100 + (text[8] - '0') * 10 + (text[9] - '0');
  // Year 0 has no place in the calendar, whose first day is 1 January of
  // year 1.
  if (d == 0 || !MonthInRange(m) || y == 0) return;
  if (static_cast<uint32_t>(d) > GregorianMonthLength(m, static_cast<uint32_t>(y))) return;
  day = static_cast<uint8_t>(d);
  month = static_cast<uint8_t>(m);
  year = static_cast<uint16_t>(y);
  ComputeDayNumber();
}

void DateValue::Diff(int32_t (&out)[3], const DateValue& other) const {
  out[0] = static_cast<int32_t>(static_cast<int64_t>(dayNumber) - static_cast<int64_t>(other.dayNumber));
  out[1] = (static_cast<int32_t>(month) - other.month) + 12 * (static_cast<int32_t>(year) - other.year);
  out[2] = static_cast<int32_t>(year) - other.year;
}

void DateValue::NextDay() {
  if (!MonthInRange(month)) return;
  ++dayNumber;
  if (day < GregorianMonthLength(month, year)) {
    ++day;
  } else if (month < 12) {
    day = 1;
    ++month;
  } else {
    day = 1;
    month = 1;
    ++year;
  }
}

void DateValue::PrevDay() {
  if (dayNumber == 0 || !MonthInRange(month)) return;
  --dayNumber;
  if (day > 1) {
    --day;
  } else if (month > 1) {
    --month;
    day = static_cast<uint8_t>(GregorianMonthLength(month, year));
  } else {
    day = 31;
    month = 12;
    --year;
  }
}

void DateValue::AddYears(uint16_t n) {
  if (!MonthInRange(month)) return;
  year = static_cast<uint16_t>(year + n);
  if (month == 2 && day == 29 && !IsLeapYear(year)) day = 28;
  ComputeDayNumber();
}

void DateValue::SubYears(uint16_t n) {
  if (!MonthInRange(month) || year <= n) return;
  year = static_cast<uint16_t>(year - n);
  if (month == 2 && day == 29 && !IsLeapYear(year)) day = 28;
  ComputeDayNumber();
}

bool DateValue::IsValid() const { return month < 13 && day < 32 && year != 0 && dayNumber != 0; }

bool DateValue::IsLeapYear(uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void DateValue::ComputeDayNumber() {
  if (!MonthInRange(month) || year == 0) {
    dayNumber = 0;
    return;
  }
  const uint32_t y = year - 1u;
  dayNumber = 365 * y + y / 4 - y / 100 + y / 400 + kDaysBefore[IsLeapYear(year)][month - 1] + day;
}

char* DateValue::Format(char* dst, size_t dstSize, const char* pattern, char sep, uint8_t english) const {
  if (!dst || dstSize == 0) return dst;
  dst[0] = 0;
  if (!pattern) return dst;
  char* end = dst;
  for (const char* p = pattern; *p; ++p) {
    const size_t used = static_cast<size_t>(end - dst);
    if (p != pattern && sep != 0 && used + 1 < dstSize) {
      *end++ = sep;
      *end = 0;
    }
    end = FormatPart(*p, end, dstSize - static_cast<size_t>(end - dst), english);
  }
  return dst;
}

char* DateValue::FormatPart(char letter, char* dst, size_t dstSize, uint8_t /*english*/) const {
  if (!dst || dstSize == 0) return dst;
  char text[8];
  int n;
  switch (letter) {
    case 'Y': n = std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(year)); break;
    case 'y': n = std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(year % 100)); break;
    case 'm': n = std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(month)); break;
    case 'd': n = std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(day)); break;
    default: n = 0; text[0] = 0; break;
  }
  Writer w{dst, dstSize - 1};
  w.Put(text, static_cast<size_t>(n));
  w.End();
  return dst + w.length;
}

// ------------------------------------------------------------ Date texts

int LeapYearFlag(uint32_t year) { return year % 4 == 0 && year != 1900 ? 1 : 0; }

uint32_t DayOfYear(uint32_t year, int month, uint32_t day) {
  if (!MonthInRange(month) || day == 0) return 0;
  return kDaysBefore[LeapYearFlag(year)][month - 1] + day;
}

const DateTextInfo* ParseDateText(const char* text) {
  g_dateInfo = DateTextInfo{};
  if (!text || strnlen(text, kDateTextLength) < kDateTextLength || std::memcmp(text + 6, "0000", 4) == 0)
    return &g_dateInfo;
  const TextParts p = ReadTextParts(text);
  const int32_t dayOfYear = TextDayOfYear(p);
  const int32_t yearLength = LeapYearFlag(static_cast<uint32_t>(p.year)) ? 366 : 365;
  // Leap years of [1604, year - 1]: multiples of 4 less 1900.
  const int32_t leapYears = FloorQuarter(p.year - 1) - 400 - (p.year > 1900 ? 1 : 0);
  g_dateInfo.dayCount = 365 * (p.year - 1604) + leapYears + dayOfYear;
  g_dateInfo.dayOfYear = dayOfYear > yearLength ? yearLength : dayOfYear;
  const int32_t daysLeft = yearLength - dayOfYear + 1;
  g_dateInfo.daysLeft = daysLeft > yearLength ? yearLength : daysLeft;
  g_dateInfo.day = p.day;
  g_dateInfo.month = p.month;
  g_dateInfo.year = p.year;
  g_dateInfo.valid = 1;
  return &g_dateInfo;
}

int CompareDateTexts(const char* a, const char* b) {
  if (!a || !b) return 0;
  if (ReadTextParts(a).year == 0 || ReadTextParts(b).year == 0) return 0;
  const int32_t countA = ParseDateText(a)->dayCount;
  const int32_t countB = ParseDateText(b)->dayCount;
  return countA < countB ? -1 : (countA > countB ? 1 : 0);
}

int32_t CountDaysInclusive(const char* from, const char* to) {
  const DateTextInfo first = *ParseDateText(from);
  const DateTextInfo& last = *ParseDateText(to);
  if (!first.valid || !last.valid) return 0;
  return last.dayCount - first.dayCount + 1;
}

int OneYearBefore(const char* date, char* out, size_t outSize) {
  if (!out || outSize == 0) return 0;
  out[0] = 0;
  if (!date || outSize < kDateTextLength + 1) return 0;
  TextParts p = ReadTextParts(date);
  if (!MonthInRange(p.month) || p.year < 1 || p.day < 1 ||
      static_cast<uint32_t>(p.day) > TextMonthLength(p.month, p.year))
    return 0;
  if (static_cast<uint32_t>(p.day) < TextMonthLength(p.month, p.year)) {
    ++p.day;
    --p.year;
    // The same day a year earlier may not exist (28 February of a leap year
    // is followed by the 29th, which a common year lacks): the period then
    // starts on 1 March.
    if (static_cast<uint32_t>(p.day) > TextMonthLength(p.month, p.year)) {
      p.day = 1;
      ++p.month;
    }
  } else if (p.month < 12) {
    p.day = 1;
    ++p.month;
    --p.year;
  } else {
    p.day = 1;
    p.month = 1;
  }
  // "%02d-%02d-%04d", written digit by digit: the day (1 to 31) and the
  // month (1 to 12) have two digits and the year (0 to 9999, from a part of
  // four characters at most) four, so no field is wider than its width.
  const auto put = [](char* at, int32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  put(out, p.day, 2);
  out[2] = '-';
  put(out + 3, p.month, 2);
  out[5] = '-';
  put(out + 6, p.year, 4);
  out[kDateTextLength] = 0;
  return 1;
}

int32_t DaysInTaxYear(const char* from, const char* to) {
  if (!from || !to) return 0;
  TextParts start = ReadTextParts(from);
  TextParts end = ReadTextParts(to);
  if (start.year < TaxYear) start = {1, 1, TaxYear};
  if (end.year > TaxYear) end = {31, 12, TaxYear};
  // A period that ends before the tax year or starts after it leaves one of
  // its ends outside the year after clipping.
  if (start.year != TaxYear || end.year != TaxYear) return 0;
  const int32_t days = TextDayOfYear(end) - TextDayOfYear(start) + 1;
  return days > 0 ? days : 0;
}

const char* FormatDateText(const char* date, uint32_t flags) {
  g_dateText[0] = 0;
  if (!date) return g_dateText;
  Writer w{g_dateText, sizeof g_dateText - 1};
  if (strnlen(date, kDateTextLength) < kDateTextLength) {
    w.Put(date);
    w.End();
    return g_dateText;
  }

  const char* sep = "";
  if (flags & (kDateBlank | kDateLongEnglish | kDateLongFrench))
    sep = " ";
  else if (flags & kDateDash)
    sep = "-";
  else if (flags & kDateTwoBlanks)
    sep = "  ";
  const char* dd = date;
  const char* mm = date + 3;
  const char* yy = date + 8;
  const char* yyyy = date + 6;

  struct Layout {
    uint32_t flag;
    const char* first;
    const char* second;
    const char* third;  // null for two parts
    size_t firstLen, secondLen, thirdLen;
  };
  const Layout layouts[] = {
      {kDateDdMmYy, dd, mm, yy, 2, 2, 2},      {kDateDdMmYyyy, dd, mm, yyyy, 2, 2, 4},
      {kDateYyMmDd, yy, mm, dd, 2, 2, 2},      {kDateYyyyMmDd, yyyy, mm, dd, 4, 2, 2},
      {kDateMmDd, mm, dd, nullptr, 2, 2, 0},   {kDateMmYy, mm, yy, nullptr, 2, 2, 0},
      {kDateYyMm, yy, mm, nullptr, 2, 2, 0},   {kDateDdMm, dd, mm, nullptr, 2, 2, 0},
      {kDateYyyy, yyyy, nullptr, nullptr, 4, 0, 0},
  };
  for (const Layout& l : layouts) {
    if (!(flags & l.flag)) continue;
    w.Put(l.first, l.firstLen);
    if (l.second) {
      w.Put(sep);
      w.Put(l.second, l.secondLen);
    }
    if (l.third) {
      w.Put(sep);
      w.Put(l.third, l.thirdLen);
    }
    w.End();
    return g_dateText;
  }

  if (flags & (kDateLongFrench | kDateLongEnglish)) {
    const TextParts p = ReadTextParts(date);
    if (MonthInRange(p.month) && p.day >= 1 && static_cast<uint32_t>(p.day) <= TextMonthLength(p.month, p.year)) {
      char year[5];
      std::memcpy(year, yyyy, 4);
      year[4] = 0;
      // "le 30 septembre 2005" is the longest: 20 characters.
      char text[32];
      if (flags & kDateLongFrench)
        std::snprintf(text, sizeof text, "le %d %s %s", static_cast<int>(p.day), kMonthFrench[p.month - 1], year);
      else
        std::snprintf(text, sizeof text, "%s %d, %s", kMonthEnglish[p.month - 1], static_cast<int>(p.day), year);
      const size_t len = std::strlen(text);
      size_t blanks = 0;
      if (len < 20) {
        if (flags & kDateCentre)
          blanks = (20 - len) / 2;
        else if (flags & kDateRight)
          blanks = 20 - len;
      }
      for (; blanks > 0; --blanks) w.Put(' ');
      w.Put(text);
      w.End();
      return g_dateText;
    }
  }

  w.Put(date);
  w.End();
  return g_dateText;
}
