// The cover page N30: the run header, the line overrides, the e-filing
// reasons and their codes, the notes and the amount groups.  Amounts are
// worked by hand from the 2005 figures (each case says how).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/calcforms.h"
#include "calc/rounds.h"
#include "outputphase/pages/coverpage.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using outputtest::OutputTest;
using testsupport::StreamItem;

// Checks the cover page by writing it with WriteCoverPageN30 into an output queue and comparing
// the decoded records, as text lines, with expected ones. A test sets globals, fields of the
// person slots and, where input items matter, a byte stream built from StreamItem and Section and
// handed over by GiveStream. Page then selects the applicant, writes, decodes and clears the
// output, and Has, Count and Group search the lines it returns. Much of the input is process-wide
// state, so SetUp must put it at a known start and TearDown must undo it before another test runs.
// Amounts are stored in cents and read back with two decimals.
constexpr const char* kGoodSin = "046-454-286";
constexpr int kIdAmountDividendsUs = 18;  // identification amount Dividend-$US

// A section-35 instance: an optional Expenses value with its companion
// code, then a Labour-Costs group whose LabourType is type.
std::string Business(const char* expenses, const char* type) {
  // A null expenses leaves the item out altogether, which is not the same as an empty text. The
  // text holds the amount, a blank and the companion code: "10.00 9" is 10.00 with code 9.
  std::string items = expenses ? StreamItem(12727, expenses) : "";
  // The labour type has to stand between item 9988, which opens the group, and item 9989, which
  // closes it.
  items += StreamItem(13600, "500.00") + StreamItem(9988, "113") + StreamItem(13601, type) + StreamItem(9989, "");
  return StreamItem(9998, "35") + items + StreamItem(9999, "");
}

// Wraps items as one instance of a section: item 9998 carries the section number as text and item
// 9999 closes it. GiveStream counts instances by these 9998 items, so calling this twice with the
// same number gives a count of 2 for that section.
std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

// Fixture shared by all the cover page tests. The case tables hold setup functions that take the
// fixture by reference and are not members of it, which is why P and GiveStream are public while
// the page helpers stay protected.
class CoverPageTest : public OutputTest {
 protected:
  // The base fixture is set up first, and the values below are laid over it. Zero in the flags,
  // counts and codes means that a test sees a note only for what it sets itself; a value left from
  // an earlier test could open a group and break the tests that compare whole pages.
  void SetUp() override {
    OutputTest::SetUp();
    TestTransmission = 0;
    EditionCode = 0;
    LayoutCode = 0;
    SetupFlags = 0;
    EfileChannel = 0;
    RunMode = 0;
    ChildCareRowCount = 0;
    DependantsPresent = 0;
    MemberBlocks = nullptr;
    MemberCount = 0;
    SetupOptions[5] = 2;
    // These three texts come back in the run header: the directory in text 101, the time and the
    // version in text 102. The expected strings of the header tests depend on them, so change both
    // together.
    std::strcpy(LogDirectory, "/logs/run1");
    std::strcpy(RunTimeText, "09:05:07");
    std::strcpy(VersionText, "v1");
    // Both slots get the good number, so group 9101 does not turn up in tests that are about
    // something else. The person types become 1 and 2; the medical test relies on type 1 for the
    // applicant, since group 6300 is left out for type 2.
    for (int p = 0; p < 2; ++p) {
      PersonSlots[p].IdTexts[kIdTextSin] = kGoodSin;
      PersonSlots[p].personType = p + 1;
    }
  }
  // Undoes the globals in the reverse direction: this class first, the base fixture last. The case
  // table test also calls it by hand between cases, so it has to work more than once in a test and
  // also when no stream was given.
  void TearDown() override {
    TestTransmission = 0;
    EditionCode = 0;
    LayoutCode = 0;
    SetupFlags = 0;
    EfileChannel = 0;
    RunMode = 0;
    ChildCareRowCount = 0;
    DependantsPresent = 0;
    MemberBlocks = nullptr;
    MemberCount = 0;
    // The table entry is detached before the buffer is freed, so that the base TearDown cannot
    // meet a pointer to freed memory. Setting heapStream_ to null afterwards keeps a second
    // TearDown from freeing the same buffer again; free accepts the null.
    FamilyTable[0].stream = nullptr;
    std::free(heapStream_);
    heapStream_ = nullptr;
    // The year and the parameters derived from it are put back as a pair, because UnsupportedYear
    // changes both and the other tests expect 2005 figures.
    TaxYear = 2005;
    InitYearParameters(2005);
    OutputTest::TearDown();
  }

 public:
  // Public for the setups of the case tables.
  PersonRecord& P() { return PersonSlots[0]; }

