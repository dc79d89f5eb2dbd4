// The web results store and the results analysis page: what the store
// keeps, the summary lines and their links, one and two columns, the
// Quebec summary, the NetFile status notes, the analysis lists and footer,
// link titles, and every page read back by the page checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "output/web/messagetables.h"
#include "output/web/pagemarkup.h"
#include "output/web/webresults.h"
#include "output/web/webtext.h"
#include "tests/output/web/pages_fixture.h"

namespace {

using pagecheck::CheckPage;
using webtest::WebPagesTest;

// What the stand-ins of the page routines send: per person slot, the
// federal and the Quebec amounts, through the amount writers.
struct Sent {
  uint16_t field;
  int64_t amount;
  uint32_t flags;
  int32_t index;
};
std::vector<Sent> g_federal[2];
std::vector<Sent> g_quebec[2];
// Each call of a stand-in: "<routine>:<person>:<output mode>".
std::vector<std::string> g_calls;

void Send(const char* routine, int32_t flags, const std::vector<Sent>* bySlot) {
  EXPECT_EQ(flags, 2) << "the page routines run with the web flag";
  g_calls.push_back(std::string(routine) + ":" + std::to_string(CurrentPerson) + ":" + std::to_string(OutputMode));
  for (const Sent& s : bySlot[CurrentPerson == 1 ? 1 : 0]) PutAmountIndexed(s.field, s.amount, s.flags, s.index);
}
void T1General(int32_t flags) { Send("T1", flags, g_federal); }
void Schedule1(int32_t flags) { g_calls.push_back("S1:" + std::to_string(flags)); }
void QuebecReturnPage(int32_t flags) { Send("TP1", flags, g_quebec); }

class WebResultsTest : public WebPagesTest {
 protected:
  void SetUp() override {
    WebPagesTest::SetUp();
    for (int s = 0; s < 2; ++s) {
      g_federal[s].clear();
      g_quebec[s].clear();
    }
    g_calls.clear();
    saved_ = WebSummaryPages;
    WebSummaryPages = {T1General, Schedule1, QuebecReturnPage};
  }
  void TearDown() override {
    WebSummaryPages = saved_;
    CurWebRes = nullptr;
    WebPagesTest::TearDown();
  }

  // The page of the person in slot s.
  std::string PageOf(int s) {
    SelectPerson(s);
    OutputWebResAnal(1, 1);
    return ResultsPage(PersonSlots[s].clientNumber);
  }

  // The summary part of a page: from its start to the analysis section.
  static std::string Summary(const std::string& page) { return page.substr(0, page.find("~VRESANA")); }

