#include "common/textbuf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// The eight-word form of a set of characters, as cCharFilter takes it.
struct CharSet {
  uint32_t words[8] = {};
  CharSet& Add(unsigned char c) {
    unsigned w = c / 64, bit = 63 - c % 64;
    words[2 * w + (bit >= 32 ? 1 : 0)] |= 1u << (bit % 32);
    return *this;
  }
  CharSet& AddRange(unsigned char lo, unsigned char hi) {
    for (int c = lo; c <= hi; ++c) Add(static_cast<unsigned char>(c));
    return *this;
  }
};

std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// ---------------------------------------------------------------------------
// cTextLines

TEST(TextLines, BreaksAtTheWidthAndDropsWhatDoesNotFit) {
  cTextLines lines(10, 2);
  lines.Append("ABCDEFGHIJKLMNOPQRSTUVWXY", 0, ' ');
  EXPECT_STREQ(lines.Line(0), "ABCDEFGHIJ");
  EXPECT_STREQ(lines.Line(1), "KLMNOPQRST");
  EXPECT_STREQ(lines.Line(2), "");  // beyond the maximum
  lines.Append("more", 0, ' ');     // full: nothing more is taken
  EXPECT_STREQ(lines.Line(1), "KLMNOPQRST");
}

TEST(TextLines, SkipsBlanksAtLineStartsAndAlignsFields) {
  cTextLines lines(10, 3);
  EXPECT_STREQ(lines.FirstLine(), "");
  lines.Append("  abc", 0, ' ').Append("x", 3, '0');
  EXPECT_STREQ(lines.FirstLine(), "abc00x");
  // A field longer than its width is cut to its first characters.
  lines.Append("12345", 2, '0');
  EXPECT_STREQ(lines.FirstLine(), "abc00x12");
  // A line continued from the one before also drops its leading blanks; a
  // blank-filled field at a line start loses its fill.
  lines.Append("ab  cd", 0, ' ');
  EXPECT_STREQ(lines.Line(0), "abc00x12ab");
  EXPECT_STREQ(lines.Line(1), "cd");
  lines.Append(nullptr, 0, ' ').Append("ef", 0, ' ');
  EXPECT_STREQ(lines.Line(1), "cdef");

  cTextLines field(10, 1);
  field.Append("7", 4000000000u, ' ');  // a huge blank fill skipped at the line start
  EXPECT_STREQ(field.FirstLine(), "7");
}

TEST(TextLines, TrimEndRemovesTrailingBlanksAndBlankLines) {
  {
    cTextLines lines(10, 2);
    lines.Append("abc   ", 0, ' ');
    lines.TrimEnd();
    EXPECT_STREQ(lines.FirstLine(), "abc");
    EXPECT_STREQ(lines.Line(1), "");  // never used
  }
  {
    // The text ends with a blank-only second line: it is freed and the first
    // line is trimmed from its end.
    cTextLines lines(5, 3);
    lines.Append("abc  ", 0, ' ').Append("   ", 0, ' ');
    lines.TrimEnd();
    EXPECT_STREQ(lines.Line(0), "abc");
    EXPECT_STREQ(lines.Line(1), "");
  }
  {
    // Every line full: trimming starts at the last character.
    cTextLines lines(4, 2);
    lines.Append("abcdef  ", 0, ' ');
    lines.TrimEnd();
    EXPECT_STREQ(lines.Line(0), "abcd");
    EXPECT_STREQ(lines.Line(1), "ef");
    // A later append continues after the trimmed text.
    lines.Append("gh", 0, ' ');
    EXPECT_STREQ(lines.Line(1), "efgh");
  }
  {
    // The text ended exactly at the end of a line that was not the last: the
    // next line is not used and nothing changes.
    cTextLines lines(4, 2);
    lines.Append("ab  ", 0, ' ');
    lines.TrimEnd();
    EXPECT_STREQ(lines.Line(0), "ab  ");
  }
  {
    cTextLines lines(4, 2);
    lines.TrimEnd();  // nothing appended
    EXPECT_STREQ(lines.FirstLine(), "");
  }
}