  // Gives the applicant the stream and counts its section instances as the
  // input loading does.
  void GiveStream(const std::string& bytes) {
    FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], bytes);
    heapStream_ = FamilyTable[0].stream;
    // The counts are rebuilt from nothing, so a section count set by a test before this call is
    // lost. A count that has to differ from the stream must be set afterwards.
    std::memset(P().sectionCounts, 0, sizeof P().sectionCounts);
    // Walks the stream item by item: two bytes of code, low byte first, then a text ended by a
    // zero byte. Code 9998 is 0x270E, so it stands as 0E 27; with the text "35" behind it,
    // sectionCounts[35] goes up by one. The loop ends when fewer than two bytes remain, or at a
    // text without its zero byte.
    for (size_t at = 0; at + 2 <= bytes.size();) {
      // The casts to unsigned char are needed because plain char may be signed: a byte of 0x80 or
      // more would otherwise extend its sign over the upper bits and spoil the code.
      const unsigned code = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
      const size_t end = bytes.find('\0', at + 2);
      if (end == std::string::npos) break;
      if (code == 9998) ++P().sectionCounts[std::atoi(bytes.substr(at + 2, end - at - 2).c_str())];
      at = end + 1;
    }
  }

 protected:
  // Writes the page for the applicant and gives its records as lines.
  std::vector<std::string> Page() {
    // The person is selected and a queue opened before the page is written, as the writer takes no
    // arguments and works on that current state. Fields of the applicant must therefore be set
    // before Page is called.
    SelectPerson(0);
    const int32_t slot = OpenQueue();
    WriteCoverPageN30();
    // A record that cannot be decoded leaves its message in error and fails the test below. The
    // check is an EXPECT because the ASSERT forms of GoogleTest can only be used in functions
    // returning void.
    std::string error;
    std::vector<std::string> lines;
    for (const auto& r : testsupport::DecodeRecords(Bytes(slot, kFirstHeaderRoom), &error)) lines.push_back(r.line);
    EXPECT_EQ(error, "");
    // Clearing the slots lets a test call Page several times, with each result holding the records
    // of its own call.
    ClearOutputSlots();
    return lines;
  }

  // Compares the whole line, so "group 101" is not found in "group 1011". For a record with a
  // value the full text is needed, as in "amount 401 150.00".
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    // A short prefix covers a whole range: "group 11" counts 1109 and 1122 alike, and "group 5"
    // counts every group whose number begins with 5.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // The lines between "group <group>" and its end (the first such group).
  static std::vector<std::string> Group(const std::vector<std::string>& lines, int group) {
    std::vector<std::string> out;
    auto it = std::find(lines.begin(), lines.end(), "group " + std::to_string(group));
    // A missing group gives one placeholder line, not an empty list. This keeps it apart from a
    // group that was opened but holds no records, which gives an empty list; the test of the blank
    // reason code needs that difference.
    if (it == lines.end()) return {"(no group " + std::to_string(group) + ")"};
    // The search also stops at the next group line or at the end of the page, so a group without
    // its own end record does not take in the records of the one after it.
    for (++it; it != lines.end() && *it != "group end" && it->rfind("group ", 0) != 0; ++it) out.push_back(*it);
    return out;
  }

  // Holds the buffer that SetEntryStream left in FamilyTable[0], so that TearDown can still free
  // it once the table entry has been set to null.
  char* heapStream_ = nullptr;
};

// ---- Reason codes ----

TEST_F(CoverPageTest, ReasonCodeTableAndTheG9Rule) {
  // Spot checks over the table. An unused index holds two blanks, not a null pointer or an empty
  // string, and index 166 is the last one: the lookup below gives null for 167.
  struct Spot {
    int index;
    const char* code;
  } spots[] = {{0, "EB"}, {15, "ET"}, {40, "G8"}, {99, "KT"}, {125, "DY"}, {126, "  "}, {142, "  "},
               {143, "CG"}, {149, "G7"}, {150, "  "}, {154, "A8"}, {162, "HM"}, {164, "  "}, {166, "--"}};
  for (const Spot& s : spots) EXPECT_STREQ(EfileReasonCodes[s.index], s.code) << s.index;

  // Index 40 reads G9 only with the federal counter set and setup channel
  // 1 or 4; the Quebec counter does not count.
  struct Case {
    int32_t federal40, quebec40;
    uint8_t channel;
    const char* code;
  } cases[] = {{1, 0, 1, "G9"}, {1, 0, 4, "G9"}, {1, 0, 2, "G8"}, {1, 0, 3, "G8"},
               {1, 0, 5, "G8"}, {0, 0, 1, "G8"}, {0, 1, 1, "G8"}, {0, 1, 4, "G8"}};
  // EfileReasonCodeOf takes only the index, so the person whose counters decide about G9 has to be
  // selected before the call. The last three cases leave the federal counter at 0 and stay at G8,
  // even with channel 1 or 4 and the Quebec counter set.
  for (const Case& c : cases) {
    P().EfileReasons[kEfileFederal][40] = c.federal40;
    P().EfileReasons[kEfileQuebec][40] = c.quebec40;
    EfileChannel = c.channel;
    SelectPerson(0);
    EXPECT_STREQ(EfileReasonCodeOf(40), c.code) << c.federal40 << " " << c.quebec40 << " " << int(c.channel);
  }
  // The neighbouring index has a fixed code, and an index outside the table gives null on either
  // side, so a caller must be ready for a null result.
  EXPECT_STREQ(EfileReasonCodeOf(41), "H9");
  EXPECT_EQ(EfileReasonCodeOf(167), nullptr);
  EXPECT_EQ(EfileReasonCodeOf(-1), nullptr);
}

// The rule is decided per person: the spouse with no counter 40 keeps G8
// on a Quebec page written after the applicant's G9.
TEST_F(CoverPageTest, G9OnThePageForBothJurisdictions) {
  // Flag 0x01 and channel 1 meet the setup side of the G9 rule for both persons. Whether the page
  // shows G8 or G9 then depends on the federal counter 40 of the person being written.
  SetupFlags = 0x01;
  EfileChannel = 1;
  P().QuebecReturn = 1;
  P().EfileState[0] = P().EfileState[1] = 1;
  P().EfileReasons[kEfileFederal][40] = 1;
  P().EfileReasons[kEfileQuebec][40] = 1;
  auto lines = Page();
  EXPECT_EQ(Group(lines, 5000), (std::vector<std::string>{"code 510 G9"}));
  EXPECT_EQ(Group(lines, 5001), (std::vector<std::string>{"code 510 G9"}));
  // The spouse has federal reason 41 but not 40, and Quebec reason 40. Group 5000 must show H9 and
  // group 5001 the plain G8; a G9 here would mean that the applicant's decision was carried over.
  PersonSlots[1].EfileState[0] = 1;
  PersonSlots[1].EfileReasons[kEfileFederal][40] = 0;
  PersonSlots[1].EfileReasons[kEfileFederal][41] = 1;
  PersonSlots[1].EfileReasons[kEfileQuebec][40] = 1;
  PersonSlots[1].QuebecReturn = 1;
  PersonSlots[1].EfileState[1] = 1;
  // Page always selects slot 0, so the spouse's page is written and decoded by hand with the same
  // steps.
  SelectPerson(1);
  const int32_t slot = OpenQueue();
  WriteCoverPageN30();
  std::vector<std::string> spouse;
  std::string error;
  for (const auto& r : testsupport::DecodeRecords(Bytes(slot, kFirstHeaderRoom), &error)) spouse.push_back(r.line);
  EXPECT_EQ(Group(spouse, 5000), (std::vector<std::string>{"code 510 H9"}));
  EXPECT_EQ(Group(spouse, 5001), (std::vector<std::string>{"code 510 G8"}));
}