  WebSummaryRoutines saved_{};
};

std::string NotesLink() {
  return "<a title='Click here for an explanation of this amount in the Notes section below.' "
         "href='#RESANADiv'><img class=resicon src='../pic/2/info.gif'>&nbsp;&nbsp;&nbsp;";
}

TEST_F(WebResultsTest, TheStoreKeepsTheLastAmountOfAFieldInItsFirstPlace) {
  CWebRes store;
  store.Clear();
  PersonSlots[0].NoteArgs[18] = "Julie";
  PersonSlots[0].OptimizationArgs[6] = "Marc";
  store.SaveData(150, 100, 0, kNoWebIndex);
  store.SaveData(236, 5, 0, kNoWebIndex);
  store.SaveData(150, 200, 0x1000, 18);
  store.SaveData(300, 7, 0x8000 | 0x2000, 6);
  store.SaveData(150, 300, 0x8000, kNoWebIndex);
  ASSERT_EQ(store.Count(), 3u);
  const CWebRes::Entry& e150 = store.At(0);
  EXPECT_EQ(e150.field, 150u);
  EXPECT_EQ(e150.amount[0], 200);
  EXPECT_EQ(e150.flags[0], 0x1000u);
  EXPECT_EQ(e150.index[0], 18u);
  EXPECT_STREQ(e150.argument[0], "Julie");
  EXPECT_EQ(e150.amount[1], 300);
  EXPECT_EQ(e150.argument[1], nullptr);
  EXPECT_EQ(store.At(1).amount[1], kEmptyAmount) << "a column never written stays empty";
  EXPECT_EQ(store.At(2).amount[0], kEmptyAmount);
  EXPECT_EQ(store.At(2).amount[1], 7);
  EXPECT_STREQ(store.At(2).argument[1], "Marc");

  // A later write without a link keeps the argument; an index outside the
  // argument table gives none.
  store.SaveData(150, 1, 0, kNoWebIndex);
  EXPECT_STREQ(store.At(0).argument[0], "Julie");
  store.SaveData(150, 1, 0x1000, kNoWebIndex);
  EXPECT_EQ(store.At(0).argument[0], nullptr);

  // The 201st field is logged and dropped; known fields still take amounts.
  for (uint32_t f = 1000; store.Count() < 200; ++f) store.SaveData(f, 1, 0, kNoWebIndex);
  store.SaveData(9999, 1, 0, kNoWebIndex);
  store.SaveData(9998, 1, 0, kNoWebIndex);
  store.SaveData(236, 6, 0, kNoWebIndex);
  EXPECT_EQ(store.Count(), 200u);
  EXPECT_EQ(store.At(1).amount[0], 6);
  EXPECT_EQ(log_.Messages(),
            (std::vector<std::string>{"Overflow in CWebRes::SaveData", "Overflow in CWebRes::SaveData"}));

  // The amount writers reach the store only while one exists.
  EXPECT_EQ(SaveWebAmount(7, 42, 0, kNoWebIndex), 42);
  CurWebRes = &store;
  store.Clear();
  EXPECT_EQ(SaveWebAmount(7, 42, 0, kNoWebIndex), 42);
  EXPECT_EQ(store.Count(), 1u);
  CurWebRes = nullptr;
}

TEST_F(WebResultsTest, AClearedStoreKeepsNothingOfItsEarlierEntries) {
  // Every column of every entry written, then cleared and used again with
  // one column: the other column and the links are those of a new entry.
  CWebRes store;
  store.Clear();
  PersonSlots[0].NoteArgs[3] = "Julie";
  for (uint32_t f = 0; f < 200; ++f) {
    store.SaveData(f, 10, 0x1000, 3);
    store.SaveData(f, 20, 0x8000 | 0x1000, 3);
  }
  store.Clear();
  EXPECT_EQ(store.Count(), 0u);
  for (uint32_t f = 500; f < 700; ++f) store.SaveData(f, 1, 0x8000, kNoWebIndex);
  ASSERT_EQ(store.Count(), 200u);
  for (uint32_t i = 0; i < store.Count(); ++i) {
    const CWebRes::Entry& e = store.At(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.field, 500 + i);
    EXPECT_EQ(e.amount[0], kEmptyAmount);
    EXPECT_EQ(e.flags[0], 0u);
    EXPECT_EQ(e.index[0], 0u);
    EXPECT_EQ(e.argument[0], nullptr);
    EXPECT_EQ(e.amount[1], 1);
    EXPECT_EQ(e.argument[1], nullptr);
  }
  // A field of the earlier use is a new field again, in the first entry.
  store.Clear();
  store.SaveData(650, 2, 0, kNoWebIndex);
  store.SaveData(7, 3, 0, kNoWebIndex);
  store.SaveData(650, 4, 0x8000, kNoWebIndex);
  ASSERT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.At(0).field, 650u);
  EXPECT_EQ(store.At(0).amount[0], 2);
  EXPECT_EQ(store.At(0).amount[1], 4);
  EXPECT_EQ(store.At(1).field, 7u);
}