TEST(TextLines, DegenerateSizesHoldNothing) {
  cTextLines noWidth(0, 3);
  noWidth.Append("abc", 0, ' ').TrimEnd();
  EXPECT_STREQ(noWidth.FirstLine(), "");
  cTextLines noLines(10, 0);
  noLines.Append("abc", 0, ' ').TrimEnd();
  EXPECT_STREQ(noLines.FirstLine(), "");
}

// ---------------------------------------------------------------------------
// cCharFilter

TEST(CharFilter, ReplacesOrDropsCharactersOutsideTheSet) {
  CharSet set;
  set.AddRange('A', 'Z').Add(' ').Add(0xC9).Add(0);  // 0: the top bit of the first word
  EXPECT_EQ(set.words[1] >> 31, 1u);
  cCharFilter filter(set.words, '*');

  char out[32];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(filter.Replace(out, "AB c\xC9\xE9", 0), 6);
  EXPECT_EQ(std::string(out, 7), "AB *\xC9*#");  // no NUL written

  // With n the length is kept, whatever the bytes (fixed-width fields).
  EXPECT_EQ(filter.Replace(out, "AB\0cD", 5), 5);
  EXPECT_EQ(std::string(out, 5), std::string("AB\0*D", 5));

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(filter.Keep(out, "H3J 1X9", 0), 4u);
  EXPECT_EQ(std::string(out, 5), "HJ X#");
  EXPECT_EQ(filter.Keep(out, "a\xFF" "BC", 3), 1u);
  EXPECT_EQ(out[0], 'B');

  EXPECT_EQ(filter.Replace(nullptr, "A", 0), 0);
  EXPECT_EQ(filter.Replace(out, nullptr, 3), 0);
  EXPECT_EQ(filter.Replace(out, "A", -1), 0);
  EXPECT_EQ(filter.Keep(out, nullptr, 0), 0u);
}

// ---------------------------------------------------------------------------
// FilterToField, CopyPadded, CopyText, PadText, TrimmedLength

TEST(FilterToField, FillsTheFieldFromTheAllowedCharacters) {
  struct Case {
    const char* src;
    int width;
    char withDigits;
    const char* removed;
    const char* added;
    std::string expected;
  } cases[] = {
      {"  O'Brien-Smith #3", 15, 0, nullptr, nullptr, "O'Brien-Smith  "},
      {"St. Jean 12", 12, 0, nullptr, nullptr, "St. Jean    "},
      {"St. Jean 12", 12, 1, nullptr, nullptr, "St. Jean 12 "},
      // Characters outside the set before the first one written are dropped,
      // and still count among the characters taken.
      {"#*abc", 4, 0, nullptr, nullptr, "ab  "},
      {"", 3, 0, nullptr, nullptr, "   "},
      {"a.b-c", 5, 0, ".", "#", "a b-c"},
      {"a#b", 3, 0, nullptr, "#", "a#b"},
      {"12", 2, 1, "1", nullptr, "2 "},
      {"\xC9" "cole\x8A\xF8\xFF", 8, 0, nullptr, nullptr, "\xC9" "cole\x8A  "},
      {"\x9F\xF7\xFA\xFE", 4, 0, nullptr, nullptr, "\x9F\xF7\xFA\xFE"},
  };
  for (const Case& c : cases) {
    char field[20];
    std::memset(field, '~', sizeof field);
    FilterToField(field, c.src, c.width, c.withDigits, c.removed, c.added);
    EXPECT_EQ(std::string(field, c.width), c.expected) << c.src;
    EXPECT_EQ(field[c.width], '~') << c.src;  // nothing past the width, no NUL
  }
  char field[4] = {'~', '~', '~', '~'};
  FilterToField(field, nullptr, 4, 0, nullptr, nullptr);
  FilterToField(field, "abc", 0, 0, nullptr, nullptr);
  FilterToField(field, "abc", -3, 0, nullptr, nullptr);
  EXPECT_EQ(std::string(field, 4), "~~~~");
}