// ---- Run header ----

TEST_F(CoverPageTest, RunHeaderLayoutTextAndTestBanner) {
  // The edition, and for some editions the layout too, choose the code that ends text 102. Edition
  // -52 shows both at work: layout 4 gives ~DM0 and layout 1 gives ~DM2. Edition 7 has no code,
  // and its text keeps the blank in front of the place where the code would stand.
  struct Case {
    int16_t edition, layout;
    const char* text;
  } cases[] = {
      {2, 0, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL0"},  {19, 0, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL3"},
      {-51, 4, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL8"}, {-50, 3, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL7"},
      {-52, 4, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DM0"}, {-52, 1, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DM2"},
      {-14, 0, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL6"}, {-12, 0, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL5"},
      {-10, 0, "~DP0 09:05:07 01-03-2006 ~DP1 v1 ~DL4"}, {7, 4, "~DP0 09:05:07 01-03-2006 ~DP1 v1 "},
  };
  for (const Case& c : cases) {
    EditionCode = c.edition;
    LayoutCode = c.layout;
    const auto lines = Page();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "page N30 0 0");
    EXPECT_EQ(lines[1], "group 20100");
    EXPECT_EQ(lines[2], "text 101 \"/logs/run1\"");
    EXPECT_EQ(lines[3], "text 102 \"" + std::string(c.text) + "\"") << c.edition;
    EXPECT_EQ(lines[4], "group end");
    EXPECT_EQ(Count(lines, "text 102 "), 1);
  }

  TestTransmission = 'T';
  RunMode = 1;
  const auto lines = Page();
  ASSERT_EQ(Count(lines, "text 102 "), 2);
  const std::string banner = lines[4];
  EXPECT_EQ(banner.rfind("text 102 \"Calculations performed using ORTAVO-compiled: ", 0), 0u) << banner;
  const std::string tail = " - Test  mode - RunAlone mode\"";
  // The date and time of the stamp are not compared, only their room: 11 characters of date, a
  // blank, 8 of time and a blank make 21. The tail includes the closing quote that the decoder
  // puts around texts.
  EXPECT_EQ(banner.substr(banner.size() - tail.size()), tail);
  // "Mmm dd yyyy hh:mm:ss " between the prefix and the tail.
  EXPECT_EQ(banner.size(), std::string("text 102 \"Calculations performed using ORTAVO-compiled: ").size() + 21 +
                               tail.size());
  RunMode = 0;
  const auto plain = Page();
  // The 14 characters are the whole of the tail without the RunAlone part: 3 for " - ", 4 for
  // "Test", 2 blanks, 4 for "mode" and the closing quote.
  EXPECT_EQ(plain[4].substr(plain[4].size() - 14), " - Test  mode\"");
}

// ---- Overrides ----

// Lines 438 and 20454 are never listed; section 99 lists its Field values
// with the instance's Item total only when Custom-Sched is 2.
TEST_F(CoverPageTest, OverridesGroup) {
  // Item 14208 holds the amount and then the line it overrides, so "250.00 101" becomes code 101
  // with 250.00. In the first section 99 the amounts add up to 40.00 + 2.50 = 42.50, and that
  // total is repeated for each of the fields 300 and 301. The second instance has 1 in item 12827,
  // so field 302 does not appear.
  GiveStream(StreamItem(14208, "100.00 438") + StreamItem(14208, "250.00 101") + StreamItem(14208, "5.00 20454") +
             Section(99, StreamItem(12827, "2") + StreamItem(12828, "300") + StreamItem(12817, "40.00") +
                             StreamItem(12828, "301") + StreamItem(12817, "2.50")) +
             Section(99, StreamItem(12827, "1") + StreamItem(12828, "302") + StreamItem(12817, "9.00")));
  EXPECT_EQ(Group(Page(), 101),
            (std::vector<std::string>{"coded 1012 list 152 code 101", "amount 1013 250.00",
                                      "coded 1012 list 152 code 300", "amount 1013 42.50",
                                      "coded 1012 list 152 code 301", "amount 1013 42.50"}));
  // With nothing but an unlisted line in the stream the group itself must be missing, not just
  // empty.
  GiveStream(StreamItem(14208, "100.00 438"));
  P().sectionCounts[99] = 0;
  EXPECT_FALSE(Has(Page(), "group 101"));
}

// ---- E-filing reasons ----

