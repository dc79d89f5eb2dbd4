/*
 * Classifies and converts single Latin-1 bytes, decides which characters a mask place takes, and
 * fetches the separators that the places show. A typed character is first put to Accepts and then
 * stored as Transform returns it, so case is changed without refusing the other case. Separators
 * come from the locale tables through GetLocaleSeparator, which falls back step by step until it
 * has a character to show.
 */
#include "maskedit/maskpos.h"

#include <vector>

#include "platform/ui/system.h"

bool IsMaskDigit(char c) { return c >= '0' && c <= '9'; }

bool IsMaskLetter(char ch) {
  // char may be signed, and then 0xC0 would be negative and fail the comparisons below.
  const unsigned char c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

char ToMaskUpper(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  // Capital and small letters lie 0x20 apart, in ASCII as in the accented range: 0xE9 becomes
  // 0xC9.
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
  // 0xDF (sharp s) and 0xFF (y with diaeresis) have no single-byte capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
  return ch;
}

char ToMaskLower(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 0x20);
  return ch;
}

// Relies on the numbers of the input kinds being consecutive; a new input kind must lie inside
// this range.
bool MaskPos::IsInput() const { return kind >= maskkind::kDigit && kind <= maskkind::kAnyCharacter; }

int MaskPos::Accepts(char ch) const {
  const unsigned char c = static_cast<unsigned char>(ch);
  switch (kind) {
    case maskkind::kDecimalSeparator:
      return ch == '.';
    case maskkind::kDigit:
      return IsMaskDigit(ch);
    case maskkind::kNumber:
    case maskkind::kCurrency:
      // The point is accepted here too, so a control with a separate point place has to keep '.'
      // out of its number places itself.
      return IsMaskDigit(ch) || ch == '.' || ch == '-' || ch == '+' || ch == ' ';
    case maskkind::kLetterOrDigit:
      return IsMaskDigit(ch) || IsMaskLetter(ch);
    case maskkind::kLetter:
    case maskkind::kUpperLetter:
    case maskkind::kLowerLetter:
      return IsMaskLetter(ch);
    case maskkind::kAnyCharacter:
      return (c >= 32 && c <= 125) || c >= 128;
    default:
      return 0;
  }
}

char MaskPos::Transform(char c) const {
  if (kind == maskkind::kUpperLetter) return ToMaskUpper(c);
  if (kind == maskkind::kLowerLetter) return ToMaskLower(c);
  return c;
}

std::string MaskLetterOf(const MaskPos& place) {
  switch (place.kind) {
    case maskkind::kDecimalSeparator: return ".";
    case maskkind::kThousandsSeparator: return ",";
    case maskkind::kTimeSeparator: return ":";
    case maskkind::kDateSeparator: return "/";
    case maskkind::kDigit: return "#";
    case maskkind::kLetterOrDigit: return "A";
    case maskkind::kLetter: return "?";
    case maskkind::kUpperLetter: return ">";
    case maskkind::kLowerLetter: return "<";
    case maskkind::kAnyCharacter: return "&";
    case maskkind::kEscapedLiteral: return std::string("\\") + place.character;
    default: return std::string(1, place.character);
  }
}

namespace {

char FallbackSeparator(LCTYPE item) {
  switch (item) {
    case LOCALE_SDECIMAL: return '.';
    case LOCALE_STHOUSAND: return ',';
    case LOCALE_SMONDECIMALSEP: return '.';
    case LOCALE_SMONTHOUSANDSEP: return ',';
    case LOCALE_STIME: return ':';
    case LOCALE_SDATE: return '/';
    default: return '?';
  }
}

}  // namespace

// An empty value (its size is the terminating zero alone) counts as no
// value: a zero byte cannot be shown in a place.
char GetLocaleSeparator(LCTYPE item) {
  LCID locale = LOCALE_USER_DEFAULT;
  // A call without a buffer returns the size needed, terminating zero included, so 1 means an
  // empty value and 0 a failure. Both lead on to the system locale and then to the fallback.
  int size = GetLocaleInfo(locale, item, nullptr, 0);
  if (size <= 1) {
    locale = LOCALE_SYSTEM_DEFAULT;
    size = GetLocaleInfo(locale, item, nullptr, 0);
  }
  if (size <= 1) return FallbackSeparator(item);
  std::vector<char> buf(static_cast<size_t>(size) + 1, 0);
  if (GetLocaleInfo(locale, item, buf.data(), size) <= 0 || buf[0] == 0) return FallbackSeparator(item);
  return buf[0];
}

LocaleSeparators LocaleSeparators::Read() {
  LocaleSeparators s;
  s.decimal = GetLocaleSeparator(LOCALE_SDECIMAL);
  s.thousands = GetLocaleSeparator(LOCALE_STHOUSAND);
  s.monetaryDecimal = GetLocaleSeparator(LOCALE_SMONDECIMALSEP);
  s.monetaryThousands = GetLocaleSeparator(LOCALE_SMONTHOUSANDSEP);
  s.time = GetLocaleSeparator(LOCALE_STIME);
  s.date = GetLocaleSeparator(LOCALE_SDATE);
  return s;
}