TEST(CopyRoutines, StayWithinTheirSizes) {
  char buf[16];
  std::memset(buf, '~', sizeof buf);
  CopyPadded(buf, "ab", 5, '0');
  EXPECT_EQ(std::string(buf, 6), "ab000~");
  CopyPadded(buf, "abcdefgh", 3, '0');
  EXPECT_EQ(std::string(buf, 6), "abc00~");
  CopyPadded(buf, "zz", 0, '0');
  CopyPadded(buf, nullptr, 3, '0');
  EXPECT_EQ(std::string(buf, 6), "abc00~");

  std::memset(buf, '~', sizeof buf);
  CopyText(buf, "0123456789", 5);
  EXPECT_EQ(std::string(buf, 6), std::string("0123\0~", 6));
  CopyText(buf, "ab", 5);
  EXPECT_STREQ(buf, "ab");
  CopyText(buf, nullptr, 5);
  EXPECT_STREQ(buf, "");
  buf[0] = '~';
  CopyText(buf, "ab", 1);
  EXPECT_EQ(buf[0], '\0');
  buf[0] = '~';
  CopyText(buf, "ab", 0);
  EXPECT_EQ(buf[0], '~');
}

TEST(PadText, CutsToTheMaximumAndPadsToTheWidth) {
  struct Case {
    const char* src;
    int width, maxLen;
    const char* expected;
  } cases[] = {
      {"abc", 6, 4, "abc "},   {"abc", 6, 10, "abc   "}, {"abcdef", 2, 4, "abcd"},
      {"abcdef", 8, 4, "abcd"}, {"ab", 0, 5, "ab"},       {"", 3, 3, "   "},
      {nullptr, 2, 3, "  "},    {"abc", 3, 0, ""},        {"abc", -1, 2, "ab"},
  };
  for (const Case& c : cases) {
    char out[16];
    std::memset(out, '~', sizeof out);
    EXPECT_EQ(PadText(c.src, c.width, c.maxLen, out), out);
    EXPECT_STREQ(out, c.expected) << (c.src ? c.src : "(null)") << " " << c.width << " " << c.maxLen;
    // Nothing past max(width, maxLen) + 1 bytes.
    int size = (c.width > c.maxLen ? c.width : c.maxLen) + 1;
    if (size < 1) size = 1;
    EXPECT_EQ(out[size], '~');
  }
  char same[8] = "abcdef";
  EXPECT_STREQ(PadText(same, 5, 3, same), "abc");  // the text padded in place
  char same2[8] = "ab";
  EXPECT_STREQ(PadText(same2, 4, 6, same2), "ab  ");
}

TEST(TrimmedLength, CountsWithinTheMaximumWithoutTrailingBlanks) {
  EXPECT_EQ(TrimmedLength("ab  ", 10), 2);
  EXPECT_EQ(TrimmedLength("ab  ", 1), 1);
  EXPECT_EQ(TrimmedLength("a b   c", 5), 3);
  EXPECT_EQ(TrimmedLength("    ", 4), 0);
  EXPECT_EQ(TrimmedLength("ab", 0), 0);
  EXPECT_EQ(TrimmedLength(nullptr, 5), 0);
}

TEST(FormatNamePair, JoinsAtMostFortyCharactersOfEach) {
  EXPECT_STREQ(FormatNamePair("Tremblay", "Marie"), "Tremblay, Marie");
  EXPECT_STREQ(FormatNamePair(nullptr, "Marie"), ", Marie");
  std::string longName(50, 'x');
  std::string expected = std::string(40, 'x') + ", " + std::string(40, 'x');
  EXPECT_EQ(std::string(FormatNamePair(longName.c_str(), longName.c_str())), expected);
  // One buffer: the next call overwrites the text.
  const char* first = FormatNamePair("A", "B");
  FormatNamePair("C", "D");
  EXPECT_STREQ(first, "C, D");
}

// ---------------------------------------------------------------------------
// Accents and capitals