TEST_F(WebResultsTest, ASinglePersonsPageHasOneColumn) {
  g_federal[0] = {
      {150, 5234000, 0, -1}, {300, kEmptyAmount, 0x1000, -1}, {236, -123456, 0x2, -1}, {150, 5234050, 0, -1}};
  const std::string page = PageOf(0);
  const std::string notesTitle =
      Expand("<div class=TXmes>~bn<img class=bullicon src='../pic/~d/info.gif'> <b>Notes for Marc Tremblay</b></div>");
  EXPECT_EQ(page,
            "~VRESFED~URxxx~/U"
            "~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~/Y"
            "~YF~KF150~D52,340.50~/K~/Y"
            "~YF~KF300~D" + NotesLink() + "</a>~/K~/Y"
            "~YF~KF236~D-1,234.56~/K~/Y"
            "~/V"
            "~VRESANA~URxxx~/U~YK"
            "~K101~I1~D<br><div class=rsWarHead><em>&nbsp;Veltrack notes and analysis&nbsp;</em></div>~/K"
            "~K101~I2~D<table class=restab><tr><td colspan=2 class=rsName><img src='../pic/2/nada.gif'><br>" +
                notesTitle + "</td></tr>" + Row(Expand(MessageText(DMA[10]), 7)) + "</table>~/K" +
                "~K101~I3~D<hr>This tax return was calculated at 01-03-2006 09:05:07. (2005.1 - 12345)~/K"
                "~/Y~/V");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T1:0:2", "S1:2"}));
  EXPECT_EQ(PersonSlots[0].NoteCounters[10], 1) << "NetFile not chosen";
  EXPECT_EQ(OutputMode, kModePrint);
  EXPECT_EQ(WebResAnalSlot, -1);
  EXPECT_EQ(CurWebRes, nullptr);
  const pagecheck::PageCheck check = CheckPage(page);
  EXPECT_TRUE(check.ok()) << check.Errors();
}

TEST_F(WebResultsTest, ACouplesPageShowsBothSpousesSideBySide) {
  CoupleFlag = 1;
  g_federal[0] = {{150, 100000, 0, -1}};
  g_federal[1] = {{150, 200000, 0, -1}, {236, 50000, 0, -1}};
  // The spouse's page: the spouse in the first column.
  std::string summary = Summary(PageOf(1));
  EXPECT_EQ(summary,
            "~VRESFED~URxxx~/U"
            "~YF~KRES_N1~D<b>Julie Roy</b>~/K~KRES_N1S~D<b>Marc Tremblay</b>~/K~/Y"
            "~YF~KF150~D2,000.00~/K~KF150S~D1,000.00~/K~/Y"
            "~YF~KF236~D500.00~/K~KF236S~D~/K~/Y"
            "~/V");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T1:1:2", "S1:2", "T1:0:5", "S1:2"}));
  EXPECT_EQ(CurrentPerson, 1) << "the page's person is selected again";

  // A field only the other spouse has leaves the first column empty.
  g_calls.clear();
  summary = Summary(PageOf(0));
  EXPECT_NE(summary.find("~YF~KF236~D~/K~KF236S~D500.00~/K~/Y"), std::string::npos) << summary;

  // A spouse who files no return for an estimated income: one column, and
  // the spouse's routines are not run.
  PersonSlots[1].WarningCounters[56] = 1;
  g_calls.clear();
  summary = Summary(PageOf(0));
  EXPECT_EQ(summary, "~VRESFED~URxxx~/U~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~/Y~YF~KF150~D1,000.00~/K~/Y~/V");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T1:0:2", "S1:2"}));

  // A spouse without a first name is named as the spouse.
  PersonSlots[1].WarningCounters[56] = 0;
  Name(1, "", "Roy");
  EXPECT_NE(PageOf(0).find("~KRES_N1S~D<b>&lt; spouse &gt;</b>~/K"), std::string::npos);
}

