/*
 * Checks the building blocks below the controls: what a single mask place accepts, how it changes
 * case and how it is written back as a mask letter, and where the locale separators come from. The
 * place tests need no window, since a MaskPos is just a kind and a character. The locale test
 * changes system-wide settings, so it resets them at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "maskedit/maskpos.h"
#include "platform/ui/system.h"

namespace {

MaskPos Place(uint32_t kind) {
  MaskPos p;
  p.kind = kind;
  return p;
}

// Tries the codes 1 to 255 in ascending order, so a result can be compared as a whole string:
// blank, plus, minus, point, digits. The cast also covers codes above 127, which are negative
// where char is signed.
std::string Accepted(uint32_t kind) {
  std::string out;
  for (int c = 1; c < 256; ++c)
    if (Place(kind).Accepts(static_cast<char>(c))) out += static_cast<char>(c);
  return out;
}

TEST(MaskPos, Defaults) {
  MaskPos p;
  EXPECT_EQ(p.kind, maskkind::kLiteral);
  EXPECT_EQ(p.character, '\0');
}

TEST(MaskPos, WhatEachKindAccepts) {
  EXPECT_EQ(Accepted(maskkind::kDecimalSeparator), ".");
  // The input kinds are 4 to 11; outside them, just the decimal separator accepts something, its
  // point.
  for (uint32_t kind : {1u, 2u, 3u, 12u, 13u, 14u, 99u}) EXPECT_EQ(Accepted(kind), "") << kind;
  EXPECT_EQ(Accepted(maskkind::kDigit), "0123456789");
  EXPECT_EQ(Accepted(maskkind::kNumber), " +-.0123456789");
  EXPECT_EQ(Accepted(maskkind::kCurrency), " +-.0123456789");
  const std::string letters = Accepted(maskkind::kLetter);
  // 52 ASCII letters, and the 64 codes from 0xC0 to 0xFF less the multiplication sign 0xD7 and the
  // division sign 0xF7.
  EXPECT_EQ(letters.size(), 52u + 62u);
  EXPECT_EQ(letters.find('\xD7'), std::string::npos);
  EXPECT_EQ(letters.find('\xF7'), std::string::npos);
  EXPECT_NE(letters.find('\xE9'), std::string::npos);
  // The two case kinds take letters of either case, because Transform converts them afterwards.
  EXPECT_EQ(Accepted(maskkind::kUpperLetter), letters);
  EXPECT_EQ(Accepted(maskkind::kLowerLetter), letters);
  EXPECT_EQ(Accepted(maskkind::kLetterOrDigit).size(), letters.size() + 10);
  const std::string any = Accepted(maskkind::kAnyCharacter);
  // From the blank (32) to the closing brace (125) there are 94 codes, plus the 128 from 0x80 up:
  // 222 in all.
  EXPECT_EQ(any.size(), (125u - 32u + 1u) + 128u);
  EXPECT_EQ(any.find('~'), std::string::npos);
  EXPECT_EQ(any.find('\x7F'), std::string::npos);
  EXPECT_NE(any.find('\x80'), std::string::npos);
  EXPECT_NE(any.find('\xFF'), std::string::npos);
  EXPECT_EQ(any.find('\x1F'), std::string::npos);
}

TEST(MaskPos, InputKindsAndCase) {
  for (uint32_t kind = 0; kind < 16; ++kind) EXPECT_EQ(Place(kind).IsInput(), kind >= 4 && kind <= 11) << kind;
  EXPECT_EQ(Place(maskkind::kUpperLetter).Transform('a'), 'A');
  EXPECT_EQ(Place(maskkind::kUpperLetter).Transform('\xE9'), '\xC9');
  // Accented capitals lie 0x20 below their small letters, but 0xDF and 0xFF have no such partner:
  // subtracting 0x20 would turn 0xFF into 0xDF, another letter.
  EXPECT_EQ(Place(maskkind::kUpperLetter).Transform('\xDF'), '\xDF');
  EXPECT_EQ(Place(maskkind::kUpperLetter).Transform('\xFF'), '\xFF');
  EXPECT_EQ(Place(maskkind::kLowerLetter).Transform('A'), 'a');
  EXPECT_EQ(Place(maskkind::kLowerLetter).Transform('\xC7'), '\xE7');
  EXPECT_EQ(Place(maskkind::kLetter).Transform('A'), 'A');
  EXPECT_EQ(Place(maskkind::kLetter).Transform('a'), 'a');
  EXPECT_EQ(Place(maskkind::kDigit).Transform('a'), 'a');
}

TEST(MaskPos, LocaleSeparatorsUserThenSystemThenFallback) {
  zkui::ResetSystem();
  EXPECT_EQ(GetLocaleSeparator(LOCALE_SDECIMAL), '.');
  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ",");
  zkui::SetLocaleItem(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, ";");
  EXPECT_EQ(GetLocaleSeparator(LOCALE_SDECIMAL), ',');
  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr);
  EXPECT_EQ(GetLocaleSeparator(LOCALE_SDECIMAL), ';');
  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, "");
  EXPECT_EQ(GetLocaleSeparator(LOCALE_SDECIMAL), ';') << "an empty value is no value";
  zkui::SetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_STIME, " h ");
  EXPECT_EQ(GetLocaleSeparator(LOCALE_STIME), ' ') << "the first character";

  const struct {
    LCTYPE item;
    char fallback;
  } items[] = {{LOCALE_SDECIMAL, '.'},       {LOCALE_STHOUSAND, ','}, {LOCALE_SMONDECIMALSEP, '.'},
               {LOCALE_SMONTHOUSANDSEP, ','}, {LOCALE_STIME, ':'},     {LOCALE_SDATE, '/'}};
  for (const auto& i : items) {
    // A value is set first, so that the removal by nullptr has something to remove.
    zkui::SetLocaleItem(LOCALE_USER_DEFAULT, i.item, "x");
    zkui::SetLocaleItem(LOCALE_USER_DEFAULT, i.item, nullptr);
    zkui::SetLocaleItem(LOCALE_SYSTEM_DEFAULT, i.item, nullptr);
    EXPECT_EQ(GetLocaleSeparator(i.item), i.fallback) << i.item;
  }
  EXPECT_EQ(GetLocaleSeparator(0x9999), '?');

  zkui::UseFrenchLocale();
  const LocaleSeparators fr = LocaleSeparators::Read();
  EXPECT_EQ(fr.decimal, ',');
  EXPECT_EQ(fr.thousands, '\xA0');
  EXPECT_EQ(fr.monetaryDecimal, ',');
  EXPECT_EQ(fr.date, '-');
  // The French settings would otherwise carry over into later tests of the same process.
  zkui::ResetSystem();
}

TEST(MaskPos, MaskLetterForm) {
  // Indexed by kind. The entries for 5 and 6 are never compared: those places are written as the
  // character they hold, here z.
  const char* letters[] = {".", ",", ":", "/", "#", "", "", "A", "?", ">", "<", "&"};
  for (uint32_t kind = 0; kind < 12; ++kind) {
    MaskPos p = Place(kind);
    p.character = 'z';
    EXPECT_EQ(MaskLetterOf(p), kind == 5 || kind == 6 ? "z" : letters[kind]) << kind;
  }
  // A bare # would read back as a digit place, so the literal needs its backslash.
  MaskPos escaped = Place(maskkind::kEscapedLiteral);
  escaped.character = '#';
  EXPECT_EQ(MaskLetterOf(escaped), "\\#");
  MaskPos literal = Place(maskkind::kLiteral);
  literal.character = '(';
  EXPECT_EQ(MaskLetterOf(literal), "(");
}

}  // namespace
