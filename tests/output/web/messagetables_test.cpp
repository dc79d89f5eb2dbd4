// The five message tables: every row of every table, in both languages,
// through the web text filter; the end rows and their check; the counter
// tables beside them and the test fill of the diagnostic modes.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/checkinput.h"
#include "output/web/messagetables.h"
#include "output/web/webtext.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "tests/output/web/web_fixture.h"

namespace {

using webtest::WebTextTest;

static_assert(std::size(DME) == kDmeRows + 1 && kDmeRows == 64);
static_assert(std::size(DMW) == kDmwRows + 1 && kDmwRows == 111);
static_assert(std::size(DMF) == kDmfRows + 1 && kDmfRows == 166);
static_assert(std::size(DMA) == kDmaRows + 1 && kDmaRows == 33);
static_assert(std::size(DMO) == kDmoRows + 1 && kDmoRows == 40);
// A dependant's block keeps the same counter tables as a person.
static_assert(std::size(MemberBlock{}.ErrorCounters) == kDmeRows + 1);
static_assert(std::size(MemberBlock{}.WarningCounters) == kDmwRows + 1);
static_assert(std::size(MemberBlock{}.NoteCounters) == kDmaRows + 1);
static_assert(std::size(MemberBlock{}.EfileReasons[0]) == kDmfRows + 1);

// What a well-formed expansion looks like: no code or placeholder left, the
// anchors opened and closed one at a time, the quotes of every tag paired,
// no control byte.  Returns the first fault found, or "".
std::string Fault(const std::string& html) {
  if (html.find('~') != std::string::npos) return "a tilde code is left";
  if (html.find("%s") != std::string::npos || html.find("%i") != std::string::npos) return "a placeholder is left";
  for (unsigned char c : html)
    if (c < 0x20) return "a control byte";
  int open = 0;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) return "a tag is not closed";
    const std::string tag = html.substr(at, end - at + 1);
    if (tag.find('<', 1) != std::string::npos) return "a tag inside a tag: " + tag;
    size_t singles = 0, doubles = 0;
    for (char c : tag) {
      singles += c == '\'';
      doubles += c == '"';
    }
    if (singles % 2 != 0 || doubles % 2 != 0) return "unpaired quotes in " + tag;
    if (tag.rfind("<a ", 0) == 0 && ++open > 1) return "an anchor inside an anchor";
    if (tag == "</a>" && --open < 0) return "an anchor closed that was not opened";
  }
  if (open != 0) return "an anchor is not closed";
  return "";
}

// The codes and placeholders of a text in their order, the product name in
// either case counted as one code.
std::vector<std::string> Codes(const std::string& text) {
  static const std::regex kCode(
      "~(?:[ehw]0'[^']*'|e[fgrvz]|w[wufq]|h[12]|y[ptn]?|bn|[pPmsidfrvg])|%[si]");
  std::vector<std::string> codes;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kCode); it != std::sregex_iterator(); ++it)
    codes.push_back(it->str() == "~P" ? "~p" : it->str());
  return codes;
}

struct TableUnderTest {
  const char* name;
  const MessageRow* rows;
  int32_t messageRows;
  std::set<int32_t> withArgument;  // rows with "%s" or "%i"
};

const TableUnderTest kTables[] = {
    {"DME", DME, kDmeRows, {36}},
    {"DMW", DMW, kDmwRows, {21, 73}},
    {"DMF", DMF, kDmfRows, {}},
    {"DMA", DMA, kDmaRows, {18, 19}},
    {"DMO", DMO, kDmoRows, {5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 19, 22, 23, 26, 28, 30, 35}},
};

// The argument a row receives from the page writers: a member number as a
// one-byte text for "%i", a name for the notes and optimisations, an amount
// for the errors and warnings that compute one; the warnings' "%s" of row 21
// receives none.
const char* ArgumentFor(const std::string& table, const std::string& text) {
  if (text.find("%i") != std::string::npos) return "\x03";
  if (text.find("%s") == std::string::npos) return nullptr;
  if (table == "DMA" || table == "DMO") return "Alex Martin";
  if (table == "DMW" && text.rfind("%s", 0) == 0) return nullptr;
  return "$&nbsp;7,012.40";
}

