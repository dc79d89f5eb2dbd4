/*
 * Answers the time either from the system clock or from one fixed reading held in file-scope
 * state. While an override is set, time stands still: each call returns the same stored value. A
 * new override is checked completely before it touches that state.
 */
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/os/os.h"

namespace os {
namespace {

bool g_overridden = false;
LocalTime g_fixed{};

// Gives -1 at the first non-digit, so the caller's lower bounds also reject malformed fields: a
// month of "1x" becomes -1, below 1.
int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

LocalTime Now() {
  if (g_overridden) return g_fixed;
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  time_t secs = static_cast<time_t>(ms / 1000);
  struct tm tmv;
  std::memset(&tmv, 0, sizeof tmv);
  localtime_r(&secs, &tmv);
  LocalTime t{};
  t.year = tmv.tm_year + 1900;
  t.month = tmv.tm_mon + 1;
  t.day = tmv.tm_mday;
  t.hour = tmv.tm_hour;
  t.minute = tmv.tm_min;
  t.second = tmv.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  t.epochSeconds = static_cast<int64_t>(secs);
  // tm_gmtoff counts seconds east of UTC, hence the sign change: five hours west is -18000 and
  // gives 300.
  t.zoneMinutes = static_cast<int>(-tmv.tm_gmtoff / 60);
  t.daylight = tmv.tm_isdst > 0;
  t.weekday = tmv.tm_wday;
  return t;
}

bool SetClockOverride(const char* text) {
  if (!text) {
    g_overridden = false;
    return true;
  }
  if (std::strlen(text) != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return false;
  int year = Digits(text, 4), month = Digits(text + 5, 2), day = Digits(text + 8, 2);
  int hour = Digits(text + 11, 2), minute = Digits(text + 14, 2), second = Digits(text + 17, 2);
  if (year < 1900 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return false;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February stands as 29 in the table: 2000 keeps it, while 1900 gets 28.
  int maxDay = month == 2 && !leap ? 28 : kDays[month - 1];
  if (day > maxDay) return false;
  struct tm tmv;
  std::memset(&tmv, 0, sizeof tmv);
  tmv.tm_year = year - 1900;
  tmv.tm_mon = month - 1;
  tmv.tm_mday = day;
  tmv.tm_hour = hour;
  tmv.tm_min = minute;
  tmv.tm_sec = second;
  // A negative flag makes mktime work out whether daylight saving applies.
  tmv.tm_isdst = -1;
  time_t secs = mktime(&tmv);
  LocalTime t{};
  // Taken from the parsed numbers, since mktime may shift tmv for an hour that a daylight saving
  // change skips.
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.epochSeconds = static_cast<int64_t>(secs);
  t.zoneMinutes = static_cast<int>(-tmv.tm_gmtoff / 60);
  t.daylight = tmv.tm_isdst > 0;
  t.weekday = tmv.tm_wday;
  g_fixed = t;
  g_overridden = true;
  return true;
}

}  // namespace os
