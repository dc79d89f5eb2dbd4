// Filling the page formats: each "%s" or "%d" takes the next text in order.
#include <gtest/gtest.h>

#include <string>

#include "output/web/pagemarkup.h"

namespace {

struct FillCase {
  const char* format;
  std::initializer_list<std::string_view> args;
  const char* expected;
};

TEST(FillTextTest, PlacesTakeTheArgumentsInOrder) {
  const FillCase cases[] = {
      {"~K%s%d~D%s%s~/K", {"F", "101", "<a>", "1.00"}, "~KF101~D<a>1.00~/K"},
      {"%s", {"only"}, "only"},
      {"no places", {"unused"}, "no places"},
      // Places without an argument left get the empty text.
      {"[%s|%d]", {"a"}, "[a|]"},
      {"%s%s", {}, ""},
      // Other percent signs stay, including one that ends the format or
      // stands before a place.
      {"100% %x %", {}, "100% %x %"},
      {"%%s%", {"a"}, "%a%"},
      {"", {"a"}, ""},
      // An argument is put in as it is, its own places untouched.
      {"<%s>", {"%s%d"}, "<%s%d>"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FillText(c.format, c.args), c.expected);
  }
}

}  // namespace

TEST(FillTextTest, FillingIntoAStringReplacesWhatItHeld) {
  std::string line = std::string(300, 'x');
  FillTextInto(&line, "~K%s%d~/K", {"F", "7"});
  EXPECT_EQ(line, "~KF7~/K");
  FillTextInto(&line, "%s", {});
  EXPECT_EQ(line, "");
}