TEST_F(CoverPageTest, EfileReasonGroups) {
  // Without any reason counter the federal side gives the groups 5300 and 5200 and, from
  // extraText, the text of group 5202. The steps below add and remove reasons on this same state,
  // so their order matters.
  SetupFlags = 0x10;
  EfileChannel = 1;
  P().extraText = "FED-FILE";
  P().EfileState[0] = 1;
  auto lines = Page();
  EXPECT_TRUE(Has(lines, "group 5300"));
  EXPECT_TRUE(Has(lines, "group 5200"));
  EXPECT_EQ(Group(lines, 5202), (std::vector<std::string>{"text 10 \"FED-FILE\""}));
  EXPECT_FALSE(Has(lines, "group 5000"));
  EXPECT_FALSE(Has(lines, "group 5301")) << "no Quebec return";

  // One reason: group 5000 with its code, no 5200; reason 15 brings the
  // notes of the section-72 instance whose first Progress has code 8.
  GiveStream(Section(72, StreamItem(12502, "01-03-2006 3") + StreamItem(12346, "other")) +
             Section(72, StreamItem(12502, "02-03-2006 8") + StreamItem(12346, "sent") + StreamItem(12346, "again")));
  // Counters 3 and kReasonInfoPages become the codes EE and ET, written in the order of their
  // index. Both notes of the second section 72 follow, as its progress text ends in code 8; the
  // first instance has code 3, so "other" is not written.
  P().EfileReasons[kEfileFederal][3] = 1;
  P().EfileReasons[kEfileFederal][kReasonInfoPages] = 1;
  lines = Page();
  EXPECT_EQ(Group(lines, 5000), (std::vector<std::string>{"code 510 EE", "code 510 ET", "text 510 \"sent\"",
                                                          "text 510 \"again\""}));
  EXPECT_FALSE(Has(lines, "group 5200"));
  EXPECT_FALSE(Has(lines, "group 5202"));

  // A reason whose code is blank: the group is opened, no code is written.
  P().EfileReasons[kEfileFederal][3] = 0;
  P().EfileReasons[kEfileFederal][kReasonInfoPages] = 0;
  P().EfileReasons[kEfileFederal][130] = 1;
  lines = Page();
  EXPECT_EQ(Group(lines, 5000), std::vector<std::string>{});
  EXPECT_EQ(Count(lines, "code 510"), 0);

  // State 6 (accepted) with no reasons: no 5200.
  P().EfileReasons[kEfileFederal][130] = 0;
  P().EfileState[0] = 6;
  EXPECT_FALSE(Has(Page(), "group 5200"));

  // No e-filing bit in the setup: nothing of the reasons.
  SetupFlags = 0x80;
  // The state goes back to 1 because state 6 alone already keeps group 5200 away. That leaves the
  // setup flags as the reason why no group beginning with 5 appears.
  P().EfileState[0] = 1;
  EXPECT_EQ(Count(Page(), "group 5"), 0);
}

// After a Quebec transmission FilingChannel holds the Quebec mode; the
// federal text group follows the setup's channel, not that value.
TEST_F(CoverPageTest, FederalTextFollowsTheSetupChannel) {
  // The pairs are chosen so that the two channels disagree. Setup channel 1 must show the text
  // while FilingChannel is 2 or 4, and setup channels 2 and 4 must not show it even when
  // FilingChannel is 1.
  SetupFlags = 0x01;
  P().extraText = "FED-FILE";
  P().EfileState[0] = 1;
  struct Case {
    uint8_t setupChannel;
    int32_t filingChannel;
    bool shown;
  } cases[] = {{1, 2, true}, {1, 4, true}, {3, 5, true}, {2, 1, false}, {4, 0, false}, {4, 1, false}};
  for (const Case& c : cases) {
    EfileChannel = c.setupChannel;
    FilingChannel = c.filingChannel;
    EXPECT_EQ(Has(Page(), "group 5202"), c.shown) << int(c.setupChannel) << " " << c.filingChannel;
  }
}

// ---- Both returns, no return ----

TEST_F(CoverPageTest, PersonFilingBothReturns) {
  // The federal and Quebec texts come from different fields, extraText for group 5202 and
  // IdTexts[kIdTextFirst] for group 5203. Distinct values show at once if the two are mixed up.
  SetupFlags = 0x01 | 0x80;
  EfileChannel = 1;
  P().QuebecReturn = 1;
  P().EfileState[0] = P().EfileState[1] = 1;
  P().extraText = "FED-FILE";
  P().IdTexts[kIdTextFirst] = "QC-FILE";
  P().EfileReasons[kEfileQuebec][51] = 1;  // Quebec only: group 5001, note 5302, no 5201
  P().results[kResEntry932] = 1;
  auto lines = Page();
  // Collects only the group openings, so that the comparison checks the order of the groups as
  // well as their presence: the run header, the federal groups, the Quebec groups and then the
  // note of entry 932.
  std::vector<std::string> groups;
  for (const auto& l : lines)
    if (l.rfind("group ", 0) == 0 && l != "group end") groups.push_back(l);
  EXPECT_EQ(groups, (std::vector<std::string>{"group 20100", "group 5300", "group 5200", "group 5202", "group 5301",
                                              "group 5001", "group 5302", "group 5306"}));
  EXPECT_EQ(Group(lines, 5203), (std::vector<std::string>{"(no group 5203)"}));

  // No reason on either side: both e-filing texts; the consent of section
  // 176 given by a representative without years counts as 1: note 5011.
  P().EfileReasons[kEfileQuebec][51] = 0;
  // The years item 14530 is absent here, so the 1 from item 14520 stands and brings the note. The
  // second stream differs only by a 14530 of 2, which replaces that value.
  GiveStream(Section(176, StreamItem(7004, "3") + StreamItem(14520, "1")));
  P().sectionCounts[176] = 1;
  lines = Page();
  EXPECT_EQ(Group(lines, 5202), (std::vector<std::string>{"text 10 \"FED-FILE\""}));
  EXPECT_EQ(Group(lines, 5203), (std::vector<std::string>{"text 10 \"QC-FILE\""}));
  EXPECT_TRUE(Has(lines, "group 5201"));
  EXPECT_TRUE(Has(lines, "group 5011"));
  // Consent-Years 2 given: the last value taken is 2, no note.
  GiveStream(Section(176, StreamItem(7004, "3") + StreamItem(14520, "1") + StreamItem(14530, "2")));
  EXPECT_FALSE(Has(Page(), "group 5011"));
}

// Compares the complete page, so any extra record fails it. With the e-filing flag set but no
// return on either side, what remains is the run header and an empty group 5300. Edition 0 adds no
// layout code, hence the blank before the closing quote.
TEST_F(CoverPageTest, PersonFilingNeitherReturn) {
  SetupFlags = 0x01;
  const auto lines = Page();
  EXPECT_EQ(lines, (std::vector<std::string>{"page N30 0 0", "group 20100", "text 101 \"/logs/run1\"",
                                             "text 102 \"~DP0 09:05:07 01-03-2006 ~DP1 v1 \"", "group end",
                                             "group 5300", "group end"}));
}

// ---- The steps' conditions ----

