#include "output/efile/tiafields.h"

#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "common/dates.h"
#include "common/eventlog.h"
#include "common/idtext.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"

namespace {

constexpr int32_t kFederalCodeDigits = 3;
constexpr int32_t kUnpadded = 0;
constexpr size_t kDateTextLength = 10;
constexpr size_t kPhoneDigitsKept = 10;

// The width flags from the narrowest, and the largest value each allows.
constexpr struct {
  uint32_t flag;
  int digits;
  int64_t limit;
} kWidths[] = {{kFlagWidth1, 1, 9},
               {kFlagWidth2, 2, 99},
               {kFlagWidth3, 3, 999},
               {kFlagWidth4, 4, 9999},
               {kFlagWidth5, 5, 99999}};
constexpr uint32_t kAnyWidth = kFlagWidth1 | kFlagWidth2 | kFlagWidth3 | kFlagWidth4 | kFlagWidth5;

const char* Prefix() { return TiaCodePrefix ? TiaCodePrefix : ""; }

// The longest prefix an amount's segment is composed with by hand.
constexpr size_t kPlainPrefixLongest = 16;
constexpr size_t kAmountSegmentRoom = kTiaAmountSegmentRoom;
static_assert(4 + kPlainPrefixLongest + 8 + 2 * (1 + sizeof(TiaAmountValue::amountText)) + 1 <= kAmountSegmentRoom,
              "a composed amount segment and its terminator fit");
static_assert(sizeof(TiaAmountValue::amountText) == sizeof(TiaAmountValue::wholeText),
              "either text is copied as a whole array of one size");

// "00" to "99": the field's digits are written two at a time.
constexpr auto kDigitPairsTable = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();
constexpr const char* kDigitPairs = kDigitPairsTable.data();

// Composes the TIA segment of an amount: TIA01 the prefix and the field
// zero-padded to digits, then the texts second and, unless null, third, in
// out (kAmountSegmentRoom bytes), as WriteX12Segment composes those
// elements.  It does so only when that composition is known to take them as
// they are: the texts of TiaAmountValue hold digits and a sign alone, so
// the prefix decides; a prefix of capitals and digits needs no guard, has
// no leading blank and fits, and leaves the segment plain (see
// WritePlainX12Segment).  Returns the length, or -1 for any other prefix,
// which goes the general way.  Saves the general composer's per-element
// guard, trim and room tests and the stored copy's conversion for the most
// frequent segment.
int ComposeAmountSegment(char* out, const char* prefix, uint16_t field, int32_t digits, const char* second,
                         size_t secondLength, const char* third, size_t thirdLength) {
  // Byte by byte: every piece is a few characters, for which a call of the
  // library's copy and length routines costs more than the copy.
  char* p = out;
  *p++ = 'T';
  *p++ = 'I';
  *p++ = 'A';
  *p++ = kX12ElementSeparator;
  for (size_t i = 0; prefix[i]; ++i) {
    const char c = prefix[i];
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!plain || i == kPlainPrefixLongest) return -1;
    *p++ = c;
  }
  // The field's digits (at most 5), zero-padded to digits (1 to 4), each
  // pair written straight to its place from the last.
  const int32_t count = field < 10 ? 1 : field < 100 ? 2 : field < 1000 ? 3 : field < 10000 ? 4 : 5;
  if (digits >= 1 && digits <= 4)
    for (int32_t i = count; i < digits; ++i) *p++ = '0';
  char* end = p + count;
  uint32_t rest = field;
  for (; rest >= 100; rest /= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (rest % 100), 2);
  }
  if (rest >= 10) {
    std::memcpy(end - 2, kDigitPairs + 2 * rest, 2);
  } else {
    end[-1] = static_cast<char>('0' + rest);
  }
  p += count;
  // The texts are TiaAmountValue's, whole arrays with their terminator and
  // zeros behind: copied whole (a fixed-size copy, a few moves) and the
  // end set by their length.  The room checked above holds them.
  *p++ = kX12ElementSeparator;
  std::memcpy(p, second, sizeof(TiaAmountValue::amountText));
  p += secondLength;
  if (third) {
    *p++ = kX12ElementSeparator;
    std::memcpy(p, third, sizeof(TiaAmountValue::wholeText));
    p += thirdLength;
  }
  while (p[-1] == kX12ElementSeparator) --p;
  *p = 0;
  return static_cast<int>(p - out);
}

}  // namespace

