/*
 * Runs tables of texts through the functions that check nine-digit numbers and cut up phone
 * numbers and address lines, then checks the province code and bit helpers. Output buffers are
 * mostly filled with 'Z' beforehand, so a missing terminator or a write past the given size shows
 * up. Separate tests pass short buffers and null pointers, which must still leave terminated text
 * wherever there is room for it.
 */
#include "common/idtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A text in a heap block of exactly its length and the NUL, so that a read
// past the NUL is caught by AddressSanitizer.
struct ExactText {
  // The + 1 takes the NUL into the copy. The pointer from c_str() is good only as long as this
  // object lives.
  explicit ExactText(const char* s) : bytes(s, s + std::strlen(s) + 1) {}
  const char* c_str() const { return bytes.data(); }
  std::vector<char> bytes;
};

TEST(ValidateSinTest, ChecksTheLuhnDigitOfNineDigits) {
  struct Case {
    const char* sin;
    bool valid;
    const char* out;
  };
  // Every second digit is doubled, and the digits of a two-digit product are added: 046454286
  // gives 0+8+6+8+5+8+2+7+6 = 50, a multiple of ten, while a final 7 gives 51. Nine zeros would
  // pass that sum but are refused. A wrong check digit still hands out the digits; a malformed
  // text gives an empty string.
  const Case cases[] = {
      {"046-454-286", true, "046454286"},
      {"046 454 286", true, "046454286"},   // a blank or a dash alike
      {"046x454/286", true, "046454286"},   // separators are not looked at
      {"130-692-544", true, "130692544"},
      {"193-456-787", true, "193456787"},
      {"046-454-287", false, "046454287"},  // wrong check digit: the digits stay
      {"046-454-2860", true, "046454286"},  // characters after the eleventh are not read
      {"000-000-000", false, ""},
      {"04A-454-286", false, ""},           // a letter is no digit
      {"046-454-28 ", false, ""},
      {"-46-454-286", false, ""},
      {"046-454-28", false, ""},            // too short
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const ExactText sin(c.sin);
    char out[kSinDigitsSize];
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(ValidateSin(sin.c_str(), out, sizeof out), c.valid) << c.sin;
    EXPECT_STREQ(out, c.out) << c.sin;
    // Filled again so that CheckSin cannot pass on what ValidateSin left behind.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(CheckSin(sin.c_str(), out, sizeof out), c.valid ? 1 : 0) << c.sin;
    EXPECT_STREQ(out, c.out) << c.sin;
  }
}

TEST(ValidateSinTest, RefusesNullPointersAndSmallBuffers) {
  char out[16] = "x";
  EXPECT_FALSE(ValidateSin(nullptr, out, sizeof out));
  EXPECT_FALSE(ValidateSin("046-454-286", nullptr, 10));
  std::memset(out, 'Z', sizeof out);
  // Nine bytes hold the digits but not the NUL. The call writes just an empty string, so the
  // second byte keeps its 'Z'.
  EXPECT_FALSE(ValidateSin("046-454-286", out, 9));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 'Z');
  EXPECT_TRUE(ValidateSin("046-454-286", out, sizeof out));
  EXPECT_STREQ(out, "046454286");
}

