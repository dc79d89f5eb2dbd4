// The page checker the web page tests rely on finds what it is there to
// find.
#include <gtest/gtest.h>

#include <string>

#include "tests/output/web/page_checker.h"

namespace {

using pagecheck::CheckPage;

TEST(PageChecker, TellsSoundPagesFromBrokenOnes) {
  struct Case {
    const char* page;
    bool ok;
  } cases[] = {
      {"~VRESINTRO~/V", true},
      {"~VX~URxxx~/U~YK~K101~I1~D<table class=restab><tr><td colspan=2>a</td><tr><td>b</td></tr></table>~/K~/Y~/V",
       true},
      {"~VX~YF~KF150~D<a title='It&#39;s &lt;b&gt;' href='#A'><img src='x'>1.00</a>~/K~/Y~/V", true},
      {"<br><hr><img src='a>b'>", true},
      // Tilde blocks that do not nest, or stay open.
      {"~VX~K1~D~/V~/K", false},
      {"~VX~YK~K1~D~/K", false},
      {"~VX~K1~D~K2~D~/K~/K~/V", false},
      // HTML left open or closed twice, within a keyed block.
      {"~VX~K1~D<table><tr><td>a~/K~K2~D</td></tr></table>~/K~/V", false},
      {"~VX~K1~D<a href='#'>x~/K~/V", false},
      {"~VX~K1~Dx</table>~/K~/V", false},
      {"<div><b>x</div></b>", false},
      {"<img src='x>", false},
      // Scripts and codes left for the front end to misread.
      {"<script>x</script>", false},
      {"~VX~K1~Dfix ~e0'fam=1'~/K~/V", false},
  };
  for (const Case& c : cases) {
    const pagecheck::PageCheck check = CheckPage(c.page);
    EXPECT_EQ(check.ok(), c.ok) << c.page << "\n" << check.Errors();
  }
}

TEST(PageChecker, GivesTextAndAttributesDecoded) {
  const pagecheck::PageCheck check =
      CheckPage("~VX~K7~I3~D<a title='D&#39;Amour &amp; &lt;b&gt; &#126;&#37;'>O&#39;Brien&nbsp;&lt;i&gt;</a>~/K~/V");
  ASSERT_TRUE(check.ok()) << check.Errors();
  EXPECT_EQ(check.text, "O'Brien <i>");
  ASSERT_EQ(check.attributes.size(), 1u);
  EXPECT_EQ(check.attributes[0].value, "D'Amour & <b> ~%");
  EXPECT_EQ(check.keys, std::vector<std::string>{"7"});
  EXPECT_EQ(check.numbers, std::vector<int>{3});
}

}  // namespace