void FormatTiaCode(char* out, size_t size, const char* prefix, uint32_t number, int32_t digits) {
  if (!out || size == 0) return;
  if (!prefix) prefix = "";
  // The prefix, then the number's digits, zero-padded to digits (1 to 4)
  // when it has fewer; cut, like any text, to the room of out.
  char number10[10];
  const auto [end, ec] = std::to_chars(number10, number10 + sizeof number10, number);
  const size_t count = ec == std::errc() ? static_cast<size_t>(end - number10) : 0;
  const size_t zeros = digits >= 1 && digits <= 4 && count < static_cast<size_t>(digits) ? digits - count : 0;
  size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 < size) out[n++] = c;
  };
  for (const char* p = prefix; *p; ++p) put(*p);
  for (size_t i = 0; i < zeros; ++i) put('0');
  for (size_t i = 0; i < count; ++i) put(number10[i]);
  out[n] = '\0';
}

const char* MakeTiaCode(uint32_t number, int32_t digits) {
  static char code[64];
  const char* prefix = Prefix();
  if (ReturnJurisdiction == 0 && FilingChannel == 0) prefix = "";
  FormatTiaCode(code, sizeof code, prefix, number, digits);
  return code;
}

TiaAmountValue MakeTiaAmountValue(int64_t value, uint32_t flags, bool federal) {
  TiaAmountValue a{};
  a.outcome = TiaAmountValue::kLeftOut;
  a.whole = (flags & kFlagWholeNumber) != 0;
  const bool dollars = !a.whole && federal && (flags & kFlagFederalCents) == 0;
  a.negative = value < 0;
  const uint64_t magnitude = a.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // A marker stands for no value at all: never written and never counted
  // as a refused negative amount.
  if (value == 0 || magnitude == static_cast<uint64_t>(kNotComputed) ||
      magnitude == static_cast<uint64_t>(kEmptyAmount))
    return a;
  if (dollars && magnitude < 100) return a;
  if (a.negative && federal && (flags & kFlagNegativeAllowed) == 0) {
    a.outcome = TiaAmountValue::kNegativeRefused;
    return a;
  }
  int widthDigits = 0;
  // Most amounts have no width flag: one test then spares the table's walk.
  if ((flags & kAnyWidth) != 0) {
    for (const auto& w : kWidths) {
      if ((flags & w.flag) == 0) continue;
      if (value < 0 || value > w.limit) {
        a.outcome = TiaAmountValue::kOverWidth;
        return a;
      }
      if (widthDigits == 0) widthDigits = w.digits;
    }
  }
  a.outcome = TiaAmountValue::kWrite;
  const uint64_t units = dollars ? magnitude / 100 : magnitude;
  a.units = static_cast<int64_t>(units);
  // The digits of units, straight into their text; a whole number with a
  // width flag (so at most 99999) zero-padded to that width.  At most 20
  // digits and a sign: the texts always fit.
  char* amount = a.amountText;
  if (a.negative) *amount++ = '-';
  *amount = 0;
  char* digits = a.whole ? a.wholeText : amount;
  size_t count;
  if (a.whole && widthDigits > 0) {
    uint64_t rest = units;
    count = static_cast<size_t>(widthDigits);
    for (size_t i = count; i > 0; --i) {
      digits[i - 1] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
  } else {
    count = static_cast<size_t>(std::to_chars(digits, digits + sizeof a.wholeText - 2, units).ptr - digits);
  }
  digits[count] = 0;
  a.amountLength = static_cast<uint8_t>(amount - a.amountText) + (a.whole ? 0 : static_cast<uint8_t>(count));
  a.wholeLength = a.whole ? static_cast<uint8_t>(count) : 0;
  if (a.whole) {
    a.result = value;
  } else {
    const int64_t written = dollars ? a.units * 100 : a.units;
    a.result = a.negative ? -written : written;
  }
  return a;
}

int ComposeTiaAmountSegment(char* out, const char* prefix, uint16_t field, bool federal, const TiaAmountValue& a) {
  const bool secondIsAmount = federal || !a.whole;
  return ComposeAmountSegment(out, prefix ? prefix : "", field, federal ? kFederalCodeDigits : kUnpadded,
                              secondIsAmount ? a.amountText : a.wholeText,
                              secondIsAmount ? a.amountLength : a.wholeLength, federal ? a.wholeText : nullptr,
                              a.wholeLength);
}

int64_t PutTiaAmount(uint16_t field, int64_t value, uint32_t flags) {
  const bool federal = ReturnJurisdiction == 0;
  const TiaAmountValue a = MakeTiaAmountValue(value, flags, federal);
  switch (a.outcome) {
    case TiaAmountValue::kLeftOut: return 0;
    case TiaAmountValue::kNegativeRefused:
      ++CurrentRecord().EfileReasons[0][kEfileReasonNegativeAmount];
      return 0;
    case TiaAmountValue::kOverWidth: LogErrorNumber(kErrorTiaWidth); return 0;
    case TiaAmountValue::kWrite: break;
  }
  // The code as MakeTiaCode makes it, with "T" in place of the prefix for
  // kFlagPrefixT, into a buffer of this call rather than through the shared
  // static text and a swapped TiaCodePrefix.
  const char* prefix = (flags & kFlagPrefixT) ? "T" : Prefix();
  if (federal && FilingChannel == 0) prefix = "";
  char segment[kAmountSegmentRoom];
  const int length = ComposeTiaAmountSegment(segment, prefix, field, federal, a);
  if (length >= 0) {
    WritePlainX12Segment(segment, static_cast<size_t>(length));
  } else {
    const int32_t digits = federal ? kFederalCodeDigits : kUnpadded;
    const char* second = federal || !a.whole ? a.amountText : a.wholeText;
    const char* third = federal ? a.wholeText : nullptr;
    char code[64];
    FormatTiaCode(code, sizeof code, prefix, field, digits);
    WriteX12Segment(kSegTIA, code, second, third, nullptr);
  }
  if (OpenFixedRecord) OpenFixedRecord->PutAmountItem(field, a.units, a.negative);
  return a.result;
}

int32_t PutTiaText(uint16_t field, const char* text, uint32_t flags) {
  if (!text) text = "";
  const bool whole = (flags & kFlagWholeNumber) != 0;
  const char* code = MakeTiaCode(field, whole && ReturnJurisdiction == 0 ? kFederalCodeDigits : kUnpadded);
  if (whole) return WriteX12Segment(kSegTIA, code, "", text, nullptr);
  return WriteX12Segment(kSegTIA, code, text, nullptr);
}

int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra) {
  const std::string tia01 = std::string(Prefix()) + (code ? code : "");
  char number[24] = "";
  if (value != 0) *std::to_chars(number, number + sizeof number - 1, value).ptr = '\0';
  WriteX12Segment(kSegTIA, tia01.c_str(), number, extra ? extra : "", nullptr);
  return value;
}

