// Feeds arbitrary bytes to every reader of date texts: the DateValue text
// reader and the date-text routines, on the input as one terminated text and
// split in two, and writes what was read back through the formatters into
// buffers of exactly the size given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/dates.h"
#include "common/settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void ReadOne(const char* text, uint32_t flags, size_t outSize) {
  DateValue d = DateValue::FromText(text);
  if (d.IsValid()) {
    // A date read back from its own text is the same date.
    char buf[11];
    d.Format(buf, sizeof buf, "dmY", '-', 1);
    Check(DateValue::FromText(buf).dayNumber == d.dayNumber);
    DateValue next = d;
    next.NextDay();
    next.PrevDay();
    Check(next.dayNumber == d.dayNumber && next.day == d.day && next.month == d.month);
    next.AddYears(static_cast<uint16_t>(flags & 0xFF));
    next.SubYears(static_cast<uint16_t>(flags & 0xFF));
  }
  int32_t diff[3];
  d.Diff(diff, DateValue::FromParts(static_cast<uint8_t>(flags), static_cast<uint8_t>(flags >> 8),
                                    static_cast<uint16_t>(flags >> 16)));
  std::vector<char> dst(outSize ? outSize : 1);
  d.Format(dst.data(), outSize, "dmYyxYmd", static_cast<char>(flags), 0);
  Check(outSize == 0 || std::strlen(dst.data()) < outSize);

  const DateTextInfo info = *ParseDateText(text);
  if (info.valid) Check(info.dayOfYear >= 0 && info.dayOfYear <= 366 && info.daysLeft <= 366);
  (void)DayOfYear(static_cast<uint32_t>(info.year), info.month, static_cast<uint32_t>(info.day));

  std::vector<char> out(outSize ? outSize : 1);
  if (OneYearBefore(text, out.data(), outSize) == 1) {
    Check(std::strlen(out.data()) == 10);
    // A real date, unless the year before was year 0.
    const bool yearZero = std::memcmp(out.data() + 6, "0000", 4) == 0;
    Check(DateValue::FromText(out.data()).IsValid() || yearZero);
    Check(ParseDateText(out.data())->valid == 1 || yearZero);
  } else if (outSize) {
    Check(out[0] == 0);
  }

  const char* relaid = FormatDateText(text, flags);
  Check(std::strlen(relaid) < 64);
  // A long form is never longer than 20 characters; a text that has none
  // comes back unchanged.
  const uint32_t layouts = kDateDdMmYy | kDateDdMmYyyy | kDateYyMmDd | kDateYyyyMmDd | kDateMmDd | kDateMmYy |
                           kDateYyMm | kDateDdMm | kDateYyyy;
  if ((flags & (kDateLongEnglish | kDateLongFrench)) && !(flags & layouts))
    Check(std::strlen(relaid) <= 20 || std::strncmp(relaid, text, 63) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t flags = 0;
  for (size_t i = 0; i < size && i < 4; ++i) flags |= static_cast<uint32_t>(data[i]) << (8 * i);
  const size_t outSize = size ? data[size - 1] % 16 : 0;

  // The whole input as a terminated text, and its two halves.
  std::vector<char> whole(data, data + size);
  whole.push_back('\0');
  std::vector<char> first(data, data + size / 2);
  first.push_back('\0');
  std::vector<char> second(data + size / 2, data + size);
  second.push_back('\0');

  ReadOne(whole.data(), flags, outSize);
  ReadOne(first.data(), flags >> 3, outSize);
  ReadOne(second.data(), flags >> 5, outSize + 1);

  const int cmp = CompareDateTexts(first.data(), second.data());
  Check(cmp >= -1 && cmp <= 1);
  Check(CompareDateTexts(second.data(), first.data()) == -cmp);
  (void)CountDaysInclusive(first.data(), second.data());

  const int32_t savedYear = TaxYear;
  TaxYear = size ? 1990 + data[0] % 30 : 2005;
  const int32_t days = DaysInTaxYear(first.data(), second.data());
  Check(days >= 0 && days <= 366 + 99);
  TaxYear = savedYear;
  return 0;
}
