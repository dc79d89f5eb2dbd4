/*
 * Runs ZkValidator's template matcher over a table of texts and checks the return value together
 * with the text left behind. The matcher works in place: a match returns 0 and may rewrite the
 * text into the template's form, while a failure returns the position of the first character that
 * does not fit, counted from 1, and leaves the text alone. The character comparison and the stored
 * error text are checked on their own, through small subclasses.
 */
#include <gtest/gtest.h>

#include <string>

#include "maskedit/validator.h"

namespace {

// The matcher itself; Validate and Clone are the application's.
class Matcher : public ZkValidator {
 public:
  Matcher() : ZkValidator(nullptr) {}
  int Validate(std::string&) override { return 0; }
  ZkValidator* Clone() override { return new Matcher(*this); }
};

TEST(Validator, TemplateMatching) {
  // Longer than the part of a template that is read: 254 digits match, and a 255th fails at
  // position 255 although the template still has a 9 there.
  const std::string t300(300, '9');
  struct Case {
    const char* name;
    std::string text;
    std::string tmpl;
    int result;
    std::string after;  // the text afterwards
  } cases[] = {
      {"a postal code gains its blank and capitals", "k1a0b1", "A9A 9A9", 0, "K1A 0B1"},
      {"a hyphen gives way to the template's blank", "k1a-0b1", "A9A 9A9", 0, "K1A 0B1"},
      {"the form already right", "K1A 0B1", "A9A 9A9", 0, "K1A 0B1"},
      {"a digit where a letter is due", "11a0b1", "A9A 9A9", 1, "11a0b1"},
      {"a letter where a digit is due", "kka0b1", "A9A 9A9", 2, "kka0b1"},
      {"a short text fails after its last character", "k1a0b", "A9A 9A9", 6, "k1a0b"},
      {"a long text fails at its first surplus character", "k1a0b1x", "A9A 9A9", 7, "k1a0b1x"},
      {"a surplus separator fails too", "k1a0b1-", "A9A 9A9", 7, "k1a0b1-"},
      {"trailing blanks are ignored", "k1a0b1   ", "A9A 9A9", 0, "K1A 0B1"},
      {"? takes any character, letters in capitals", "ab12", "?" "?-99", 0, "AB-12"},
      {"? at the end of the text", "ab", "???", 3, "ab"},
      {"a social insurance number", "046 454 286", "999-999-999", 0, "046-454-286"},
      {"a Latin-1 letter is no template letter", "\xE9", "A", 1, "\xE9"},
      {"an empty template matches only an empty text", "", "", 0, ""},
      {"an empty template and a text", "x", "", 1, "x"},
      {"the template is read up to 254 characters", std::string(254, '5'), t300, 0, std::string(254, '5')},
      {"a 255th digit is surplus", std::string(255, '5'), t300, 255, std::string(255, '5')},
      {"a text of any length", std::string(5000, 'a'), "AAA", 4, std::string(5000, 'a')},
  };
  Matcher m;
  for (auto& c : cases) {
    // The matcher edits its argument, so each case works on a copy.
    std::string text = c.text;
    EXPECT_EQ(m.IsErrMatchTemplate(text, c.tmpl.c_str()), c.result) << c.name;
    EXPECT_EQ(text, c.after) << c.name;
  }
  std::string text = "abc";
  EXPECT_EQ(m.IsErrMatchTemplate(text, nullptr), 1);
}

TEST(Validator, CharacterComparison) {
  Matcher m;
  // 0 stands for two letters or two digits, 1 for a letter against a digit or NUL, 2 for two
  // characters that are neither, 3 for a letter against a blank. Case and value do not count: 'q'
  // fits 'A'.
  EXPECT_EQ(m.CmpAlphaNumericCh('\0', '\0'), 2);
  EXPECT_EQ(m.CmpAlphaNumericCh('\0', 'A'), 1);
  EXPECT_EQ(m.CmpAlphaNumericCh('a', '\0'), 1);
  EXPECT_EQ(m.CmpAlphaNumericCh('q', 'A'), 0);
  EXPECT_EQ(m.CmpAlphaNumericCh('4', '9'), 0);
  EXPECT_EQ(m.CmpAlphaNumericCh('4', 'A'), 1);
  EXPECT_EQ(m.CmpAlphaNumericCh('q', '9'), 1);
  EXPECT_EQ(m.CmpAlphaNumericCh('-', ' '), 2);
  EXPECT_EQ(m.CmpAlphaNumericCh('q', ' '), 3);
  EXPECT_EQ(m.CmpAlphaNumericCh('\xC9', 'A'), 1);
}

TEST(Validator, ErrorTextAndEdit) {
  class Named : public ZkValidator {
   public:
    using ZkValidator::ZkValidator;
    // The 7 shows that SetErrorString returned true, so a Validate can store its message and fail
    // in one expression.
    int Validate(std::string&) override { return SetErrorString("bad") ? 7 : 0; }
    ZkValidator* Clone() override { return new Named(*this); }
    ZkMaskedEdit* Edit() { return GetMaskedEdit(); }
  };
  Named v(nullptr);
  EXPECT_EQ(v.GetErrorString(), "");
  std::string s;
  EXPECT_EQ(v.Validate(s), 7);
  EXPECT_EQ(v.GetErrorString(), "bad");
  EXPECT_EQ(v.Edit(), nullptr);
}

}  // namespace
