// What the web text tests share: the output setting with the engine's
// language and second layout code under the test's control, an expansion
// helper, and a reader of the HTML entities the escaping writes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/settings.h"
#include "output/web/webtext.h"
#include "tests/output/output_fixture.h"

namespace webtest {

class WebTextTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    savedLanguage_ = EngineLanguage;
    savedLayout_ = LayoutCode;
    EngineLanguage = 'E';
    LayoutCode = 4;
  }
  void TearDown() override {
    EngineLanguage = savedLanguage_;
    LayoutCode = savedLayout_;
    OutputTest::TearDown();
  }

  // The expansion of in (first pass, the page writers' capacity); "<0>" when
  // it did not fit.
  static std::string Expand(const char* in, uint32_t member = 1, const char* argument = nullptr,
                            uint32_t capacity = kWebTextSize) {
    std::string out(capacity, '#');
    if (FilterOutBuff(in, out.data(), capacity, member, kWebLevelWarnings, argument, 0) == 0) {
      EXPECT_EQ(out[0], '\0') << "a text that does not fit leaves the empty text";
      return "<0>";
    }
    return std::string(out.c_str());
  }

 private:
  char savedLanguage_ = 'E';
  int16_t savedLayout_ = 4;
};

// Reads back the entities EscapeClientText writes; any other "&" stays.
inline std::string Unescape(const std::string& s) {
  static const struct {
    const char* entity;
    char c;
  } kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},  {"&gt;", '>'},   {"&quot;", '"'},
                   {"&#39;", '\''}, {"&#126;", '~'}, {"&#37;", '%'}};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool matched = false;
    for (const auto& e : kEntities) {
      const size_t n = std::char_traits<char>::length(e.entity);
      if (s.compare(i, n, e.entity) == 0) {
        out += e.c;
        i += n;
        matched = true;
        break;
      }
    }
    if (!matched) out += s[i++];
  }
  return out;
}

}  // namespace webtest
