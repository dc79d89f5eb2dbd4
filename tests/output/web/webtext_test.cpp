// The web text writer: the expansion of every code of the message
// language, the two passes, the capacity rule, the pages the levels write
// to, the web form of amounts and the escaping of client texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "person/personslots.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/web/webtext.h"
#include "tests/output/web/web_fixture.h"

namespace {

using webtest::WebTextTest;

constexpr const char* kLinkOpen = "<a href='../frames.asp?";
constexpr const char* kLinkTail = "' target='top_main' title='Let&#39;s go!'>";
constexpr const char* kFixPic2 = "&nbsp;<img class=gifFix src='../pic/2/fix.gif'>";

TEST_F(WebTextTest, TheWorkedEditLinkExpandsExactly) {
  EXPECT_EQ(Expand("~e0'fam=~m&page=P102*&field=K107G0'~ef.", 3),
            "<a href='../frames.asp?fam=3&page=P102*&field=K107G0' target='top_main' title='Let&#39;s go!'> "
            "Click here to fix &nbsp;<img class=gifFix src='../pic/2/fix.gif'></a>.");
}

struct CodeCase {
  const char* in;
  char language;
  int16_t layout;
  int32_t couple;
  uint32_t member;
  const char* argument;
  std::string expected;
};

TEST_F(WebTextTest, EveryCodeExpandsAsDocumented) {
  const std::string helpLink =
      "<a title='Help' href='javascript:void(0);' onclick=\\\"showHelpWindow('../kb/hlp_nooas.htm')\\\">";
  const CodeCase cases[] = {
      // Product name and picture folder by the second layout code.
      {"~p ~P", 'E', 4, 0, 1, nullptr, "Pelma Pelma"},
      {"~p", 'E', 6, 0, 1, nullptr, "Pelma"},
      {"~P", 'E', 5, 0, 1, nullptr, "Dravel"},
      {"~p", 'F', 7, 0, 1, nullptr, "Dravel"},
      {"~p / ~P", 'E', 9, 0, 1, nullptr, "the program / The program"},
      {"~P", 'F', 9, 0, 1, nullptr, "Le programme"},
      {"~d", 'E', 9, 0, 1, nullptr, "4"},
      {"~d", 'E', 4, 0, 1, nullptr, "2"},
      // Members, the other spouse, years, marks.
      {"fam=~m", 'E', 4, 0, 4294967295u, nullptr, "fam=4294967295"},
      {"[~s]", 'E', 4, 0, 1, nullptr, "[]"},
      {"[~s]", 'E', 4, 1, 1, nullptr, "[2]"},
      {"[~s]", 'E', 4, 1, 2, nullptr, "[1]"},
      {"~y.", 'E', 4, 0, 1, nullptr, "2005."},
      {"~yp ~yt ~yn ~yx", 'E', 4, 0, 1, nullptr, "2004 2005 2006 2005x"},
      {"a~ib", 'E', 4, 0, 1, nullptr, "a*b"},
      {"x~bny", 'E', 4, 0, 1, nullptr, "x<br>y"},
      // Codes whose second or third character is not one of theirs: the
      // tilde is dropped.
      {"~bx ~hz ~ex ~wz x~h", 'E', 4, 0, 1, nullptr, "bx hz ex wz xh"},
      // The front end's block tags, other tildes and percent signs stay.
      {"~V~/K~I1 ~ 100% %d~", 'E', 4, 0, 1, nullptr, "~V~/K~I1 ~ 100% %d~"},
      // Placeholders.
      {"[%s]", 'E', 4, 0, 1, "Robin", "[Robin]"},
      {"fam=%i", 'E', 4, 0, 1, "\x03", "fam=3"},
      {"%i", 'E', 4, 0, 1, "\xFF", "-1"},
      {"[%i]", 'E', 4, 0, 1, "", "[0]"},
      // Help links.
      {"~h0'hlp_nooas.htm' &nbsp;~h1", 'E', 4, 0, 1, nullptr,
       helpLink + " &nbsp;<img alt='Help' class=helpicon src='../pic/2/help.gif'></a>"},
      {"~h1~h2", 'F', 9, 0, 1, nullptr, "<img alt='Aide' class=helpicon src='../pic/4/help.gif'></a></a>"},
      // Outside links and their pictures.
      {"~w0'http://example.org/a'Go ~ww", 'E', 4, 0, 1, nullptr,
       "<a href='http://example.org/a' target='new window'>Go <img alt='Web link' class=gifINET "
       "src='../pic/2/INET.gif'></a>"},
      {"~wu~wf~wq", 'F', 4, 0, 1, nullptr,
       "<img alt='Lien Web' class=gifINET_PELMA src='../pic/2/INET_PELMA.gif'></a>"
       "<img alt='Lien Web' class=gifINET_CCRA src='../pic/2/INET_CCRA.gif'></a>"
       "<img alt='Lien Web' class=gifINET_MRQ src='../pic/2/INET_MRQ.gif'></a>"},
      // Edit links and the fix, review and verify texts (second pass).
      {"~e0'fam=~m'~er", 'E', 4, 0, 7, nullptr,
       std::string(kLinkOpen) + "fam=7" + kLinkTail + " Click here to review your data " + kFixPic2 + "</a>"},
      {"~e0'fam=~m'~ev", 'F', 4, 0, 7, nullptr,
       std::string(kLinkOpen) + "fam=7' target='top_main' title='Allons-y!'> Cliquez ici pour v\xE9rifier vos donn\xE9" "es " +
           kFixPic2 + "</a>"},
      {"~e0'fam=~m'x~eg", 'E', 4, 0, 7, nullptr, std::string(kLinkOpen) + "fam=7" + kLinkTail + "x " + kFixPic2 + "</a>"},
      {"~e0'q'~ez", 'E', 4, 0, 7, nullptr, std::string(kLinkOpen) + "q" + kLinkTail + "</a>"},
      {"~f|~r|~v|~g", 'F', 4, 0, 1, nullptr,
       std::string(" Cliquez ici pour rectifier ") + kFixPic2 + "| Cliquez ici pour r\xE9viser vos donn\xE9" "es " +
           kFixPic2 + "| Cliquez ici pour v\xE9rifier vos donn\xE9" "es " + kFixPic2 + "|" + kFixPic2},
      // A query is copied raw by the first pass and expanded by the second.
      {"~e0'fam=%i&page=G39E4*'here~eg", 'E', 4, 0, 1, "\x05",
       std::string(kLinkOpen) + "fam=5&page=G39E4*" + kLinkTail + "here " + kFixPic2 + "</a>"},
      // A quote that never closes ends at the end of the text.
      {"~e0'fam=1", 'E', 4, 0, 1, nullptr, std::string(kLinkOpen) + "fam=1" + kLinkTail},
      {"~h0", 'E', 4, 0, 1, nullptr,
       "<a title='Help' href='javascript:void(0);' onclick=\\\"showHelpWindow('../kb/')\\\">"},
      {"~w0", 'E', 4, 0, 1, nullptr, "<a href= target='new window'>"},
      // There is never a third pass: what the second pass produces stands.
      {"%s~g", 'E', 4, 0, 1, "~g~d",
       "&nbsp;<img class=gifFix src='../pic/~d/fix.gif'>2&nbsp;<img class=gifFix src='../pic/2/fix.gif'>"},
      {"", 'E', 4, 0, 1, nullptr, ""},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.in);
    EngineLanguage = c.language;
    LayoutCode = c.layout;
    CoupleFlag = c.couple;
    EXPECT_EQ(Expand(c.in, c.member, c.argument), c.expected);
  }
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(WebTextTest, OrphanedPlaceholdersAreLoggedOnce) {
  EXPECT_EQ(Expand("%s is the dependant. ~e0'fam=~m'~er", 2), std::string("... is the dependant. ") + kLinkOpen +
                                                                   "fam=2" + kLinkTail +
                                                                   " Click here to review your data " + kFixPic2 + "</a>");
  EXPECT_EQ(Expand("[%s]", 1, ""), "[...]");
  EXPECT_EQ(Expand("[%i]", 1, nullptr), "[]");
  const auto lines = log_.Messages();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "FilterOutBuff orphaned percent s [%s is the dependant. ~e0'fam=~]");
  EXPECT_EQ(lines[1], "FilterOutBuff orphaned percent s [[%s]]");
  EXPECT_EQ(lines[2], "FilterOutBuff orphaned percent i");
}