TEST_F(CoverPageTest, NotesAndGroupsByCondition) {
  using Setup = std::function<void(CoverPageTest&)>;
  // One condition of the page: setup changes a fresh fixture, and line must then be present or
  // absent as a whole line. Many conditions come in pairs that differ in one input, so that the
  // absent case shows which input decides. A new note is best added as such a pair.
  struct Case {
    const char* name;
    Setup setup;
    std::string line;
    bool present;
  };
  // Builds the setup for cases that need a single result entry. The inner function must capture by
  // copy, since entry and v are gone once R has returned.
  auto R = [](int entry, int64_t v) { return [=](CoverPageTest& t) { t.P().results[entry] = v; }; };
  const Case cases[] = {
      {"Notes.web value", [](CoverPageTest& t) { t.GiveStream(StreamItem(14400, "1")); }, "group 1001", true},
      {"entry 216", R(kResEntry216, 1), "group 1107", true},
      {"Net-Income given", [](CoverPageTest& t) { t.P().inputCounts[42] = 1; }, "group 1100", true},
      {"Net-Inc-Que given", [](CoverPageTest& t) { t.P().inputCounts[19] = 1; }, "group 1100", true},
      {"bad SIN", [](CoverPageTest& t) { t.P().IdTexts[kIdTextSin] = "046-454-287"; }, "group 9101", true},
      {"good SIN", [](CoverPageTest&) {}, "group 9101", false},
      {"Quebec filing not offered", [](CoverPageTest& t) { t.P().QuebecReturn = 1; }, "group 1110", true},
      {"Quebec filing offered",
       [](CoverPageTest& t) {
         // Differs from the case before only in flag 0x80, so it is this flag that removes note
         // 1110 for a person with a Quebec return.
         t.P().QuebecReturn = 1;
         SetupFlags = 0x80;
       },
       "group 1110", false},
      {"entry 932 without a Quebec return", R(kResEntry932, 1), "group 5306", false},
      {"entry 375",
       [](CoverPageTest& t) {
         // Results are in cents and the sign is kept: -1234 is written as -12.34.
         t.P().QuebecReturn = 1;
         t.P().results[kResEntry375] = -1234;
       },
       "amount 11171 -12.34", true},
      {"gain A and negative 494",
       [](CoverPageTest& t) {
         t.P().QuebecReturn = 1;
         t.P().CapGainsAmounts[0] = 1;
         t.P().results[kForm3000Line199CapGainsSchedule] = -1;
       },
       "group 1120", true},
      {"negative 449, C zero",
       [](CoverPageTest& t) {
         t.P().QuebecReturn = 1;
         t.P().CapGainsAmounts[1] = 5;
         t.P().results[kQueForm27000Line98] = -1;
       },
       "group 1121", false},
      {"child-care rows 30", [](CoverPageTest&) { ChildCareRowCount = 30; }, "group 1027", false},
      {"child-care rows 31", [](CoverPageTest&) { ChildCareRowCount = 31; }, "number 1011 31", true},
      {"entry 800, status 2",
       [](CoverPageTest& t) {
         // Status 2 is one of two ways to note 5307; the next case has neither and gets no note.
         // The other way, a marked member block, has a test of its own further down.
         t.P().results[kQueForm22000Line20PersonLivingAlone] = 1;
         t.P().status = 2;
       },
       "group 5307", true},
      {"entry 800, no class 2 nor marker", R(kQueForm22000Line20PersonLivingAlone, 1), "group 5307", false},
      // The walks before it ran to their ends: the first text is empty.
      {"entry 800, cleared section values", R(kQueForm22000Line20PersonLivingAlone, 1), "group 1021", true},
      {"warning 83", [](CoverPageTest& t) { t.P().WarningCounters[83] = 1; }, "group 25305", true},
      {"progress code 19, text cut to 10",
       [](CoverPageTest& t) {
         // The code is taken from behind the blank, 19, although the text in front of it is longer
         // than what is shown. Of "2006-03-15xyz" the first 10 characters are kept, which drops
         // "xyz".
         t.GiveStream(Section(72, StreamItem(12502, "2006-03-15xyz 19") + StreamItem(12346, "call back")));
       },
       "text 1201 \"~dWV - 2006-03-15\"", true},
      {"progress code 8 is not listed",
       [](CoverPageTest& t) { t.GiveStream(Section(72, StreamItem(12502, "01-03-2006 8"))); }, "group 1020", false},
      {"capital property kind 11",
       [](CoverPageTest& t) {
         // The amount is the sum of the two amount items, 100.00 + 50.00 = 150.00. The case after
         // it has kind 13 and opens no group at all.
         t.GiveStream(Section(25, StreamItem(17007, "11") + StreamItem(11021, "Shares") +
                                      StreamItem(13786, "100.00") + StreamItem(14388, "50.00")));
       },
       "amount 401 150.00", true},
      {"capital property kind 13",
       [](CoverPageTest& t) {
         t.GiveStream(Section(25, StreamItem(17007, "13") + StreamItem(13786, "100.00")));
       },
       "group 1022", false},
      {"note 13", [](CoverPageTest& t) { t.P().NoteCounters[13] = 1; }, "group 5303", true},
      {"note 14, line 214 with no 430",
       [](CoverPageTest& t) {
         t.P().QuebecReturn = 1;
         t.P().NoteCounters[14] = 1;
         t.P().results[kQueLine214] = 1;
       },
       "group 5304", true},
      {"entry 124", R(kResEntry124, 1), "group 5309", true},
      {"status 2 and entry 1001",
       [](CoverPageTest& t) {
         t.P().status = 2;
         t.P().results[kResEntry1001] = 1;
       },
       "group 1032", true},
      {"entry 1001 without status 2", R(kResEntry1001, 1), "group 1032", false},
      {"692 above 1833, no assistance",
       [](CoverPageTest& t) {
         t.P().results[kResMemberClaimAmountAlt] = 100;
         t.P().results[kResEntry1833] = 50;
       },
       "group 1034", true},
      {"692 above 1833 with assistance",
       [](CoverPageTest& t) {
         // Entry 1833 is not set here, so the claim amount of 100 is still above it. The
         // assistance of one cent is what suppresses the note.
         t.P().results[kResMemberClaimAmountAlt] = 100;
         t.P().results[kLine145SocialAssistancePayments] = 1;
       },
       "group 1034", false},
      {"section 139, line 316 zero", [](CoverPageTest& t) { t.P().sectionCounts[139] = 1; }, "group 1108", true},
      // 100.00 US x 1.2116 = 121.16 actual, x 1.25 gross-up = 151.45 = line
      // 120: no note; 151.46: note.
      {"US dividends converted and grossed up",
       [](CoverPageTest& t) {
         // The identification amounts lie in results from kExtendedResultsBase on, so the index is
         // the base plus the number of the amount. The values are cents: 10000 x 1.2116 x 1.25 =
         // 15145.
         t.P().results[kExtendedResultsBase + kIdAmountDividendsUs] = 10000;
         t.P().UsConversionFactor = 1.2116;
         t.P().results[kLine120TaxableDividends] = 15145;
       },
       "group 1036", false},
      {"dividends differ",
       [](CoverPageTest& t) {
         t.P().results[kExtendedResultsBase + kIdAmountDividendsUs] = 10000;
         t.P().UsConversionFactor = 1.2116;
         t.P().results[kLine120TaxableDividends] = 15146;
       },
       "group 1036", true},
      // The slips' taxable dividends are the person's own: no note.
      {"slip dividends on line 120",
       [](CoverPageTest& t) {
         t.P().results[kResSlipTaxableDividendsFed] = 125000;
         t.P().results[kLine120TaxableDividends] = 125000;
       },
       "group 1036", false},
      // Labour types count from the first instance with Expenses code 9 on.
      {"labour type 1 before the Expenses code 9",
       [](CoverPageTest& t) { t.GiveStream(Business(nullptr, "1") + Business("10.00 9", "2")); }, "group 21039",
       false},
      {"labour type 1 from the Expenses code 9 on",
       [](CoverPageTest& t) {
         // Code 4 in the first instance does not start the count, code 9 in the second does. The
         // third has no Expenses item at all, yet its labour type 1 counts because it comes later.
         t.GiveStream(Business("10.00 4", "2") + Business("10.00 9", "2") + Business(nullptr, "1"));
       },
       "group 21039", true},
      {"Sched-Only 1",
       [](CoverPageTest& t) { t.GiveStream(Section(35, StreamItem(13624, "1"))); }, "group 1040", true},
      {"GST rebate",
       [](CoverPageTest& t) {
         // The amount is the difference of the two entries, 300.00 - 100.00 = 200.00.
         t.P().results[kLine457EmployeeGstHst] = 30000;
         t.P().results[kResGstHstRebateTakenOff] = 10000;
       },
       "amount 11153 200.00", true},
      {"no spouse, children",
       [](CoverPageTest&) {
         DependantsPresent = 1;
         ChildCareRowCount = 2;
       },
       "group 1127", true},
      {"no spouse, no child-care rows", [](CoverPageTest&) { DependantsPresent = 1; }, "group 1127", false},
      {"Quebec children, pre-bankruptcy return",
       [](CoverPageTest& t) {
         DependantsPresent = 1;
         ChildCareRowCount = 1;
         t.P().QuebecReturn = 1;
         t.P().IdNumbers[kIdValueBankruptcy] = 1;
       },
       "group 1134", true},
      {"section 155 at 18",
       [](CoverPageTest& t) {
         t.P().sectionCounts[155] = 1;
         t.P().age = 18;
       },
       "group 5311", true},
      {"section 155 at 17", [](CoverPageTest& t) {
         t.P().sectionCounts[155] = 1;
         t.P().age = 17;
       },
       "group 5311", false},
      {"section 155 at 17, residency 0x04",
       [](CoverPageTest& t) {
         // The same age as in the case before, which gives no note; residency flag 0x04 brings it
         // regardless of the age limit of 18.
         t.P().sectionCounts[155] = 1;
         t.P().age = 17;
         t.P().ResidencyFlags = 0x04;
       },
       "group 5311", true},
      {"warnings 50 and 51",
       [](CoverPageTest& t) { t.P().WarningCounters[50] = t.P().WarningCounters[51] = 1; }, "group 5313", false},
      {"warning 51", [](CoverPageTest& t) { t.P().WarningCounters[51] = 1; }, "group 5313", true},
      {"Quebec reason 84, Quebec not e-filed",
       [](CoverPageTest& t) { t.P().EfileReasons[kEfileQuebec][84] = 1; }, "code 1201 KF", true},
      {"Quebec reason 84, Quebec e-filed",
       [](CoverPageTest& t) {
         t.P().EfileReasons[kEfileQuebec][84] = 1;
         t.P().EfileState[kEfileQuebec] = 1;
       },
       "code 1201 KF", false},
      {"entry 132 without a spouse", R(kResEntry132, 1), "group 4400", false},
      {"drug insurance 12, Quebec resident",
       [](CoverPageTest& t) {
         t.P().IdNumbers[kIdValueProvResidence] = 1;
         t.P().results[kResQueMedicalTotal1207] = 1;
         t.GiveStream(Section(93, StreamItem(13413, "12")));
       },
       "group 5500", true},
      {"bit 0x01 of 1940", R(kResResidenceFlags, 0x01), "group 6350", true},
      {"warning 95", [](CoverPageTest& t) { t.P().WarningCounters[95] = 1; }, "code 1201 FJ", true},
      {"728 negative, 274 positive",
       [](CoverPageTest& t) {
         t.P().results[kResIncomeBeforeAdjustmentsN1First] = -1;
         t.P().results[kResOptimiserClaimFed] = 1;
       },
       "code 1201 FH", true},
      {"error 63", [](CoverPageTest& t) { t.P().ErrorCounters[63] = 1; }, "code 1201 HJ", true},
      {"entry 985", R(kResEntry985, 1), "group 6360", true},
      {"entry 985, pre-bankruptcy",
       [](CoverPageTest& t) {
         t.P().results[kResEntry985] = 1;
         t.P().IdNumbers[kIdValueBankruptcy] = 1;
       },
       "group 6360", false},
      {"entry 985, status 2, return type 1",
       [](CoverPageTest& t) {
         // The return type is given both as item 14551 and in StatusChangeReturnKind. Type 1 keeps
         // group 6360 for status 2, while the next case, alike but for type 2, loses it.
         t.P().results[kResEntry985] = 1;
         t.P().status = 2;
         t.P().sectionCounts[51] = 1;
         t.GiveStream(Section(51, StreamItem(14551, "1")));
         t.P().StatusChangeReturnKind = 1;  // kept by the section routine
       },
       "group 6360", true},
      {"entry 985, status 2, return type 2",
       [](CoverPageTest& t) {
         t.P().results[kResEntry985] = 1;
         t.P().status = 2;
         t.P().sectionCounts[51] = 1;
         t.GiveStream(Section(51, StreamItem(14551, "2")));
         t.P().StatusChangeReturnKind = 2;  // kept by the section routine
       },
       "group 6360", false},
      {"entry 801", R(kQueLine456MemberCleared, 1), "group 6362", true},
  };
  // Each case gets its own TearDown and SetUp, since the setups also write globals such as
  // ChildCareRowCount that would leak into the next case. The framework's SetUp comes before the
  // loop and its TearDown after it, so starting with TearDown keeps the calls paired. EXPECT with
  // the case name lets the remaining cases run after a failure.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    c.setup(*this);
    EXPECT_EQ(Has(Page(), c.line), c.present) << c.name;
  }
}