TEST_F(WebTextTest, EveryRowOfEveryTableExpandsCleanlyInBothLanguages) {
  LayoutCode = 9;  // the longest product name
  CoupleFlag = 1;
  size_t orphans = 0;
  for (const TableUnderTest& table : kTables) {
    for (int32_t i = 0; i < table.messageRows; ++i) {
      const MessageRow& row = table.rows[i];
      SCOPED_TRACE(std::string(table.name) + " " + std::to_string(i));
      ASSERT_NE(row.text[0], nullptr);
      ASSERT_NE(row.text[1], nullptr);
      EXPECT_EQ(Codes(row.text[0]), Codes(row.text[1])) << "the French text keeps the codes and links";
      const bool placeholder = std::strstr(row.text[0], "%s") || std::strstr(row.text[0], "%i");
      EXPECT_EQ(placeholder, table.withArgument.count(i) == 1);
      for (int lang = 0; lang < 2; ++lang) {
        SCOPED_TRACE(lang == 0 ? "English" : "French");
        EngineLanguage = lang == 0 ? 'E' : 'F';
        const std::string text = MessageText(row);
        EXPECT_EQ(text, row.text[lang]);
        const char* argument = ArgumentFor(table.name, text);
        if (placeholder && argument == nullptr) ++orphans;
        const std::string html = Expand(text.c_str(), 4000000000u, argument);
        ASSERT_NE(html, "<0>") << "does not fit the page's work area";
        EXPECT_LT(html.size(), kWebTextSize - 1);
        EXPECT_EQ(Fault(html), "") << html;
        if (argument != nullptr && argument[0] != '\x03') {
          EXPECT_NE(html.find(argument), std::string::npos);
        }
      }
    }
  }
  // Only the eligible-dependant warning has a "%s" without an argument: it
  // shows "..." and is logged, once per language.
  EXPECT_EQ(orphans, 2u);
  const auto lines = log_.Messages();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("FilterOutBuff orphaned percent s [%s is the dependant claimed", 0), 0u);
}

TEST_F(WebTextTest, RowsOtherCodeReliesOnHoldTheirTexts) {
  for (const TableUnderTest& table : kTables) {
    const MessageRow& end = table.rows[table.messageRows];
    EXPECT_EQ(std::string(end.text[0]), std::string(table.name) + "_E");
    EXPECT_EQ(std::string(end.text[1]), std::string(table.name) + "_F");
  }
  EXPECT_STREQ(DMO[0].text[0], "");
  EXPECT_STREQ(DMO[1].text[1], "");
  EXPECT_STREQ(DMA[32].text[0], "*****");
  EXPECT_STREQ(DMA[32].text[1], "*****");
  EXPECT_STREQ(DMA[3].text[0], "Based on the data entered, <b>no federal tax return is required</b>.");
  EngineLanguage = 'F';
  EXPECT_EQ(Expand(DMA[18].text[1], 1, "Alex"),
            "Vos <b>frais de garde d'enfants (imp\xF4t f\xE9" "d\xE9ral)</b> sont r\xE9" "clam\xE9s par <b>Alex</b>.");
  EXPECT_STREQ(MessageText(DMW[110]), DMW[110].text[1]);
  EngineLanguage = 'E';
  EXPECT_STREQ(MessageText(DMW[110]), DMW[110].text[0]);
}