TEST(SplitPhoneNumberTest, CutsAreaNumberAndExtension) {
  struct Case {
    const char* text;
    int result;
    const char* area;
    const char* number;
    const char* ext;
  };
  // Result 1 needs an area code, a seven-digit number and, if there is an extension, one that was
  // taken whole with nothing after it. With result 0 the parts that were found are still handed
  // out: "x 123456" gives "12345", and "555-1234" gives its number without an area.
  const Case cases[] = {
      {"(613) 555-1234", 1, "613", "5551234", ""},
      {"613-555-1234", 1, "613", "5551234", ""},
      {"1 613 555-1234", 1, "613", "5551234", ""},
      {"+1 (613) 555-1234", 1, "613", "5551234", ""},
      {"613 5551234", 1, "613", "5551234", ""},
      {"6135551234", 1, "613", "5551234", ""},
      {"16135551234", 1, "613", "5551234", ""},
      {"613-555-1234 home", 1, "613", "5551234", ""},  // no digits after the number
      {"613-555-1234 x 123", 1, "613", "5551234", "123"},
      {"613 5551234 ext 12345", 1, "613", "5551234", "12345"},
      {"6135551234 x9", 1, "613", "5551234", "9"},
      {"613-555-1234 x 123456", 0, "613", "5551234", "12345"},
      {"613-555-1234 x 12 home", 0, "613", "5551234", "12"},
      {"613-555-1234 x 12 34", 0, "613", "5551234", "12"},
      {"555-1234", 0, "", "5551234", ""},
      {"5551234", 0, "", "5551234", ""},
      {"5551234 x 7", 0, "", "5551234", "7"},
      {"1765432", 0, "", "", ""},  // the leading 1 goes: six digits are no number
      {"613-555-12345", 0, "", "", ""},
      {"613-55-1234", 0, "", "", ""},
      {"no number", 0, "", "", ""},
      {"", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    char area[kPhoneAreaSize], number[kPhoneNumberSize], ext[kPhoneExtensionSize];
    std::memset(area, 'Z', sizeof area);
    std::memset(number, 'Z', sizeof number);
    std::memset(ext, 'Z', sizeof ext);
    EXPECT_EQ(SplitPhoneNumber(text.c_str(), area, sizeof area, number, sizeof number, ext, sizeof ext), c.result)
        << c.text;
    EXPECT_STREQ(area, c.area) << c.text;
    EXPECT_STREQ(number, c.number) << c.text;
    EXPECT_STREQ(ext, c.ext) << c.text;
    // Leaving out the buffers must not change the result, which then depends on the text alone. A
    // buffer that is present but too small does change it, as the next test shows.
    EXPECT_EQ(SplitPhoneNumber(text.c_str(), nullptr, 0, nullptr, 0, nullptr, 0), c.result) << c.text;
  }
}

TEST(SplitPhoneNumberTest, StaysWithinTheGivenSizes) {
  char area[8], number[8], ext[8];
  std::memset(number, 'Z', sizeof number);
  // Five bytes hold four digits and the NUL, so 5551234 is cut to "5551" and the result drops to
  // 0.
  EXPECT_EQ(SplitPhoneNumber("613-555-1234", area, sizeof area, number, 5, ext, sizeof ext), 0)
      << "a number cut to fit is no number";
  EXPECT_STREQ(number, "5551");
  EXPECT_EQ(number[5], 'Z');
  // The same rule for the extension: three bytes hold "12" of "123".
  EXPECT_EQ(SplitPhoneNumber("613-555-1234 x 123", area, sizeof area, number, sizeof number, ext, 3), 0);
  EXPECT_STREQ(ext, "12");
  // A null text still empties all three outputs, so nothing from the call before remains.
  EXPECT_EQ(SplitPhoneNumber(nullptr, area, sizeof area, number, sizeof number, ext, sizeof ext), 0);
  EXPECT_STREQ(area, "");
  EXPECT_STREQ(number, "");
  EXPECT_STREQ(ext, "");
}

TEST(SplitAddressLineTest, CutsCivicNumberAndMarksTheUnit) {
  struct Case {
    const char* text;
    const char* civic;
    const char* street;
  };
  // The civic number may carry a letter, a dash part or a fraction, but a second plain number
  // stays with the street, as in "123 12 Main St". A # goes in front of the digit that follows a
  // unit word and blanks, whatever the case of the word. Only the first such place is marked, and
  // a # already there is not doubled.
  const Case cases[] = {
      {"123A rue Principale bureau 4", "123A", "rue Principale bureau #4"},
      {"12B-4 Main St", "12B-4", "Main St"},
      {"123 1/2 Main St", "123 1/2", "Main St"},
      {"  \t123   Main St Suite 5", "123", "Main St Suite #5"},
      {"123\tMain St", "123", "Main St"},
      {"123 12 Main St", "123", "12 Main St"},
      {"123", "123", ""},
      {"rue Principale, bureau 5", "", "rue Principale, bureau #5"},
      {"Suite 5", "", "Suite #5"},
      {"Suite #5", "", "Suite #5"},
      {"SUITE  5", "", "SUITE  #5"},
      {"OFFICE\t7 b", "", "OFFICE\t#7 b"},
      {"bur 12 et bur 13", "", "bur #12 et bur 13"},
      {"Labur 5", "", "Labur #5"},  // a unit word at the end of a longer word counts
      {"Suites 5", "", "Suites 5"},
      {"Suite A5", "", "Suite A5"},
      {"Suite, 5", "", "Suite, 5"},
      {"Suite5", "", "Suite5"},
      {"PO Box 5", "", "PO Box 5"},
      {"", "", ""},
      {" \t ", "", ""},
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    char civic[32], street[64];
    std::memset(civic, 'Z', sizeof civic);
    std::memset(street, 'Z', sizeof street);
    SplitAddressLine(text.c_str(), civic, sizeof civic, street, sizeof street);
    EXPECT_STREQ(civic, c.civic) << c.text;
    EXPECT_STREQ(street, c.street) << c.text;
  }
}

TEST(SplitAddressLineTest, StaysWithinTheGivenSizes) {
  char civic[16], street[16];
  std::memset(civic, 'Z', sizeof civic);
  // Ten bytes take nine of the thirteen digits and the NUL; the other four must not be lost.
  SplitAddressLine("1234567890123 rue X", civic, 10, street, sizeof street);
  EXPECT_STREQ(civic, "123456789");
  EXPECT_EQ(civic[10], 'Z');
  EXPECT_STREQ(street, "0123 rue X") << "what does not fit starts the street";

  // The cut may fall inside the civic number: "12" fits and the A moves to the street.
  SplitAddressLine("12A Main", civic, 3, street, sizeof street);
  EXPECT_STREQ(civic, "12");
  EXPECT_STREQ(street, "A Main");

  std::memset(street, 'Z', sizeof street);
  // "bureau " and its NUL fill the eight bytes, so the # no longer fits. With nine bytes the #
  // goes in and the 5 is dropped.
  SplitAddressLine("bureau 5", civic, sizeof civic, street, 8);
  EXPECT_STREQ(street, "bureau ");
  EXPECT_EQ(street[8], 'Z');
  SplitAddressLine("bureau 5", civic, sizeof civic, street, 9);
  EXPECT_STREQ(street, "bureau #");

  SplitAddressLine("123 Main", nullptr, 0, street, sizeof street);
  EXPECT_STREQ(street, "123 Main") << "no room for a civic number";
  // Without a street buffer the civic number is still cut off and handed out.
  SplitAddressLine("123 Main", civic, sizeof civic, nullptr, 0);
  EXPECT_STREQ(civic, "123");
  SplitAddressLine(nullptr, civic, sizeof civic, street, sizeof street);
  EXPECT_STREQ(civic, "");
  EXPECT_STREQ(street, "");
}

TEST(CodeUtilitiesTest, ProvinceFormBaseAndSubCode) {
  struct Case {
    int province;
    int32_t base;
    uint16_t subCode;
  };
  // Codes 1 to 12 and 18 give the sub-code 9950 plus the code, so 18 gives 9968. Other codes, such
  // as 0, 13, 19 and -1, fall back to the values of code 1. Code 6 shares the base 57000 but keeps
  // its own sub-code 9956.
  const Case cases[] = {
      {0, 57000, 9951},  {1, 57000, 9951},  {2, 61000, 9952},  {3, 60000, 9953},  {4, 59000, 9954},
      {5, 58000, 9955},  {6, 57000, 9956},  {7, 56000, 9957},  {8, 55000, 9958},  {9, 54000, 9959},
      {10, 50000, 9960}, {11, 51000, 9961}, {12, 52000, 9962}, {13, 57000, 9951}, {18, 53000, 9968},
      {19, 57000, 9951}, {-1, 57000, 9951},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProvinceFormBase(c.province), c.base) << c.province;
    EXPECT_EQ(ProvinceSubCode(c.province), c.subCode) << c.province;
  }
}