// Summaries longer than the page's first buffer: the lines put together
// in the buffer itself and those written the general way when its room
// runs out (after which the buffer grows) make one page, every line once
// and in order.
TEST_F(WebResultsTest, SummariesLongerThanTheBufferKeepEveryLine) {
  CoupleFlag = 1;
  PersonSlots[0].QuebecReturn = PersonSlots[1].QuebecReturn = 1;
  for (uint16_t f = 10001; f <= 10000 + CWebRes::kEntries; ++f) {
    for (int s = 0; s < 2; ++s) {
      g_federal[s].push_back({f, s == 0 ? 9000000000000000000 : -1, 0, -1});
      g_quebec[s].push_back({f, s == 0 ? -9012345678901234567 : 500, 0, -1});
    }
  }
  std::string expected = "~VRESFED~URxxx~/U~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~KRES_N1S~D<b>Julie Roy</b>~/K~/Y";
  for (int f = 10001; f <= 10000 + CWebRes::kEntries; ++f) {
    const std::string n = std::to_string(f);
    expected += "~YF~KF" + n + "~D90,000,000,000,000,000.00~/K~KF" + n + "S~D-0.01~/K~/Y";
  }
  expected += "~/V~VRESQUE~URxxx~/U~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~KRES_N1S~D<b>Julie Roy</b>~/K~/Y";
  for (int f = 10001; f <= 10000 + CWebRes::kEntries; ++f) {
    const std::string n = std::to_string(f);
    expected += "~YF~KQ" + n + "~D-90,123,456,789,012,345.67~/K~KQ" + n + "S~D5.00~/K~/Y";
  }
  expected += "~/V";
  ASSERT_GT(expected.size(), kPageBufferSize);
  const std::string page = PageOf(0);
  EXPECT_EQ(Summary(page), expected);
  EXPECT_EQ(OutputMode, kModePrint);
  const pagecheck::PageCheck check = CheckPage(page);
  EXPECT_TRUE(check.ok()) << check.Errors();
}