// Plain runs are scanned several characters at a time: a code is found at
// every position of a run, before and after it, and right at its end.
TEST_F(WebTextTest, CodesAreFoundAtEveryPositionOfARun) {
  for (size_t i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    const std::string a(i, 'a'), b(23 - i, 'b');
    EXPECT_EQ(Expand((a + "~yt" + b + "%s").c_str(), 1, "x"), a + "2005" + b + "x");
    EXPECT_EQ(Expand((a + "%i" + b + "~").c_str(), 1, "\x07"), a + "7" + b + "~");
    // Bytes with the high bit set and next to the codes' values are plain.
    EXPECT_EQ(Expand((a + "\xFE\x7D\x7F\x24\x26\xA5" + b + "~d").c_str()), a + "\xFE\x7D\x7F\x24\x26\xA5" + b + "2");
  }
}

// A text said to hold no code is exactly one that expands to itself: every
// text of up to three characters of an alphabet with every code letter,
// the tilde, the percent sign and the front end's tag characters.
TEST_F(WebTextTest, ATextWithoutCodesIsOneThatExpandsToItself) {
  CoupleFlag = 1;
  const std::string alphabet = "~%msifrvgybhewpPdnK/VaI0\xE9";
  std::vector<std::string> texts = {"~VRESFED~URxxx~/U", "~K101~I3~D<hr>100%~/K", "50% ~/Y", "~~d", "%%s", "~K~"};
  for (char a : alphabet) {
    texts.emplace_back(1, a);
    for (char b : alphabet) {
      texts.push_back(std::string{a, b});
      for (char c : alphabet) texts.push_back(std::string{a, b, c});
    }
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ExpandsToItself(text.data(), text.size()), Expand(text.c_str(), 7, "x") == text);
  }
  CoupleFlag = 0;
}

