// webpage: a stored web result page in the front end's tilde markup as a
// standalone HTML page; broken and hostile pages give a page all the same,
// with what was mended named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/family_store.h"
#include "tests/support/test_support.h"
#include "tools/webmarkup.h"

using testsupport::ProgramResult;
using testsupport::TempDir;

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The body of a page, between its <body> and </body>.
std::string Body(const std::string& html) {
  const size_t start = html.find("<body>");
  const size_t end = html.rfind("</body>");
  return start == std::string::npos || end == std::string::npos ? "" : html.substr(start, end - start);
}

TEST(WebPageMarkup, BlocksKeepTheirHtmlAndTheTagsGo) {
  const std::string stored = std::string(
                                 "~VRESFED~URxxx~/U~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~KRES_N1S~D<b>Julie Roy</b>~/K~/Y"
                                 "~YF~KF150~D52,340.00~/K~KF150S~D14,300.00~/K~/Y~/V"
                                 "~VRESINTRO~/V~VRESWARN~URxxx~/U~YK~K101~I2~D<table class=restab><tr><td>L\xE9"
                                 "a</td></tr></table>~/K~/Y~/V") +
                             '\0';
  const webmarkup::Page page = webmarkup::ToHtml(stored, "Results of member 1");
  EXPECT_TRUE(page.notes.empty()) << page.notes.front();
  const std::string body = Body(page.html);
  EXPECT_NE(page.html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.html.find("<title>Results of member 1</title>"), std::string::npos);
  for (const char* html : {"<b>Marc Tremblay</b>", "<b>Julie Roy</b>", "52,340.00", "14,300.00",
                           "<table class=restab><tr><td>L\xC3\xA9" "a</td></tr></table>"})
    EXPECT_NE(body.find(std::string("<div class=\"markup-data\">") + html + "</div>"), std::string::npos) << html;
  EXPECT_NE(body.find("<span class=\"markup-key\">F150S</span>"), std::string::npos);
  EXPECT_NE(body.find("<span class=\"markup-key\">101 #2</span>"), std::string::npos);
  EXPECT_EQ(Count(body, "<section"), 3u);
  EXPECT_EQ(Count(body, "<section"), Count(body, "</section>"));
  EXPECT_EQ(Count(body, "<div"), Count(body, "</div>"));
  EXPECT_EQ(body.find('~'), std::string::npos) << "no tilde tag is left";
  EXPECT_EQ(body.find("Rxxx"), std::string::npos) << "the labels are the templates' slots";
}

TEST(WebPageMarkup, HostileBytesAndBrokenMarkup) {
  const struct {
    const char* what;
    std::string stored;
    std::string inBody;   // found in the page's body
    std::string notBody;  // not found in it ("" for none)
    std::string note;     // the start of a note ("" for none)
  } cases[] = {
      {"an unterminated block", "~VRESWARN~YK~K101~I1~D<b>open", "<div class=\"markup-data\"><b>open</div></div>",
       "", "~K never closed"},
      {"the page ends at its NUL", std::string("~K1~Dkept~/K") + '\0' + "~K2~Dhidden~/K", "kept", "hidden",
       "bytes after the page's NUL"},
      {"control bytes", std::string("~K1~Da\x01" "b\x1B[2Jc\x85~/K"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD[2Jc\xEF\xBF\xBD",
       "\x1B", ""},
      {"a closing tag that closes nothing", "~K1~Dx~/K~/Y~/V", "x", "", "~/Y at 9 closes nothing open"},
      {"a closing tag of an outer block", "~VS~YF~K1~Dx~/V", "x", "", "~K closed by ~/V"},
      {"a keyed block inside another", "~K1~Dfirst~K2~Dsecond~/K", "first</div></div>", "",
       "~K at 10 inside an open keyed block"},
      {"a label never closed", "~K1~Dx~/K~URtail", "x", "tail", "~U at 9 never closed"},
      {"a key that is markup", "~K<script>~Dx~/K", "&lt;script&gt;", "<script>", ""},
      {"a tilde that starts no tag", "~K1~D100~Z and ~", "100&#126;Z and &#126;", "", "~K never closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const webmarkup::Page page = webmarkup::ToHtml(c.stored, "t");
    const std::string body = Body(page.html);
    EXPECT_EQ(page.html.find('\0'), std::string::npos);
    EXPECT_TRUE(std::none_of(page.html.begin(), page.html.end(),
                             [](char ch) { return ch != '\n' && static_cast<unsigned char>(ch) < 0x20; }));
    EXPECT_NE(body.find(c.inBody), std::string::npos) << body;
    if (!c.notBody.empty()) {
      EXPECT_EQ(body.find(c.notBody), std::string::npos) << body;
    }
    EXPECT_EQ(Count(body, "<div"), Count(body, "</div>")) << body;
    EXPECT_EQ(Count(body, "<section"), Count(body, "</section>")) << body;
    if (c.note.empty()) {
      EXPECT_TRUE(page.notes.empty()) << page.notes.front();
    } else {
      ASSERT_FALSE(page.notes.empty());
      EXPECT_TRUE(std::any_of(page.notes.begin(), page.notes.end(),
                              [&](const std::string& n) { return n.rfind(c.note, 0) == 0; }))
          << page.notes.front();
    }
  }
}

std::string WebpagePath() {
  return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "webpage").string();
}

TEST(WebPageTool, WritesTheStoredPageAndNamesWhatItMended) {
  if (!std::filesystem::exists(WebpagePath())) GTEST_SKIP() << "webpage is not built";
  TempDir dir;
  {
    familystore::Store store(dir.path());
    store.Put(9, 1, 0, std::string("~VRESFED~YF~KF150~D52,340.00~/K~/Y~/V") + '\0');
    store.Put(10, 1, 0, "~VRESWARN~YK~K101~I1~D<b>cut");
  }
  const std::string out = dir.path() + "/page.html";
  ProgramResult r = testsupport::RunProgram(WebpagePath(), {dir.path(), "9", "1", "0", out});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(testsupport::ReadFileBytes(out).find("<div class=\"markup-data\">52,340.00</div>"), std::string::npos);

  r = testsupport::RunProgram(WebpagePath(), {dir.path(), "10", "1", "0", out});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "webpage: ~K never closed: closed at the end\nwebpage: ~Y never closed: closed at the end\n"
                   "webpage: ~V never closed: closed at the end\n");
  EXPECT_NE(testsupport::ReadFileBytes(out).find("<b>cut</div></div>"), std::string::npos);

  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{dir.path(), "9", "1"}, 2, "usage: webpage DIR FILE KEY PLAN OUT - PLAN, OUT are missing"},
      {{dir.path(), "22", "1", "0", out}, 2, "usage: webpage DIR FILE KEY PLAN OUT - FILE is wrong: '22'"},
      {{dir.path(), "9", "2", "0", out}, 1, "webpage: no record 9 of 2 plan 0"},
      {{dir.path(), "9", "1", "0", dir.path() + "/no/such/folder/page.html"}, 1, "webpage: cannot write"},
  };
  for (const auto& c : cases) {
    r = testsupport::RunProgram(WebpagePath(), c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