TEST(CodeUtilitiesTest, IsZeroOrOne) {
  EXPECT_EQ(IsZeroOrOne(0), 1);
  EXPECT_EQ(IsZeroOrOne(1), 1);
  EXPECT_EQ(IsZeroOrOne(2), 0);
  // The bit pattern of -1 must not count as a yes.
  EXPECT_EQ(IsZeroOrOne(0xFFFFFFFFu), 0);
}

TEST(CodeUtilitiesTest, BitsCountFromTheMostSignificant) {
  // The calls below build on one another through this word, so their order matters. Bit n stands
  // for 0x80000000 shifted right by n: bit 31 is 1 and bit 5 is 0x04000000.
  uint32_t word = 0;
  SetBit(31, &word, 1);
  EXPECT_EQ(word, 1u);
  SetBit(0, &word, 1);
  EXPECT_EQ(word, 0x80000001u);
  SetBit(32, &word, 0);  // bit 32 is bit 0
  EXPECT_EQ(word, 1u);
  SetBit(-1, &word, 0);  // n modulo 32: bit 31
  EXPECT_EQ(word, 0u);
  // Any positive value sets the bit, not just 1.
  SetBit(5, &word, 7);
  EXPECT_EQ(word, 0x04000000u);
  SetBit(5, &word, -1);  // a negative value leaves the bit
  EXPECT_EQ(word, 0x04000000u);
  // A negative value leaves a clear bit clear, just as it left bit 5 set.
  SetBit(6, &word, -1);
  EXPECT_EQ(word, 0x04000000u);
  // A null word is ignored.
  SetBit(5, nullptr, 1);
  EXPECT_EQ(TestBit(5, word), 1);
  // The bit number wraps for reading too: 37 is 5 modulo 32.
  EXPECT_EQ(TestBit(37, word), 1);
  EXPECT_EQ(TestBit(4, word), 0);
  EXPECT_EQ(TestBit(31, 1u), 1);
  EXPECT_EQ(TestBit(0, 0x80000000u), 1);
}

}  // namespace