TEST_F(WebTextTest, AnExpansionThatReachesTheCapacityIsDroppedWhole) {
  // 1998 characters and the NUL fit 2000 bytes; one more does not.
  const std::string fits(1998, 'a');
  EXPECT_EQ(Expand(fits.c_str()), fits);
  EXPECT_EQ(Expand((fits + "b").c_str()), "<0>");
  // The same limit for the plain characters that follow a code.
  EXPECT_EQ(Expand(("~y" + std::string(1994, 'a')).c_str()), "2005" + std::string(1994, 'a'));
  EXPECT_EQ(Expand(("~y" + std::string(1995, 'a')).c_str()), "<0>");
  // The tilde of a front-end tag and the plain characters after it count
  // to the same limit.
  EXPECT_EQ(Expand(("~K" + std::string(1996, 'a')).c_str()), "~K" + std::string(1996, 'a'));
  EXPECT_EQ(Expand(("~K" + std::string(1997, 'a')).c_str()), "<0>");
  // A caller's capacity beyond the work area: the second pass reads a first
  // pass longer than the work area whole.
  EXPECT_EQ(Expand((std::string(3000, 'a') + "~eg").c_str(), 1, nullptr, 5000),
            std::string(3000, 'a') + " " + kFixPic2 + "</a>");
  // Codes that grow past the capacity, in the first pass and only in the
  // second (each "~m" of a query grows from 2 to 10 characters there).
  EXPECT_EQ(Expand((std::string(1990, 'a') + "~h1").c_str()), "<0>");
  std::string query = "~e0'";
  for (int i = 0; i < 195; ++i) query += "~m";
  query += "'~ez";
  EXPECT_NE(Expand(query.c_str(), 1), "<0>");
  EXPECT_EQ(Expand(query.c_str(), 4000000000u), "<0>");
  // Tiny capacities: nothing fits, not even the empty piece of "~s".
  EXPECT_EQ(Expand("a", 1, nullptr, 2), "<0>");
  EXPECT_EQ(Expand("~s", 1, nullptr, 1), "<0>");
  EXPECT_EQ(Expand("", 1, nullptr, 1), "");
  char none[1] = {'#'};
  EXPECT_EQ(FilterOutBuff("a", none, 0, 1, kWebLevelErrors, nullptr, 0), 0);
  EXPECT_EQ(none[0], '#');
}

