// The errors and warnings page: the walk over applicant, spouse and
// dependants, the errors, warnings and NetFile refusal blocks, the net
// refund box, the errors flag, and every page read back by the page
// checker.
#include <gtest/gtest.h>

#include <string>

#include "person/resultlines.h"
#include "output/outputslots.h"
#include "output/web/errwarn.h"
#include "tests/output/web/pages_fixture.h"

namespace {

using pagecheck::CheckPage;
using webtest::WebPagesTest;

// These texts are compared with the page byte for byte, so spacing, quoting and entities must
// change here together with the page.
constexpr const char* kErrorsHeading =
    "<br><div class=rsErrHead><em>&nbsp;Errors in input data&nbsp;</em> <br><b>No tax return was "
    "calculated</b>.</div>";
constexpr const char* kWarningsHeading =
    "<br><div class=rsWarHead><em>&nbsp;Warnings&nbsp;</em> <br>Please review the notes and warning messages "
    "below.</div>";
// The opening of the introduction alone is enough to count how often it appears, without comparing
// its whole text.
constexpr const char* kIntroStart = "<div class=rsIntro>";
constexpr const char* kIntro =
    "<div class=rsIntro><br>To make changes, click the <img class=gifFix src='../pic/2/fix.gif'> symbol "
    "below, or click <a href='../frames.asp' target=top_main><img src='../pic/2/onlyball.gif' "
    "border=0>&nbsp;<i>Interview</i></a> and select the relevant page in the navigation window on the "
    "left.&nbsp;When the changes have been made, click <img src='../pic/2/onlyball.gif' "
    "border=0>&nbsp;<i>Results</i> to re-calculate.</div>";
// The row and cell opened here are left open; the title follows, and the expected text in each
// test closes them.
constexpr const char* kTitleCell = "<tr><td colspan=2 class=rsName><img src='../pic/2/nada.gif'><br>";

// The names go into the expected page unchanged, so a caller passes them already escaped, as in
// the test of the spouse without a first name.
std::string ErrorsTitle(const std::string& names) {
  return "<a href='../help/hlp_errors.htm' target=new_window><img class=bullicon src='../pic/2/error.gif'></a>"
         "&nbsp;&nbsp;There are errors or omissions in the data of <b>" + names + "</b>.";
}

std::string WarningsTitle(const std::string& names) {
  return "<a href='../help/hlp_errors.htm' target=new_window><br><img class=bullicon src='../pic/2/warning.gif'>"
         "</a>&nbsp;&nbsp;These warning notes relate to <b>" + names + "</b>.<br>";
}

std::string RefundBox(int block, const std::string& amount, const std::string& total) {
  return "~K101~I" + std::to_string(block) +
         "~D<table align=center><tr><td colspan=2><div class=RefundTxt1><img class=gifRefund "
         "src='../pic/2/refund.gif'><em>&nbsp;&nbsp;&nbsp;Your net refund is . . . " + amount +
         ".&nbsp;&nbsp;&nbsp;<img class=gifRefund src='../pic/2/refund.gif'></em></div><div class=RefundTxt2><br>" +
         "This is the total refund" + total + ", net of any amounts to pay.&nbsp;" +
         "Please see the summary of the tax return below for details.</div><br>&nbsp;<br>&nbsp;<br>"
         "</td></tr></table>~/K";
}

TEST_F(WebPagesTest, WithoutCountersThePageIsTheIntroductionAndTheRefundBox) {
  // Nothing to pay back: the page is the introduction alone.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 0);
  EXPECT_EQ(ErrWarnPage(), "~VRESINTRO~/V");
  EXPECT_EQ(Stored(kFileErrorsPage, 1).back(), '\0') << "the stored page ends with a NUL";
  // The page writer works through globals. After the call, the output mode must be back to print
  // and the page's slot number back to -1, or later output would go on under the state of this
  // page.
  EXPECT_EQ(OutputMode, kModePrint);
  EXPECT_EQ(WebErrWarnSlot, -1);
  EXPECT_FALSE(ErrorsFlag);

  // Amounts are in cents, so 123456 is shown as 1,234.56. The box opens a warnings section of its
  // own, but it is not a message and the result stays 0.
  PersonSlots[0].results[kLine484Refund] = 123456;
  EXPECT_EQ(OutputWebErrWarn(1, 1), 0);
  EXPECT_EQ(ErrWarnPage(), "~VRESINTRO~/V~VRESWARN~URxxx~/U~YK" + RefundBox(1, "$&nbsp;1,234.56", " for you") +
                               "~/Y~/V");
  EXPECT_TRUE(CheckPage(ErrWarnPage()).ok()) << CheckPage(ErrWarnPage()).Errors();
}

TEST_F(WebPagesTest, TheRefundBoxNetsTheFamilysReturns) {
  struct Case {
    const char* name;
    int32_t couple;
    // When this is set, the spouse's 300.00 refund is left out and the total falls from 1,800.00
    // to 1,500.00, though the wording still names the spouse.
    int32_t spouseEstimated;  // the spouse's warning 56
    // This changes only the wording. The applicant's Quebec amounts are netted in the other cases
    // too.
    uint32_t spouseQuebec;
    int dependants;
    int64_t balances;  // of each dependant, both amounts together
    // The applicant's net is 2,000 - 300 + 100 - 300 = 1,500.00, and the spouse adds 300.00. Two
    // dependants owing 100.00 each bring 1,800.00 down to 1,600.00; owing 1,000.00 each, they make
    // it -200.00, and no box is shown.
    const char* amount;  // "" for no box
    const char* total;
  } cases[] = {
      {"applicant alone", 0, 0, 0, 0, 0, "$&nbsp;1,500.00", " for you"},
      {"couple", 1, 0, 0, 0, 0, "$&nbsp;1,800.00", " <b>for you and your spouse</b>"},
      {"spouse with an estimated income", 1, 1, 0, 0, 0, "$&nbsp;1,500.00", " <b>for you and your spouse</b>"},
      {"Quebec spouse", 1, 0, 1, 0, 0, "$&nbsp;1,800.00", " (federal and Quebec) <b>for you and your spouse</b>"},
      {"family", 1, 0, 0, 2, 10000, "$&nbsp;1,600.00", " <b>for all members of this family</b>"},
      {"balances above the refunds", 1, 0, 0, 2, 100000, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the same slots, so both are reset before each one and then given their
    // client numbers again. Otherwise results from one case would count in the next.
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[1].clientNumber = outputtest::kSpouse;
    // Applicant: federal 2,000 refund less 300 owing, Quebec 100 refund
    // less 300 owing.  Spouse: 300 federal refund.
    PersonSlots[0].results[kLine484Refund] = 200000;
    PersonSlots[0].results[kLine485BalanceOwing] = 30000;
    PersonSlots[0].results[kQueLine478Refund] = 10000;
    PersonSlots[0].results[kQueLine479BalanceOwing] = 30000;
    PersonSlots[1].results[kLine484Refund] = 30000;
    PersonSlots[1].WarningCounters[56] = c.spouseEstimated;
    PersonSlots[1].QuebecReturn = c.spouseQuebec;
    CoupleFlag = c.couple;
    UseDependants(c.dependants);
    for (int k = 0; k < c.dependants; ++k) {
      // The balance of a dependant is split over two fields, and both must be taken off. With
      // 10000 each field holds 50.00, and a dependant lowers the refund by 100.00.
      blocks_[k].balances[0] = c.balances / 2;
      blocks_[k].balances[1] = c.balances / 2;
    }
    // The box comes first in the warnings section (the spouse's warning 56
    // follows it when set).
    OutputWebErrWarn(1, 1);
    const std::string page = ErrWarnPage();
    if (c.amount[0] == '\0') {
      EXPECT_EQ(page, "~VRESINTRO~/V");
    } else {
      const std::string box = "~VRESINTRO~/V~VRESWARN~URxxx~/U~YK" + RefundBox(1, c.amount, c.total);
      // Only the start of the page is compared, since the spouse's warning may come after the box.
      EXPECT_EQ(page.substr(0, box.size()), box);
    }
  }
}

TEST_F(WebPagesTest, ErrorsComeFirstWithOneHeadingAndOneIntroduction) {
  CoupleFlag = 1;
  PersonSlots[0].ErrorCounters[1] = 1;
  PersonSlots[0].ErrorCounters[4] = 3;  // the value does not matter
  PersonSlots[1].ErrorCounters[6] = 1;
  PersonSlots[1].WarningCounters[2] = 1;
  // The result counts raised messages of both kinds: two errors for the applicant, one error and
  // one warning for the spouse.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 4);
  EXPECT_TRUE(ErrorsFlag);
  const std::string page = ErrWarnPage();
  // Block numbers run through a section: the heading is 1, the applicant's table 2 and the
  // spouse's 3. The number given to Expand goes with the person, 7 for the applicant and 8 for the
  // spouse.
  const std::string errors =
      "~VRESERR~URxxx~/U~YK~K101~I1~D" + std::string(kErrorsHeading) + kIntro + "~/K" +
      "~K101~I2~D<table class=restab>" + kTitleCell + ErrorsTitle("Marc Tremblay") + "</td></tr>" +
      Row(Expand(MessageText(DME[1]), 7)) + Row(Expand(MessageText(DME[4]), 7)) + "</table>~/K" +
      "~K101~I3~D<table class=restab>" + kTitleCell + ErrorsTitle("Julie Roy") + "</td></tr>" +
      Row(Expand(MessageText(DME[6]), 8)) + "</table>~/K~/Y~/V";
  // Numbering starts again at 1 in the warnings section. The applicant has no warning and takes no
  // number, so the spouse's table is 2. The introduction is missing here because the errors
  // heading already carried it.
  const std::string warnings = "~VRESWARN~URxxx~/U~YK~K101~I1~D" + std::string(kWarningsHeading) + "~/K" +
                               "~K101~I2~D<table class=restab>" + kTitleCell + WarningsTitle("Julie Roy") +
                               "</td>" + Row(Expand(MessageText(DMW[2]), 8)) + "</table>~/K~/Y~/V";
  EXPECT_EQ(page, errors + warnings);
  EXPECT_EQ(Count(page, kIntroStart), 1u);
  const pagecheck::PageCheck check = CheckPage(page);
  EXPECT_TRUE(check.ok()) << check.Errors();
}

TEST_F(WebPagesTest, WarningsAloneCarryTheIntroduction) {
  // Row 0 is a real message and counts like the others, so together with the end row the result is
  // 2.
  PersonSlots[0].WarningCounters[0] = 1;
  PersonSlots[0].WarningCounters[kDmwRows] = 1;  // the end row is listed too
  EXPECT_EQ(OutputWebErrWarn(1, 1), 2);
  EXPECT_FALSE(ErrorsFlag);
  const std::string page = ErrWarnPage();
  // With no errors section before it, the warnings heading is followed directly by the
  // introduction. The search from position 0 ties this to the start of the page.
  EXPECT_EQ(page.rfind("~VRESINTRO~/V~VRESWARN~URxxx~/U~YK~K101~I1~D" + std::string(kWarningsHeading) + kIntroStart,
                       0),
            0u)
      << page;
  EXPECT_NE(page.find(Row("DMW_E")), std::string::npos);
  EXPECT_TRUE(CheckPage(page).ok()) << CheckPage(page).Errors();

  // The errors section off: errors are neither listed nor counted.
  PersonSlots[0].ErrorCounters[3] = 1;
  // A first argument of 0 turns the errors section off. The result stays 2 for the two warnings
  // although an error counter is now set.
  EXPECT_EQ(OutputWebErrWarn(0, 1), 2);
  EXPECT_FALSE(ErrorsFlag);
  EXPECT_EQ(ErrWarnPage().find("RESERR"), std::string::npos);
}

TEST_F(WebPagesTest, NoDataEnteredShowsOnlyThatMessagePerMember) {
  CoupleFlag = 1;
  PersonSlots[0].ErrorCounters[5] = 1;
  PersonSlots[0].ErrorCounters[19] = 1;
  PersonSlots[1].ErrorCounters[2] = 1;
  UseDependants(1);
  // A second argument of 0 selects the page for missing data. The applicant has two errors but
  // counts once, the spouse counts once, and the dependant without errors adds nothing, which
  // gives 2.
  EXPECT_EQ(OutputWebErrWarn(1, 0), 2) << "one error per member with errors";
  const std::string page = ErrWarnPage();
  // Message 19 is shown for both members, although the spouse has only counter 2 set: in this mode
  // the counters decide who is listed, not which text appears.
  const std::string noData = Expand(MessageText(DME[19]));
  // No heading, no introduction, no tables or titles; the keyed blocks
  // that hold no table are closed as such.
  EXPECT_EQ(page, "~VRESERR~URxxx~/U~YK~K101~I1~D~/K~K101~I2~D" + noData + "~/K~K101~I3~D" + noData + "~/K~/Y~/V");
  EXPECT_TRUE(CheckPage(page).ok()) << CheckPage(page).Errors();
}

// A value of 6 in either filing field of either partner keeps ErrorsFlag false, but the error is
// still listed and counted.
TEST_F(WebPagesTest, AFilingChoiceSixListsErrorsWithoutTheErrorsFlag) {
  CoupleFlag = 1;
  PersonSlots[0].ErrorCounters[3] = 1;
  const struct {
    int slot;
    int value;
  } choices[] = {{0, kIdValueEfile}, {0, kIdValueEfileQuebec}, {1, kIdValueEfile}, {1, kIdValueEfileQuebec}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.slot * 100 + c.value);
    // All four fields go back to 1 on each pass, so that the single 6 set below is the only one
    // and each field is tested by itself.
    PersonSlots[0].IdNumbers[kIdValueEfile] = PersonSlots[0].IdNumbers[kIdValueEfileQuebec] = 1;
    PersonSlots[1].IdNumbers[kIdValueEfile] = PersonSlots[1].IdNumbers[kIdValueEfileQuebec] = 1;
    PersonSlots[c.slot].IdNumbers[c.value] = 6;
    ErrorsFlag = false;
    EXPECT_EQ(OutputWebErrWarn(1, 1), 1);
    EXPECT_FALSE(ErrorsFlag);
    EXPECT_NE(ErrWarnPage().find("~VRESERR"), std::string::npos);
  }
}

TEST_F(WebPagesTest, RefusalBlocksForEveryMemberInTheRefusalModes) {
  CoupleFlag = 1;
  PersonSlots[0].QuebecReturn = 1;
  UseDependants(2);
  blocks_[1].QuebecReturn = 1;
  // This mode gives every member a refusal block, although no filing state is set for anyone.
  DiagnosticMode = 8;
  const std::string federal = "<img height=20 src='../pic/2/netfile.gif'>";
  const std::string quebec = "<img height=20 src='../pic/2/netfileQ.gif'>";

  // Without a test transmission nothing is raised: empty tables.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 0);
  std::string page = ErrWarnPage();
  // The four federal blocks are for the applicant, the spouse and two dependants. The two Quebec
  // blocks are for the members whose QuebecReturn is set, the applicant and the second dependant.
  EXPECT_EQ(Count(page, federal), 4u);
  EXPECT_EQ(Count(page, quebec), 2u);
  EXPECT_EQ(Count(page, kWarningsHeading), 1u);
  EXPECT_EQ(Count(page, kIntroStart), 1u);
  EXPECT_EQ(Count(page, "<tr><td colspan=3 class=rsName>"), 6u);
  EXPECT_NE(page.find("<b>Julie Roy.</b> You cannot currently NetFile your <b>federal return</b>."), std::string::npos);
  pagecheck::PageCheck check = CheckPage(page);
  EXPECT_TRUE(check.ok()) << check.Errors();
  EXPECT_EQ(check.numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "heading, then six refusal blocks";

  // A test transmission fills the applicant's federal reasons 41 to 82;
  // every row shows its number; e-filing channel 2 names the on-line
  // service.
  TestTransmission = 'T';
  EfileChannel = 2;
  // Reasons 41 to 82 make 42 messages. They are raised for one member only; the other five blocks
  // stay empty.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 42);
  page = ErrWarnPage();
  EXPECT_NE(page.find(Row(Expand(MessageText(DMF[41]), 7), 41)), std::string::npos);
  EXPECT_NE(page.find(Row(Expand(MessageText(DMF[82]), 7), 82)), std::string::npos);
  // The bracket opens the number shown in front of each reason, so the count equals the number of
  // reason rows.
  EXPECT_EQ(Count(page, "[ "), 42u);
  // Four is the number of federal blocks; the two Quebec blocks do not carry this wording.
  EXPECT_EQ(Count(page, "using Efile On-Line"), 4u);
  EXPECT_TRUE(CheckPage(page).ok()) << CheckPage(page).Errors();
}

TEST_F(WebPagesTest, ARefusedFilingListsItsReasons) {
  CoupleFlag = 1;
  // State 10 brings up the refusal block outside the refusal modes. The first index of the state
  // and of the reasons is 0 for the federal return and 1 for the Quebec one; the second index of
  // the reasons picks the message.
  PersonSlots[1].EfileState[0] = 10;
  PersonSlots[1].EfileReasons[0][3] = 1;
  PersonSlots[1].EfileReasons[0][15] = 1;
  PersonSlots[1].EfileReasons[1][4] = 1;  // no Quebec return: not shown
  // Only the two federal reasons count. The Quebec reason is left out of the result as well as the
  // page.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 2);
  const std::string page = ErrWarnPage();
  // The applicant was not refused and takes no block number, so the spouse's table directly
  // follows the heading as block 2. The rows show no reason numbers here, unlike those of a test
  // transmission.
  EXPECT_EQ(page, "~VRESINTRO~/V~VRESWARN~URxxx~/U~YK~K101~I1~D" + std::string(kWarningsHeading) + kIntro +
                      "~/K~K101~I2~D<table class=restab><tr><td colspan=3 class=rsName><img "
                      "src='../pic/2/nada.gif'><br><div class=TXmes><br><img height=20 src='../pic/2/netfile.gif'> "
                      "<b>Julie Roy.</b> You cannot currently NetFile your <b>federal return</b>. Please review the "
                      "following reasons, and make corrections where possible:-</div></td></tr>" +
                      Row(Expand(MessageText(DMF[3]), 8)) + Row(Expand(MessageText(DMF[15]), 8)) +
                      "</table>~/K~/Y~/V");
}

TEST_F(WebPagesTest, PensionMessagesQuoteTheComputedAmount) {
  // The amount is in cents, so 587432 appears in the message as 5,874.32.
  PersonSlots[0].results[kResOldAgeSecurityComputed] = 587432;
  PersonSlots[0].ErrorCounters[36] = 1;
  UseDependants(1);
  blocks_[0].ErrorCounters[36] = 1;
  blocks_[0].WarningCounters[73] = 1;
  EXPECT_EQ(OutputWebErrWarn(1, 1), 3);
  const std::string page = ErrWarnPage();
  EXPECT_NE(page.find(Row(Expand(MessageText(DME[36]), 7, "$&nbsp;5,874.32"))), std::string::npos);
  // The dependant's messages take the dependant's own amount, here zero, and not the one computed
  // for the applicant. Number 21 goes with the first dependant.
  EXPECT_NE(page.find(Row(Expand(MessageText(DME[36]), 21, "$&nbsp;0.00"))), std::string::npos);
  EXPECT_NE(page.find(Row(Expand(MessageText(DMW[73]), 21, "$&nbsp;0.00"))), std::string::npos);
  EXPECT_NE(page.find(ErrorsTitle("Lea Tremblay")), std::string::npos);
  EXPECT_TRUE(CheckPage(page).ok()) << CheckPage(page).Errors();
}

TEST_F(WebPagesTest, ASpouseWithoutFirstNameIsTitledAsTheSpouse) {
  CoupleFlag = 1;
  // With no first name, the title shows a placeholder before the last name. Its angle brackets
  // must appear as entities, or a browser would take the word for a tag.
  Name(1, "", "Roy");
  PersonSlots[1].ErrorCounters[0] = 1;
  PersonSlots[1].WarningCounters[0] = 1;
  OutputWebErrWarn(1, 1);
  EXPECT_NE(ErrWarnPage().find(ErrorsTitle("&lt; spouse &gt; Roy")), std::string::npos);
  EXPECT_NE(ErrWarnPage().find(WarningsTitle("&lt; spouse &gt; Roy")), std::string::npos);

  // The placeholder and the titles both follow EngineLanguage. The accented letters of the French
  // page are single Latin-1 bytes.
  EngineLanguage = 'F';
  OutputWebErrWarn(1, 1);
  EXPECT_NE(ErrWarnPage().find("Des erreurs ou omissions ont \xE9t\xE9 d\xE9tect\xE9" "es dans les donn\xE9" "es de "
                               "<b>&lt; conjoint &gt; Roy</b>."),
            std::string::npos);
  EXPECT_NE(ErrWarnPage().find("Erreurs dans les donn\xE9" "es saisies"), std::string::npos);
}

TEST_F(WebPagesTest, HostileNamesAreShownAsTheyWereTyped) {
  // The names mix HTML tags, quotes, the tilde codes of the page itself and printf conversions.
  // Left unescaped, any of them could end a block early or be expanded as a placeholder.
  const char* first = "<script>alert('x')</script>";
  const char* last = "O'Brien & \"Co\" ~/K~/V %s %i ~e0'fam=9'";
  const char* spouseFirst = "</td></tr></table>~/Y";
  const char* child = "<b>Kid</b>~K1~D%";
  CoupleFlag = 1;
  Name(0, first, last);
  Name(1, spouseFirst, last);
  UseDependants(1, child, last);
  // An error, a warning and a refusal put each name in all three kinds of title, which is what the
  // counts below rely on.
  for (PersonRecord* p : {&PersonSlots[0], &PersonSlots[1]}) {
    p->ErrorCounters[1] = 1;
    p->WarningCounters[1] = 1;
    p->EfileState[0] = 10;
  }
  blocks_[0].ErrorCounters[1] = 1;
  blocks_[0].WarningCounters[1] = 1;
  blocks_[0].EfileState[0] = 10;
  OutputWebErrWarn(1, 1);
  const std::string page = ErrWarnPage();
  const pagecheck::PageCheck check = CheckPage(page);
  EXPECT_TRUE(check.ok()) << check.Errors() << page;
  // The block member dependant's names are cut to their 31 characters.
  const std::string childLast = std::string(last).substr(0, kMemberNameSize);
  for (const std::string& shown :
       {std::string(first) + " " + last, std::string(spouseFirst) + " " + last, std::string(child) + " " + childLast}) {
    // The checker's text is compared with the names as typed, so a name that was escaped twice or
    // not at all would not be found.
    EXPECT_EQ(Count(check.text, "in the data of " + shown + "."), 1u) << shown;
    EXPECT_EQ(Count(check.text, "relate to " + shown + "."), 1u) << shown;
    EXPECT_EQ(Count(check.text, shown + ". You cannot currently NetFile"), 1u) << shown;
  }
  EXPECT_TRUE(log_.Lines().empty()) << "no orphaned placeholder was expanded";
}

TEST_F(WebPagesTest, NoFreeOutputSlotStoresNothing) {
  // Every output slot is taken beforehand, so the page cannot get one.
  for (int i = 0; i < kOutputSlotCount; ++i) ASSERT_GE(OpenOutputSlot(50 + i, kSlotResultsPage, 1010), 0);
  PersonSlots[0].ErrorCounters[1] = 1;
  // Without a slot the call gives up before counting: the result is 0 and ErrorsFlag stays false
  // even though an error is set. The log line is the only trace of it.
  EXPECT_EQ(OutputWebErrWarn(1, 1), 0);
  EXPECT_FALSE(ErrorsFlag);
  EXPECT_EQ(Stored(kFileErrorsPage, 1), "");
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"Cannot open weberrwarn buffer"});
}

}  // namespace
