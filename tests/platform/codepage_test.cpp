/*
 * Checks the byte mapping between code page 850 and Latin-1: chosen French letters both ways, a
 * sweep over the ranges that must survive a round trip, and buffers converted in place.
 */
#include <gtest/gtest.h>

#include "platform/codepage/codepage.h"

TEST(CodePage, FrenchLettersConvertBothWays) {
  struct Case {
    unsigned char cp850, latin1;
  } cases[] = {
      {0x82, 0xE9},  // é
      {0x90, 0xC9},  // É
      {0x8A, 0xE8},  // è
      {0xD4, 0xC8},  // È
      {0x87, 0xE7},  // ç
      {0x80, 0xC7},  // Ç
      {0x85, 0xE0},  // à
      {0xB7, 0xC0},  // À
      {0x93, 0xF4},  // ô
      {0xE2, 0xD4},  // Ô
      {0x96, 0xFB},  // û
      {0x8B, 0xEF},  // ï
      {0xFF, 0xA0},  // no-break space
      {0xF8, 0xB0},  // degree
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codepage::Cp850ToLatin1(c.cp850), c.latin1) << std::hex << int(c.cp850);
    EXPECT_EQ(codepage::Latin1ToCp850(c.latin1), c.cp850) << std::hex << int(c.latin1);
  }
}

TEST(CodePage, EveryLatin1SignHasItsPlaceAndAsciiIsUnchanged) {
  for (int c = 0; c < 0x80; ++c) {
    EXPECT_EQ(codepage::Cp850ToLatin1(static_cast<unsigned char>(c)), c);
    EXPECT_EQ(codepage::Latin1ToCp850(static_cast<unsigned char>(c)), c);
  }
  // Going there and back also shows that no two signs share an 850 byte: 0xE9 becomes 0x82 and
  // must return as 0xE9.
  for (int c = 0xA0; c <= 0xFF; ++c) {
    unsigned char oem = codepage::Latin1ToCp850(static_cast<unsigned char>(c));
    EXPECT_GE(oem, 0x80) << c;
    EXPECT_EQ(codepage::Cp850ToLatin1(oem), c) << c;
  }
  // Outside those ranges the mapping loses information: a box line becomes '-', which stays '-' on
  // the way back.
  EXPECT_EQ(codepage::Latin1ToCp850(0x85), '?');
  EXPECT_EQ(codepage::Cp850ToLatin1(0xC4), '-');  // box line
  EXPECT_EQ(codepage::Cp850ToLatin1(0xB3), '|');
}

TEST(CodePage, BufferConversion) {
  char text[] = "\x90l\x8Ave";  // Élève in code page 850
  // Source and target may be the same buffer, as each byte becomes exactly one byte.
  codepage::OemToAnsi(text, text, 5);
  EXPECT_EQ(std::string(text, 5), "\xC9l\xE8ve");
  codepage::AnsiToOem(text, text, 5);
  EXPECT_EQ(std::string(text, 5), "\x90l\x8Ave");
}