TEST_F(WebTextTest, EachLevelWritesToItsPageInItsMode) {
  WebResAnalSlot = OpenOutputSlot(outputtest::kClient, kSlotResultsPage, 1010);
  WebErrWarnSlot = OpenOutputSlot(outputtest::kClient, kSlotErrorsPage, 1011);
  ASSERT_GE(WebResAnalSlot, 0);
  ASSERT_GE(WebErrWarnSlot, 0);
  const uint32_t resStart = OutputSlots[WebResAnalSlot].writePosition;
  const uint32_t errStart = OutputSlots[WebErrWarnSlot].writePosition;

  WriteWebText(kWebLevelErrors, "E~m;", 5, nullptr);
  EXPECT_EQ(OutputMode, kModeErrorsPage);
  WriteWebText(kWebLevelSummary, "S%s;", 1, "x");
  EXPECT_EQ(OutputMode, kModeWebFirst);
  WriteWebText(kWebLevelWarnings, "W~y;", 1, nullptr);
  EXPECT_EQ(OutputMode, kModeErrorsPage);
  WriteWebText(kWebLevelAnalysis, "A~bn;", 1, nullptr);
  EXPECT_EQ(OutputMode, kModeWebFirst);

  // Nothing for a null or empty text or an unknown level; the mode stays.
  WriteWebText(kWebLevelErrors, nullptr, 1, nullptr);
  WriteWebText(kWebLevelErrors, "", 1, nullptr);
  WriteWebText(250, "lost", 1, nullptr);
  EXPECT_EQ(OutputMode, kModeWebFirst);

  // A text too long for the work area adds nothing, the mode is set, and the
  // page goes on with the next text.
  WriteWebText(kWebLevelErrors, std::string(1990, 'x').append("~h1").c_str(), 1, nullptr);
  EXPECT_EQ(OutputMode, kModeErrorsPage);
  WriteWebText(kWebLevelErrors, std::string(2500, 'y').c_str(), 1, nullptr);
  WriteWebText(kWebLevelErrors, "next;", 1, nullptr);
  // Texts without codes at the limit: 1998 characters are written, 1999
  // are not, as with codes.
  WriteWebText(kWebLevelErrors, std::string(1999, 'z').c_str(), 1, nullptr);
  WriteWebText(kWebLevelErrors, std::string(1997, 'z').append("~K").c_str(), 1, nullptr);
  const std::string plain = std::string(1997, 'p').append(";");
  WriteWebText(kWebLevelErrors, plain.c_str(), 1, nullptr);

  EXPECT_EQ(Bytes(WebErrWarnSlot, errStart), "E5;W2005;next;" + plain);
  EXPECT_EQ(Bytes(WebResAnalSlot, resStart), "Sx;A<br>;");
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(WebTextTest, WebCharGivesTheOneCharacterText) {
  char buffer[2] = {'#', '#'};
  EXPECT_EQ(WebChar('~', buffer), buffer);
  EXPECT_STREQ(buffer, "~");
}

struct AmountCase {
  char language;
  int64_t amount;
  int32_t size;
  int32_t mode;
  int32_t separators;
  char negative;
  int32_t dollar;
  const char* expected;
};

TEST_F(WebTextTest, AmountsTakeTheirWebForm) {
  const AmountCase cases[] = {
      {'E', 123456, 40, 0, 1, '-', 1, "$&nbsp;1,234.56"},
      {'F', 123456, 40, 0, 1, '-', 1, "1&nbsp;234,56&nbsp;$"},
      {'E', -123456, 40, 0, 1, '-', 1, "$&nbsp;-1,234.56"},
      {'F', -123456, 40, 0, 1, '-', 1, "-1&nbsp;234,56&nbsp;$"},
      {'E', -123456, 40, 0, 1, '(', 0, "(1,234.56)"},
      {'F', -123456, 40, 0, 1, '(', 1, "(1&nbsp;234,56)&nbsp;$"},
      {'E', -123456, 40, 0, 1, '(', 1, "$&nbsp;(1,234.56)"},
      {'E', -123456, 40, 0, 1, '\0', 0, "1,234.56"},
      {'E', 123456, 40, 0, 0, '-', 0, "1234.56"},
      {'E', 5, 40, 0, 1, '-', 0, "0.05"},
      {'F', 0, 40, 0, 1, '-', 0, "0,00"},
      {'E', -7, 40, 1, 1, '-', 0, "-0"},
      {'E', 199, 40, 1, 1, '-', 0, "1"},
      {'E', 150, 40, 2, 1, '-', 0, "2"},
      {'E', 149, 40, 2, 1, '-', 0, "1"},
      {'E', -150, 40, 2, 1, '-', 0, "-2"},
      {'E', 1234567, 40, 3, 1, '-', 0, "1,234,567"},
      {'F', 1234567, 40, 3, 1, '-', 0, "1&nbsp;234&nbsp;567"},
      {'E', 123, 40, 3, 1, '-', 1, "$&nbsp;123"},
      {'E', 100000000, 40, 0, 1, '-', 0, "1,000,000.00"},
      // Neither 'E' nor 'F': English marks and no dollar sign.
      {'X', 123456, 40, 0, 1, '-', 1, "1,234.56"},
      // The size limit counts from the start; the French suffix comes on top.
      {'E', 123456, 5, 0, 1, '-', 1, "$&nbs"},
      {'F', 123456, 3, 0, 1, '-', 1, "1&n&nbsp;$"},
      {'E', 123456, 0, 0, 1, '-', 0, ""},
      {'E', INT64_MIN, 60, 0, 1, '-', 0, "-92,233,720,368,547,758.08"},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EngineLanguage = c.language;
    char out[80];
    std::memset(out, '#', sizeof out);
    int32_t size = c.size;
    FormatWebAmount(c.amount, out, &size, c.mode, c.separators, c.negative, c.dollar);
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(size, static_cast<int32_t>(std::strlen(c.expected)));
  }
}

TEST_F(WebTextTest, HostileClientTextsComeOutInert) {
  struct Case {
    const char* name;
    const char* escaped;
  };
  const Case cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"D'Amour", "D&#39;Amour"},
      {"~e0'x'", "&#126;e0&#39;x&#39;"},
      {"%s", "&#37;s"},
      {"~/V", "&#126;/V"},
      {"~w0'javascript:alert(1)'x~ww", "&#126;w0&#39;javascript:alert(1)&#39;x&#126;ww"},
      {"\"&%i~m", "&quot;&amp;&#37;i&#126;m"},
      {"Fran\xE7ois L\xE9vesque", "Fran\xE7ois L\xE9vesque"},
  };
  // A row with a second pass, so the argument is expanded twice.
  const char* row = "Claimed by <b>%s</b>. Click ~e0'fam=~m&page=G39E4*'here~eg.";
  const std::string marker = "\x01NAME\x01";
  const std::string plain = Expand(row, 3, marker.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char out[200];
    ASSERT_TRUE(EscapeClientText(c.name, out, sizeof out));
    EXPECT_STREQ(out, c.escaped);
    EXPECT_EQ(std::strpbrk(out, "<>\"'~%"), nullptr);
    EXPECT_EQ(webtest::Unescape(out), c.name);
    // Through a page: the name shows as its literal text, and the page is
    // what it is with any other name.
    std::string expected = plain;
    expected.replace(expected.find(marker), marker.size(), out);
    EXPECT_EQ(Expand(row, 3, out), expected);
  }
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(WebTextTest, EscapingIsBoundedByItsCapacity) {
  char out[8];
  std::memset(out, '#', sizeof out);
  EXPECT_FALSE(EscapeClientText("ab~cd", out, sizeof out));  // "ab&#126;" needs 9 bytes
  EXPECT_STREQ(out, "ab");                                  // cut at a whole character
  char exact[9];
  EXPECT_TRUE(EscapeClientText("ab~", exact, sizeof exact));
  EXPECT_STREQ(exact, "ab&#126;");
  EXPECT_TRUE(EscapeClientText(nullptr, out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(EscapeClientText("a", out, 0));
  EXPECT_TRUE(EscapeClientText("", out, 0));
}

TEST_F(WebTextTest, ClientArgumentsAreEscapedOnTheirWayToThePage) {
  WebResAnalSlot = OpenOutputSlot(outputtest::kClient, kSlotResultsPage, 1010);
  ASSERT_GE(WebResAnalSlot, 0);
  const uint32_t start = OutputSlots[WebResAnalSlot].writePosition;
  WriteWebTextClientArg(kWebLevelAnalysis, "By <b>%s</b>.", 1, "<i>~e0'x'~ef %s</i>");
  EXPECT_EQ(Bytes(WebResAnalSlot, start),
            "By <b>&lt;i&gt;&#126;e0&#39;x&#39;&#126;ef &#37;s&lt;/i&gt;</b>.");
  EXPECT_TRUE(log_.Messages().empty());
}

}  // namespace
