// Mask places of the masked edit controls: what kind of place each is,
// which characters it accepts and how it changes them, and the locale
// separators that the separator places show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/wintypes.h"

// The kinds of place and the mask letter that selects each.
namespace maskkind {
constexpr uint32_t kDecimalSeparator = 0;   // '.'
constexpr uint32_t kThousandsSeparator = 1;  // ','
constexpr uint32_t kTimeSeparator = 2;       // ':'
constexpr uint32_t kDateSeparator = 3;       // '/'
constexpr uint32_t kDigit = 4;               // '#'
constexpr uint32_t kNumber = 5;              // '%'
constexpr uint32_t kCurrency = 6;            // '$'
constexpr uint32_t kLetterOrDigit = 7;       // 'A'
constexpr uint32_t kLetter = 8;              // '?'
constexpr uint32_t kUpperLetter = 9;         // '>'
constexpr uint32_t kLowerLetter = 10;        // '<'
constexpr uint32_t kAnyCharacter = 11;       // '&'
constexpr uint32_t kEscapedLiteral = 12;     // '\' and the character
constexpr uint32_t kLiteral = 13;            // any other character
}  // namespace maskkind

struct MaskPos {
  uint32_t kind = maskkind::kLiteral;
  // For an input place the character typed there or the prompt symbol; for
  // any other place the character shown.
  char character = 0;

  // Kinds 4 to 11 take typed characters.
  bool IsInput() const;
  // Non-zero when the place takes c.
  int Accepts(char c) const;
  // Upper case for kind 9, lower case for kind 10, else c.
  char Transform(char c) const;
};

// The mask letter of a place as the character edit and the number edit
// write it back: kinds 5 and 6, which have no letter there, write the
// place's character.
std::string MaskLetterOf(const MaskPos& place);

// Single-byte classification of Latin-1, independent of the process locale:
// digits are '0' to '9'; letters are the ASCII letters and the accented
// letters 0xC0 to 0xFF except the signs 0xD7 and 0xF7.
bool IsMaskDigit(char c);
bool IsMaskLetter(char c);
char ToMaskUpper(char c);
char ToMaskLower(char c);

// The first character of a locale item: from the user default locale, else
// the system default locale, else the item's fallback ('?' for an item that
// has none).
char GetLocaleSeparator(LCTYPE item);

// The six separators the controls show.
struct LocaleSeparators {
  char decimal = '.';
  char thousands = ',';
  char monetaryDecimal = '.';
  char monetaryThousands = ',';
  char time = ':';
  char date = '/';

  static LocaleSeparators Read();
};

// Reads the separators of every class of control.  The library does it once
// when it is loaded; a test that changes the locale tables runs it again.
void LoadLocaleSeparators();