TEST(ConvertAccentChar, FollowsTheTableInEachMode) {
  struct Case {
    unsigned char c;
    unsigned char plain, latin1, cp850;
  } cases[] = {
      {0xE0, 'A', 0xC0, 0xB7}, {0xC1, 'A', 0xC1, 0xB5}, {0xE2, 'A', 0xC2, 0xB6}, {0xE4, 'A', 0xC4, 0x8E},
      {0xE6, 'A', 0xC6, 0x92}, {0xE7, 'C', 0xC7, 0x80}, {0xE8, 'E', 0xC8, 0xD4}, {0xE9, 'E', 0xC9, 0x90},
      {0xCA, 'E', 0xCA, 0xD2}, {0xEB, 'E', 0xCB, 0xD3}, {0xEC, 'I', 0xCC, 0xDE}, {0xED, 'I', 0xCD, 0xD6},
      {0xEE, 'I', 0xCE, 0xD7}, {0xF1, 'N', 0xD1, 0xA5}, {0xF2, 'O', 0xD2, 0xE3}, {0xF3, 'O', 0xD3, 0xE0},
      {0xD4, 'O', 0xD4, 0xE2}, {0xF6, 'O', 0xD6, 0x99}, {0xF9, 'U', 0xD9, 0xEB}, {0xFA, 'U', 0xDA, 0xE9},
      {0xFB, 'U', 0xDB, 0xEA}, {0xDC, 'U', 0xDC, 0x9A}, {0x7F, ' ', ' ', ' '},
      // Outside the table only a to z change.
      {'q', 'Q', 'Q', 'Q'},    {'Q', 'Q', 'Q', 'Q'},    {'5', '5', '5', '5'},    {0xEF, 0xEF, 0xEF, 0xEF},
      {0xE3, 0xE3, 0xE3, 0xE3}, {0xFF, 0xFF, 0xFF, 0xFF}, {0xDF, 0xDF, 0xDF, 0xDF}, {0xB5, 0xB5, 0xB5, 0xB5},
  };
  for (const Case& c : cases) {
    int widened = static_cast<signed char>(c.c);  // as callers pass a char
    EXPECT_EQ(ConvertAccentChar(widened, 0) & 0xFF, c.plain) << std::hex << int(c.c);
    EXPECT_EQ(ConvertAccentChar(widened, 1) & 0xFF, c.latin1) << std::hex << int(c.c);
    EXPECT_EQ(ConvertAccentChar(widened, 2) & 0xFF, c.cp850) << std::hex << int(c.c);
    EXPECT_EQ(ConvertAccentChar2(widened, 2) & 0xFF, c.cp850) << std::hex << int(c.c);
    // Also when given as an unsigned byte value.
    EXPECT_EQ(ConvertAccentChar(c.c, 1) & 0xFF, c.latin1) << std::hex << int(c.c);
  }
  for (int mode : {-1, 3, 7}) {
    EXPECT_EQ(ConvertAccentChar(static_cast<signed char>(0xE9), mode), static_cast<signed char>(0xE9));
    EXPECT_EQ(ConvertAccentChar('a', mode), 'a');
  }
}

TEST(ConvertText, UpperCasesInPlaceInEachMode) {
  const std::string eleve = "\xE9l\xE8ve";
  std::string text = eleve;
  EXPECT_EQ(UpperTextCp850(text.data()), text.data());
  EXPECT_EQ(text, Bytes({0x90, 'L', 0xD4, 'V', 'E'}));
  text = eleve;
  UpperText(text.data());
  EXPECT_EQ(text, "\xC9L\xC8VE");
  text = eleve;
  ConvertText(text.data(), 0);
  EXPECT_EQ(text, "ELEVE");

  const std::string mixed = "a\x7F\xE9z!";
  text = mixed;
  ConvertText(text.data(), 3);
  EXPECT_EQ(text, mixed);
  text = mixed;
  ConvertText(text.data(), 0);
  EXPECT_EQ(text, "A EZ!");

  char empty[1] = "";
  EXPECT_EQ(UpperText(empty), empty);
  EXPECT_EQ(ConvertText(nullptr, 1), nullptr);
}

}  // namespace