// A member block marked by a claim step gives note 5307.
TEST_F(CoverPageTest, MarkedMemberGivesNote5307) {
  // The marker sits in the second block, so MemberCount decides whether it is seen: with 1 only
  // block 0 is in use, with 2 the marked one is too. The status stays other than 2, which would
  // bring the note by itself. The array is local, so MemberBlocks must not be used after this
  // test; TearDown sets it to null.
  MemberBlock blocks[2] = {};
  blocks[1].claimMarker = 1;
  MemberBlocks = blocks;
  MemberCount = 1;
  P().results[kQueForm22000Line20PersonLivingAlone] = 1;
  EXPECT_FALSE(Has(Page(), "group 5307")) << "block 1 is not in use";
  MemberCount = 2;
  EXPECT_TRUE(Has(Page(), "group 5307"));
}

// Year check: counter 1[0] goes up every time the page is written for a
// year other than 2004 and 2005.
TEST_F(CoverPageTest, UnsupportedYear) {
  // Without status 2 or a bankruptcy value of 2 the direction decides: 1109 for the later year and
  // 1123 for the earlier one. Either of those values brings 1122 instead, whichever side the year
  // lies on.
  struct Case {
    int32_t year;
    uint32_t status;
    uint32_t bankruptcy;
    int note;
  } cases[] = {{2006, 0, 0, 1109}, {2003, 0, 0, 1123}, {2006, 2, 0, 1122}, {2003, 0, 2, 1122}};
  for (const Case& c : cases) {
    TaxYear = c.year;
    InitYearParameters(c.year);
    P().status = c.status;
    P().IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    P().WarningCounters[0] = 0;
    const auto lines = Page();
    EXPECT_TRUE(Has(lines, "group " + std::to_string(c.note))) << c.year;
    // The prefix takes in all notes numbered 11xx, so a count of 1 shows that the year notes
    // exclude each other. The second call of Page then brings the counter from 1 to 2.
    EXPECT_EQ(Count(lines, "group 11"), 1) << c.year;
    Page();
    EXPECT_EQ(P().WarningCounters[0], 2);
  }
  // The supported year is checked on the same person after the others: no note, and the counter
  // stays at the 0 it was just given.
  TaxYear = 2005;
  InitYearParameters(2005);
  P().status = 0;
  P().IdNumbers[kIdValueBankruptcy] = 0;
  P().WarningCounters[0] = 0;
  EXPECT_EQ(Count(Page(), "group 11"), 0);
  EXPECT_EQ(P().WarningCounters[0], 0);
}