TEST_F(WebResultsTest, AQuebecFilerGetsAQuebecSummary) {
  CoupleFlag = 1;
  PersonSlots[0].QuebecReturn = 1;
  g_federal[0] = {{150, 100, 0, -1}};
  g_quebec[0] = {{199, 300, 0, -1}, {150, 400, 0, -1}};
  g_quebec[1] = {{199, 999, 0, -1}};  // the spouse files no Quebec return: not run
  const std::string summary = Summary(PageOf(0));
  EXPECT_EQ(summary,
            "~VRESFED~URxxx~/U"
            "~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~KRES_N1S~D<b>Julie Roy</b>~/K~/Y"
            "~YF~KF150~D1.00~/K~KF150S~D~/K~/Y"
            "~/V"
            "~VRESQUE~URxxx~/U"
            "~YF~KRES_N1~D<b>Marc Tremblay</b>~/K~KRES_N1S~D<b>Julie Roy</b>~/K~/Y"
            "~YF~KQ199~D3.00~/K~KQ199S~D~/K~/Y"
            "~YF~KQ150~D4.00~/K~KQ150S~D~/K~/Y"
            "~/V");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"T1:0:2", "S1:2", "T1:1:5", "S1:2", "TP1:0:2"}));
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(WebResultsTest, AmountLinksExplainTheirAmounts) {
  PersonSlots[0].NoteArgs[18] = "Julie";
  PersonSlots[0].OptimizationArgs[6] = "Julie";
  struct Case {
    uint32_t flags;
    int32_t index;
    const char* link;
  } cases[] = {
      {0x1000, 18,
       "<a title='Your federal child care expenses are being claimed by Julie.' href='#RESANADiv'><img "
       "class=resicon src='../pic/2/info.gif'>"},
      {0x4000, -1,
       "<a title='Click here for an explanation of this amount in the Warnings section above.' "
       "href='#RESWARNDiv'><img class=resicon src='../pic/2/warn.gif'>"},
      {0x2000, 6,
       "<a title='All federal medical expenses for your family are being claimed by Julie.' href='#RESANADiv'><img "
       "class=resicon src='../pic/2/opt.gif'>"},
      {0x2000, -1,
       "<a title='This amount has been optimized by the Veltrack refund analyzer. Click here to see details in the "
       "Veltrack optimizations section below.' href='#RESANADiv'><img class=resicon src='../pic/2/opt.gif'>"},
      // A note wins over the other links; an index beyond the table links
      // to the section.
      {0x1000 | 0x4000 | 0x2000, 500,
       "<a title='Click here for an explanation of this amount in the Notes section below.' href='#RESANADiv'><img "
       "class=resicon src='../pic/2/info.gif'>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    g_federal[0] = {{150, 250000, c.flags, c.index}};
    const std::string summary = Summary(PageOf(0));
    EXPECT_NE(summary.find("~YF~KF150~D" + std::string(c.link) + "&nbsp;&nbsp;&nbsp;2,500.00</a>~/K~/Y"),
              std::string::npos)
        << summary;
  }
}

// The summary lines are put together in their expanded form; every title
// the message tables can give must come out as the web text writer makes
// the line's markup, in both languages and with a hostile argument.
TEST_F(WebResultsTest, EveryLinkTitleShowsAsTheLinesMarkupExpands) {
  struct Kind {
    uint32_t flags;
    const MessageRow* table;
    int32_t rows;
    const char* anchor;
    const char* picture;
  } kinds[] = {
      {0x1000, DMA, kDmaRows, "#RESANADiv", "info.gif"},
      {0x4000, DMW, kDmwRows, "#RESWARNDiv", "warn.gif"},
      {0x2000, DMO, kDmoRows, "#RESANADiv", "opt.gif"},
  };
  const char* argument = "O'Brien <b> ~/K %s & \"x\"";
  for (char language : {'E', 'F'}) {
    EngineLanguage = language;
    for (const Kind& k : kinds) {
      for (int32_t i = 0; i <= k.rows; ++i) {
        SCOPED_TRACE(std::string(1, language) + " " + k.picture + " row " + std::to_string(i));
        const bool withArgument = k.flags != 0x4000;
        if (k.flags == 0x1000) PersonSlots[0].NoteArgs[i] = argument;
        if (k.flags == 0x2000) PersonSlots[0].OptimizationArgs[i] = argument;
        g_federal[0] = {{150, -123456789, k.flags, i}};
        char title[700];
        MakeTitleText(MessageText(k.table[i]), title, sizeof title, withArgument ? argument : nullptr);
        const char* amount = language == 'F' ? "-1&nbsp;234&nbsp;567,89" : "-1,234,567.89";
        const std::string markup = std::string("~YF~KF150~D<a title='") + title + "' href='" + k.anchor +
                                   "'><img class=resicon src='../pic/~d/" + k.picture + "'>&nbsp;&nbsp;&nbsp;" +
                                   amount + "</a>~/K~/Y";
        char expanded[kWebTextSize];
        ASSERT_EQ(FilterOutBuff(markup.c_str(), expanded, sizeof expanded, PersonSlots[0].clientNumber,
                                kWebLevelSummary, nullptr, 0),
                  1);
        const std::string summary = Summary(PageOf(0));
        EXPECT_NE(summary.find(expanded), std::string::npos) << summary;
      }
    }
  }
}

TEST_F(WebResultsTest, TheNetFileStatusNotesFollowTheFilingState) {
  struct Case {
    int32_t type;
    uint32_t quebec;
    uint8_t federalState, quebecState;
    bool noFederalReturn;  // note 3 already set
    std::vector<int> notes;  // the notes set afterwards
  } cases[] = {
      {1, 0, 0, 0, false, {10}},
      {2, 1, 1, 10, false, {6, 9}},
      {1, 1, 10, 1, false, {7, 8}},
      {1, 1, 0, 0, true, {3, 11}},
      {3, 1, 1, 1, false, {}},
      {4, 0, 1, 1, false, {3}},
      {5, 1, 1, 1, false, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 1000 + c.federalState * 10 + c.quebecState);
    PersonRecord& p = PersonSlots[0];
    std::memset(p.NoteCounters, 0, sizeof p.NoteCounters);
    p.personType = c.type;
    p.QuebecReturn = c.quebec;
    p.EfileState[0] = c.federalState;
    p.EfileState[1] = c.quebecState;
    if (c.noFederalReturn) p.NoteCounters[3] = 1;
    SelectPerson(0);
    OutputWebResAnal(0, 0);
    std::vector<int> set;
    for (int i = 0; i <= kDmaRows; ++i)
      if (p.NoteCounters[i] != 0) set.push_back(i);
    EXPECT_EQ(set, c.notes);
  }
}

TEST_F(WebResultsTest, TheAnalysisListsOptimisationsThenNotes) {
  // A dependant: no NetFile status note, so without counters the analysis
  // holds only its heading and its footer.
  PersonRecord& p = PersonSlots[0];
  p.personType = kPersonFamilyMember;
  SelectPerson(0);
  OutputWebResAnal(0, 1);
  EXPECT_EQ(ResultsPage(),
            "~VRESANA~URxxx~/U~YK"
            "~K101~I1~D<br><div class=rsWarHead><em>&nbsp;Veltrack notes and analysis&nbsp;</em></div>~/K"
            "~K101~I2~D<hr>This tax return was calculated at 01-03-2006 09:05:07. (2005.1 - 12345)~/K"
            "~/Y~/V");

  p.OptimizationCounters[6] = 1;
  p.OptimizationCounters[kDmoRows] = 1;
  p.OptimizationArgs[6] = "Julie";
  p.NoteCounters[2] = 1;
  DiagnosticMode = 11;
  OutputWebResAnal(0, 1);
  const std::string page = ResultsPage();
  const std::string title = Expand(
      "<div class=TXmes>~bn<img class=bullicon src='../pic/~d/opt.gif'> <b>Optimizations for Marc Tremblay.</b> ~P "
      "has automatically optimized your tax return in the following area(s):</div>");
  EXPECT_NE(page.find("~K101~I2~D<table class=restab><tr><td colspan=2 class=rsName><img src='../pic/2/nada.gif'><br>" +
                      title + "</td></tr>" + Row(Expand(MessageText(DMO[6]), 7, "Julie"), 6) + Row("DMO_E", 40) +
                      "</table>~/K~K101~I3~D"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find(Row(Expand(MessageText(DMA[2]), 7), 2) + "</table>~/K~K101~I4~D<hr>"), std::string::npos);

  EngineLanguage = 'F';
  OutputWebResAnal(0, 1);
  EXPECT_NE(ResultsPage().find("<hr>Cette d\xE9" "claration de revenus a \xE9t\xE9 calcul\xE9" "e \xE0 01-03-2006 "
                               "09:05:07. (2005.1 - 12345)~/K"),
            std::string::npos);
}

TEST_F(WebResultsTest, TitlesArePlainTextsBoundedByTheirCapacity) {
  struct Case {
    const char* message;
    const char* argument;
    const char* title;
  } cases[] = {
      {"Claimed by <b>%s</b>. ~e0'fam=~m'~ef", "Julie", "Claimed by Julie. "},
      {"Don't <i>stop</i>", nullptr, "Don&#39;t stop"},
      {"For %s and %s.", nullptr, "For  and ."},
      {"By %s", "O'Brien <b> ~/K %s & \"x\"", "By O&#39;Brien &lt;b&gt; &#126;/K &#37;s &amp; &quot;x&quot;"},
      {"~P optimised", "x", ""},
      {"<a unclosed", "x", ""},
  };
  for (const Case& c : cases) {
    char title[200];
    EXPECT_TRUE(MakeTitleText(c.message, title, sizeof title, c.argument));
    EXPECT_STREQ(title, c.title) << c.message;
  }

  // Many apostrophes: the title stops at the last whole one that fits, and
  // nothing beyond the capacity is written.
  const std::string apostrophes(1000, '\'');
  std::vector<char> buffer(1100, '#');
  EXPECT_FALSE(MakeTitleText(apostrophes.c_str(), buffer.data(), 1000, nullptr));
  const std::string title(buffer.data());
  EXPECT_EQ(title.size(), 995u);
  EXPECT_EQ(title.substr(990), "&#39;");
  EXPECT_EQ(std::string(buffer.begin() + 1000, buffer.end()), std::string(100, '#'));
  // At most capacity characters of the message are read.
  EXPECT_TRUE(MakeTitleText("ab<cdefgh>xy", buffer.data(), 6, nullptr));
  EXPECT_STREQ(buffer.data(), "ab");
}

// The title a character at a time, as the page's definition reads: the
// reference the run-at-a-time writer must match.
bool TitleByCharacter(const char* message, char* title, int32_t capacity, const char* argument) {
  std::memset(title, 0, static_cast<size_t>(capacity));
  const std::string escaped = argument != nullptr ? EscapedName(argument) : "";
  size_t length = 0;
  auto put = [&](const char* piece, size_t n) {
    if (length + n + 1 > static_cast<size_t>(capacity)) return false;
    std::memcpy(title + length, piece, n);
    length += n;
    return true;
  };
  bool inTag = false;
  for (int32_t i = 0; i < capacity && message[i] != '\0'; ++i) {
    const char c = message[i];
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    if (c == '<') {
      inTag = true;
      continue;
    }
    if (c == '~') break;
    bool fits;
    if (c == '\'') {
      fits = put("&#39;", 5);
    } else if (c == '%' && i + 1 < capacity && message[i + 1] == 's') {
      fits = put(escaped.data(), escaped.size());
      ++i;
    } else {
      fits = put(&c, 1);
    }
    if (!fits) return false;
  }
  return true;
}

// Every capacity up to past the message's length, for messages with runs,
// tags, apostrophes, places and percent signs at their edges.
TEST_F(WebResultsTest, TitlesMatchTheirCharacterByCharacterReading) {
  const char* messages[] = {
      "Plain text of a note without any sign at all",
      "A <b>bold</b> word, Julie's %s and 100% of it.",
      "%s%s'%%s<<x>>y>z %",
      "tail inside a <tag that never closes",
      "stop here ~e0'fam=~m' not this",
      "'''<>''' %s",
  };
  for (const char* message : messages) {
    const int32_t length = static_cast<int32_t>(std::strlen(message));
    for (int32_t capacity = 1; capacity <= length + 30; ++capacity) {
      SCOPED_TRACE(std::string(message) + " capacity " + std::to_string(capacity));
      std::vector<char> got(static_cast<size_t>(capacity) + 8, '#'), want(got);
      EXPECT_EQ(MakeTitleText(message, got.data(), capacity, "O'Neil"),
                TitleByCharacter(message, want.data(), capacity, "O'Neil"));
      EXPECT_EQ(got, want);
    }
  }
}

// A keyed text whose line reaches the work area's size is dropped whole,
// however long its text; one character less is written.
TEST_F(WebResultsTest, AKeyedTextLineIsDroppedWholeAtTheWorkAreasSize) {
  WebResAnalSlot = OpenOutputSlot(outputtest::kClient, kSlotResultsPage, 1010);
  ASSERT_GE(WebResAnalSlot, 0);
  const uint32_t start = OutputSlots[WebResAnalSlot].writePosition;
  // "~K101~I7~D" and "~/K" take 13 characters around the text.
  const std::string fits(kWebTextSize - 2 - 13, 'a');
  WriteKeyedText(fits.c_str(), 7, 1);
  WriteKeyedText((fits + "b").c_str(), 8, 1);
  WriteKeyedText(std::string(3 * kWebTextSize, 'c').c_str(), 9, 1);
  WriteKeyedText(nullptr, 10, 1);
  EXPECT_EQ(Bytes(WebResAnalSlot, start), "~K101~I7~D" + fits + "~/K~K101~I10~D~/K");
  WebResAnalSlot = -1;
}

TEST_F(WebResultsTest, HostileNamesAreShownAsTheyWereTyped) {
  const char* first = "<script>alert(1)</script>";
  const char* last = "D'Amour \"&\" ~/V~/Y %s";
  const char* spouse = "'><img src=x onerror=alert(1)>";
  CoupleFlag = 1;
  Name(0, first, last);
  Name(1, spouse, last);
  for (PersonRecord* p : {&PersonSlots[0], &PersonSlots[1]}) {
    p->NoteArgs[18] = spouse;
    p->NoteCounters[18] = 1;
    p->OptimizationArgs[6] = first;
    p->OptimizationCounters[6] = 1;
  }
  g_federal[0] = {{214, 100, 0x1000, 18}, {330, 200, 0x2000, 6}};
  g_federal[1] = {{214, 300, 0x1000, 18}};
  DiagnosticMode = 1;
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const std::string page = PageOf(s);
    const pagecheck::PageCheck check = CheckPage(page);
    EXPECT_TRUE(check.ok()) << check.Errors() << page;
    const std::string me = std::string(s == 0 ? first : spouse) + " " + last;
    const std::string other = std::string(s == 0 ? spouse : first) + " " + last;
    EXPECT_NE(check.text.find(me + other), std::string::npos) << "the name line";
    EXPECT_NE(check.text.find("Optimizations for " + me + "."), std::string::npos);
    EXPECT_NE(check.text.find("Notes for " + me), std::string::npos);
    EXPECT_NE(check.text.find("claimed by " + std::string(spouse) + "."), std::string::npos);
    EXPECT_NE(check.text.find("claimed by " + std::string(first) + "."), std::string::npos);
    std::vector<std::string> titles;
    for (const auto& a : check.attributes)
      if (a.element == "a" && a.name == "title") titles.push_back(a.value);
    EXPECT_NE(std::find(titles.begin(), titles.end(),
                        "Your federal child care expenses are being claimed by " + std::string(spouse) + "."),
              titles.end());
    if (s == 0) {
      EXPECT_NE(std::find(titles.begin(), titles.end(),
                          "All federal medical expenses for your family are being claimed by " + std::string(first) +
                              "."),
                titles.end());
    }
  }
  EXPECT_TRUE(log_.Lines().empty()) << "no placeholder was left to expand";
}

// The row opener and the title spacer are expanded once and kept: a page
// made after a change of the layout code shows the new picture folder, and
// going back shows the old one again.
TEST_F(WebResultsTest, KeptMarkupFollowsTheLayoutCode) {
  PersonRecord& p = PersonSlots[0];
  p.personType = kPersonFamilyMember;
  p.NoteCounters[2] = 1;
  SelectPerson(0);
  for (const int16_t layout : {4, 9, 4, 9}) {
    SCOPED_TRACE(layout);
    LayoutCode = layout;
    OutputWebResAnal(0, 1);
    const std::string page = ResultsPage();
    const std::string folder = "../pic/" + std::to_string(layout / 2) + "/";
    EXPECT_EQ(Count(page, folder + "nada.gif'><br>"), 1u) << page;
    EXPECT_EQ(Count(page, "<tr><td valign=top width=16><br><img class=rsicon src='" + folder + "arbul.gif'>"), 1u);
    EXPECT_EQ(Count(page, "../pic/" + std::to_string(layout == 4 ? 4 : 2) + "/"), 0u) << "no other folder";
  }
}

TEST_F(WebResultsTest, NoFreeOutputSlotLeavesThePersonUntouched) {
  for (int i = 0; i < kOutputSlotCount; ++i) ASSERT_GE(OpenOutputSlot(50 + i, kSlotErrorsPage, 1011), 0);
  g_federal[0] = {{150, 100, 0, -1}};
  SelectPerson(0);
  OutputWebResAnal(1, 1);
  EXPECT_EQ(Stored(kFileResultsPage, outputtest::kClient), "");
  EXPECT_EQ(PersonSlots[0].NoteCounters[10], 0) << "no status note raised";
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"Cannot open webresanal  buffer"});
}

}  // namespace