TEST_F(WebTextTest, IntactTablesPassTheEndRowCheckSilently) {
  // Every request checks; the later checks give the first one's answer.
  for (int request = 0; request < 3; ++request) EXPECT_EQ(CheckMessageTables(), 0);
  EXPECT_EQ(CheckMessageTableEnds(MessageTables, kMessageTableCount), 0);
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(WebTextTest, AMisplacedEndRowIsLoggedAndCounted) {
  const MessageRow shifted[] = {{{"first", "premier"}}, {{"DMO_F", "DMO_E"}}};
  const MessageTable tables[] = {
      {"DMA", DMA, kDmaRows - 1},  // a row short: the check lands on "*****"
      {"DME", DME, kDmeRows},
      {"DMO", shifted, 1},  // the languages swapped
      {"DMW", DMW, kDmwRows},
  };
  EXPECT_EQ(CheckMessageTableEnds(tables, 4), 2);
  const auto lines = log_.Messages();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Sentinel error DMA");
  EXPECT_EQ(lines[1], "Sentinel error DMO");
  // A failed check is made and logged again on every call.
  EXPECT_EQ(CheckMessageTableEnds(tables, 4), 2);
  EXPECT_EQ(log_.Messages().size(), 4u);
  // The end row is matched on the first three characters of the name.
  const MessageRow shortEnd[] = {{{"DM_E", "DM_F"}}};
  const MessageRow longEnd[] = {{{"DMA_E", "DMA_F"}}};
  const MessageTable named[] = {{"DM", shortEnd, 0}, {"DMAX", longEnd, 0}, {"DM", longEnd, 0}};
  EXPECT_EQ(CheckMessageTableEnds(named, 3), 1);
  EXPECT_EQ(log_.Messages().back(), "Sentinel error DM");
}

// The counters of the applicant as (table, index) pairs that are not zero.
std::vector<std::pair<std::string, int>> RaisedCounters(const PersonRecord& p) {
  std::vector<std::pair<std::string, int>> raised;
  auto scan = [&](const char* name, const int32_t* counters, int n) {
    for (int i = 0; i < n; ++i)
      if (counters[i] != 0) raised.emplace_back(name, i);
  };
  scan("errors", p.ErrorCounters, std::size(p.ErrorCounters));
  scan("warnings", p.WarningCounters, std::size(p.WarningCounters));
  scan("notes", p.NoteCounters, std::size(p.NoteCounters));
  scan("optimisations", p.OptimizationCounters, std::size(p.OptimizationCounters));
  scan("situation", p.SituationFlags, std::size(p.SituationFlags));
  scan("federal", p.EfileReasons[0], std::size(p.EfileReasons[0]));
  scan("quebec", p.EfileReasons[1], std::size(p.EfileReasons[1]));
  return raised;
}

TEST_F(WebTextTest, TheTestFillRaisesOneRangePerDiagnosticMode) {
  struct Range {
    const char* table;
    int first;
    int last;
  };
  const struct {
    int32_t mode;
    std::vector<Range> ranges;
  } cases[] = {
      {0, {}},
      {1, {{"errors", 0, 31}}},
      {2, {{"errors", 32, 64}}},
      {3, {{"warnings", 0, 27}}},
      {4, {{"warnings", 28, 55}}},
      {5, {{"warnings", 56, 83}}},
      {6, {{"warnings", 84, 111}}},
      {7, {{"federal", 0, 40}}},
      {8, {{"federal", 41, 82}}},
      {9, {{"federal", 83, 124}}},
      {10, {{"federal", 125, 166}}},
      {11, {{"notes", 0, 33}, {"optimisations", 0, 40}}},
      {12, {}},
      {-1, {}},
  };
  const int32_t savedMode = DiagnosticMode;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    DiagnosticMode = c.mode;
    FillTestCounters();
    std::vector<std::pair<std::string, int>> expected;
    for (const Range& r : c.ranges)
      for (int i = r.first; i <= r.last; ++i) expected.emplace_back(r.table, i);
    EXPECT_EQ(RaisedCounters(PersonSlots[0]), expected);
    EXPECT_TRUE(RaisedCounters(PersonSlots[1]).empty()) << "only the applicant";
  }
  // Mode 2 reaches the end row, whose text the page then lists.
  EXPECT_STREQ(MessageText(DME[kDmeRows]), "DME_E");
  // A second fill adds 1 again.
  ResetPersonSlot(0);
  DiagnosticMode = 11;
  FillTestCounters();
  FillTestCounters();
  EXPECT_EQ(PersonSlots[0].OptimizationCounters[kDmoRows], 2);
  DiagnosticMode = savedMode;
  ResetPersonSlot(0);
}

TEST_F(WebTextTest, ArgumentsOfNotesAndOptimisationsStartEmpty) {
  PersonSlots[0].NoteArgs[18] = "Alex";
  PersonSlots[0].OptimizationArgs[kDmoRows] = "Sam";
  ResetPersonSlot(0);
  for (const char* arg : PersonSlots[0].NoteArgs) EXPECT_EQ(arg, nullptr);
  for (const char* arg : PersonSlots[0].OptimizationArgs) EXPECT_EQ(arg, nullptr);
}

// The set counters NextSetCounter walks to, in order, against a plain scan:
// set counters at the ends, on both sides of each eight-counter step, alone
// and in runs, and tables whose size is no multiple of eight.
TEST(NextSetCounter, FindsEverySetCounterInOrder) {
  const std::vector<std::vector<int32_t>> cases = {
      {}, {0}, {7}, {8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {15, 16}, {kDmwRows}, {kDmwRows - 1},
      {3, 40, 64, 100, kDmwRows}, {9, 10, 11, 12, 13, 14, 15, 16, 17}};
  for (int32_t rows : {0, 5, 7, 8, 9, 33, kDmwRows}) {
    for (const std::vector<int32_t>& set : cases) {
      std::vector<int32_t> counters(static_cast<size_t>(rows) + 1, 0);
      for (int32_t i : set)
        if (i <= rows) counters[static_cast<size_t>(i)] = i % 3 == 0 ? -1 : 2;
      std::vector<int32_t> expected, found;
      for (int32_t i = 0; i <= rows; ++i)
        if (counters[static_cast<size_t>(i)] != 0) expected.push_back(i);
      for (int32_t i = NextSetCounter(counters.data(), 0, rows); i <= rows;
           i = NextSetCounter(counters.data(), i + 1, rows))
        found.push_back(i);
      EXPECT_EQ(found, expected) << "rows " << rows;
      EXPECT_EQ(NextSetCounter(counters.data(), rows + 1, rows), rows + 1);
    }
  }
}

}  // namespace