// Pre-bankruptcy items come by code 1 to 12 whatever the stream order;
// code 13 is never listed, nor an amount without a companion code.
TEST_F(CoverPageTest, PreBankruptcyAmountsInCodeOrder) {
  // The items come in the order 5, 13, 2 and must be written as 2, 5. The amount's companion code
  // becomes the list 207 entry: "300.00 87" gives code 87 and 300.00. Item 2 also has a plain
  // "9.00", which must not appear.
  GiveStream(Section(15, StreamItem(13999, "5") + StreamItem(9988, "50") + StreamItem(13997, "300.00 87") +
                             StreamItem(9989, "") + StreamItem(13999, "13") + StreamItem(9988, "50") +
                             StreamItem(13997, "7.00 4") + StreamItem(9989, "") + StreamItem(13999, "2") +
                             StreamItem(9988, "50") + StreamItem(13997, "25.00 3") + StreamItem(13997, "9.00") +
                             StreamItem(9989, "")));
  P().IdNumbers[kIdValueBankruptcy] = 2;
  EXPECT_EQ(Group(Page(), 1026),
            (std::vector<std::string>{"coded 1001 list 206 code 2", "text 1001 \"{blob}\"",
                                      "coded 1002 list 207 code 3",
                                      "amount 1003 25.00", "coded 1001 list 206 code 5", "text 1001 \"{blob}\"",
                                      "coded 1002 list 207 code 87", "amount 1003 300.00"}));
  // The same stream with bankruptcy value 1 gives no group, so the list depends on the value being
  // 2 and not merely on its being set.
  P().IdNumbers[kIdValueBankruptcy] = 1;
  EXPECT_FALSE(Has(Page(), "group 1026"));
}