int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) {
  return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
}

int32_t WriteTiaText(const char* code, const char* text, uint32_t max) {
  if (!code || !text || code[0] == 0 || text[0] == 0) return 0;
  std::string cut(text, strnlen(text, max));
  BlankSpecialChars(cut.data(), nullptr, 1);
  const std::string tia01 = std::string(Prefix()) + code;
  return WriteX12Segment(kSegTIA, tia01.c_str(), "", cut.c_str(), nullptr) == 0 ? 1 : 0;
}

void WriteTiaText16(uint32_t number, const char* text) {
  if (!text || text[0] == 0) return;
  char tia01[64];
  std::snprintf(tia01, sizeof tia01, "%s%3u", Prefix(), static_cast<unsigned>(number));
  WriteX12Segment(kSegTIA, tia01, "", text, nullptr);
}

int32_t WriteDateSegment(const char* qualifier, const char* date) {
  if (!date || strnlen(date, kDateTextLength + 1) != kDateTextLength) return 1;
  const std::string ccyymmdd = FormatDateText(date, kDateYyyyMmDd);
  return WriteX12Segment(kSegDTM, qualifier ? qualifier : "", ccyymmdd.c_str(), nullptr);
}

char* FormatPhoneDigits(const char* phone, char* out, size_t outSize, char* extension, size_t extensionSize) {
  if (!out || outSize == 0) return out;
  char area[kPhoneAreaSize];
  char number[kPhoneNumberSize];
  char ext[kPhoneExtensionSize];
  if (phone && SplitPhoneNumber(phone, area, sizeof area, number, sizeof number, ext, sizeof ext) == 1) {
    std::snprintf(out, outSize, "%s%s", area, number);
    if (extension && extensionSize > 0) std::snprintf(extension, extensionSize, "%s", ext);
  } else {
    std::snprintf(out, outSize, "%s", "0000000000");
    if (extension && extensionSize > 0) extension[0] = 0;
  }
  return out;
}

char* KeepDigits(char* out, size_t outSize, const char* text) {
  if (!out || outSize == 0) return out;
  size_t n = 0;
  for (const char* p = text; p && *p && n < kPhoneDigitsKept && n + 1 < outSize; ++p)
    if (*p >= '0' && *p <= '9') out[n++] = *p;
  out[n] = 0;
  return out;
}