// Both negative: groups 5901 and 5903, each with the same six amounts.
TEST_F(CoverPageTest, NegativeAmountGroups) {
  // Entries that are not set are still written, as 0.00, so both groups have a fixed shape. The
  // record numbers of 5903 are those of 5901 plus 20: 5911 becomes 5931 and 5927 becomes 5947.
  P().results[kForm3000Line199CapGainsSchedule] = -50000;
  P().results[kQueForm27000Line98] = -20000;
  P().results[kResEntry313] = 100;
  P().results[kResEntry441] = 200;
  P().results[kResCgPriorG4] = -300;
  const auto lines = Page();
  EXPECT_EQ(Group(lines, 5901), (std::vector<std::string>{"amount 5911 -500.00", "amount 5913 1.00",
                                                          "amount 5915 2.00", "amount 5917 0.00", "amount 5923 0.00",
                                                          "amount 5925 0.00", "amount 5927 -3.00"}));
  EXPECT_EQ(Group(lines, 5903), (std::vector<std::string>{"amount 5931 -200.00", "amount 5933 1.00",
                                                          "amount 5935 2.00", "amount 5937 0.00", "amount 5943 0.00",
                                                          "amount 5945 0.00", "amount 5947 -3.00"}));
}

// The income history of 2002 to 2004 behind a negative net income; other
// years are left out; the walk reads first values even on the Quebec side.
TEST_F(CoverPageTest, NetIncomeHistoryGroups) {
  // Instances of the same year are added up: -400.00 + 100.00 = -300.00 for 2004. The year 2003
  // has no instance and is written as 0.00. Record 5361 is the net income less the repayment,
  // -1000.00 - 50.00 = -1050.00.
  GiveStream(Section(49, StreamItem(12074, "2002") + StreamItem(12075, "1000.00")) +
             Section(49, StreamItem(12074, "2004") + StreamItem(12075, "-400.00")) +
             Section(49, StreamItem(12074, "2004") + StreamItem(12075, "100.00")) +
             Section(49, StreamItem(12074, "2001") + StreamItem(12075, "7.00")));
  P().results[kLine234NetIncomeBefore] = -100000;
  P().results[kLine235SocialBenefitsRepayment] = 5000;
  ReturnJurisdiction = 1;
  const auto lines = Page();
  // Writing the page must leave the jurisdiction as it found it. It is set back to 0 by hand
  // before the remaining checks, as the TearDown of this class does not touch it.
  EXPECT_EQ(ReturnJurisdiction, 1);
  ReturnJurisdiction = 0;
  EXPECT_EQ(Group(lines, 5236), (std::vector<std::string>{"amount 5363 1000.00", "amount 5365 0.00",
                                                          "amount 5367 -300.00", "amount 5361 -1050.00"}));
  EXPECT_FALSE(Has(lines, "group 5275"));
}

// Medical expense groups with the 2005 figures.
//   6100: 3% of net income 40,000 = 1,200.00 (below the 1,844 ceiling),
//         less 500.00 claimed = 700.00; net income 100,000: 3% = 3,000,
//         capped at 1,844.00, nothing claimed.
//   6200: 3% of family income 30,000 = 900.00, less 200.00 = 700.00.
//   6300: family income 10,000 < 1,385 x 0.4 / 0.03 = 18,466.67:
//         10,000 x 0.075 = 750.00 + 460.00 per adult + 1.00: single
//         1,211.00, couple 1,671.00.
TEST_F(CoverPageTest, MedicalAndQuebecAmountGroups2005) {
  P().results[kLine435TotalPayable] = 1;
  P().results[kLine236NetIncome] = 4'000'000;
  P().results[kLine330MedicalExpensesClaimed] = 50'000;
  P().results[kQueLine450Total] = 1;
  P().results[kQueForm22000Line14FamilyIncome] = 3'000'000;
  P().results[kResQueMedicalExpensesClaimed] = 20'000;
  P().IdNumbers[kIdValueProvResidence] = 1;
  P().results[kQueForm22000Line18FamilyIncomeAbove] = 1'000'000;
  auto lines = Page();
  EXPECT_EQ(Group(lines, 6100),
            (std::vector<std::string>{"amount 6101 1200.00", "amount 6102 500.00", "amount 6103 700.00"}));
  EXPECT_EQ(Group(lines, 6200),
            (std::vector<std::string>{"amount 6201 900.00", "amount 6202 200.00", "amount 6203 700.00"}));
  EXPECT_EQ(Group(lines, 6300), (std::vector<std::string>{"amount 6301 1211.00"}));

  // Now the ceiling applies, and with nothing claimed the record 6102 is left out instead of being
  // written as 0.00. CoupleFlag adds the second adult to group 6300: 750.00 + 2 x 460.00 + 1.00 =
  // 1,671.00.
  P().results[kLine236NetIncome] = 10'000'000;
  P().results[kLine330MedicalExpensesClaimed] = 0;
  CoupleFlag = 1;
  lines = Page();
  EXPECT_EQ(Group(lines, 6100), (std::vector<std::string>{"amount 6101 1844.00", "amount 6103 1844.00"}));
  EXPECT_EQ(Group(lines, 6300), (std::vector<std::string>{"amount 6301 1671.00"}));

  // The spouse's own claim, property taxes in either slot, a family income
  // at the limit or a spouse's page: no groups.
  PersonSlots[1].results[kLine330MedicalExpensesClaimed] = 1;
  PersonSlots[1].results[kResResidenceFlags] = 0x02;
  lines = Page();
  EXPECT_FALSE(Has(lines, "group 6100"));
  EXPECT_FALSE(Has(lines, "group 6300"));
  // The spouse's flag is cleared first, or it would keep group 6300 away and the limit could not
  // be tested.
  PersonSlots[1].results[kResResidenceFlags] = 0;
  // One cent decides: 18,466.67 is no longer below the limit and gives no group, 18,466.66 is and
  // does. The last check keeps that lower income and changes only the person type, so type 2 is
  // what removes the group.
  P().results[kQueForm22000Line18FamilyIncomeAbove] = 1'846'667;
  EXPECT_FALSE(Has(Page(), "group 6300"));
  P().results[kQueForm22000Line18FamilyIncomeAbove] = 1'846'666;
  EXPECT_TRUE(Has(Page(), "group 6300"));
  P().personType = 2;
  EXPECT_FALSE(Has(Page(), "group 6300"));
}

}  // namespace
