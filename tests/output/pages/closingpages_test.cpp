// The family page N53 (amounts worked by hand from the 2005 figures), the
// checklist N22 with the close of the print queues, and the input-data
// listing N35.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/personkey.h"
#include "output/pages/checklist.h"
#include "output/pages/familypage.h"
#include "output/pages/inputlisting.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using outputtest::OutputTest;

// Fixture for the page tests. A test fills the person slots, member blocks and family table,
// selects a person, opens a queue, runs a page writer and compares the decoded records as text
// lines. Most of that input sits in globals that outlive the test object, so TearDown has to undo
// what the tests here set.
class PagesTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // WriteChecklistN22 puts a T99 page before the checklist when this is 'T', so a value left
    // over from another test would change the page order.
    TestTransmission = 0;
  }
  void TearDown() override {
    // The blocks are local arrays of the test bodies and are gone by the time TearDown runs, so
    // the pointer to them must not survive.
    MemberBlocks = nullptr;
    MemberCount = 0;
    TestTransmission = 0;
    for (PersDBRec& e : FamilyTable) {
      if (e.stream == stream_) e.stream = nullptr;
    }
    // GiveStream is what fills heapStream_. free accepts null, so tests that never called it pass
    // through here unharmed.
    std::free(heapStream_);
    heapStream_ = nullptr;
    // Entry 0 can still hold the address just freed; it is cleared before the base class gets its
    // turn.
    FamilyTable[0].stream = FamilyTable[1].stream = nullptr;
    OutputTest::TearDown();
  }

  // The lines of the records slot holds after its header.
  static std::vector<std::string> Lines(int32_t slot) {
    // DecodeRecords reports malformed records through error. The check on it is non-fatal, so the
    // lines read are still returned to the caller's own comparison.
    std::string error;
    std::vector<std::string> lines;
    for (const auto& r : testsupport::DecodeRecords(Bytes(slot, kFirstHeaderRoom), &error)) lines.push_back(r.line);
    EXPECT_EQ(error, "");
    return lines;
  }

  // The lines between "group <group>" and its end (the first such group).
  static std::vector<std::string> Group(const std::vector<std::string>& lines, int group) {
    // A missing group and a group without lines both give an empty vector. A test that must tell
    // them apart has to look at the full list of lines.
    std::vector<std::string> out;
    // Whole lines are compared, so asking for group 100 does not stop at "group 1000".
    auto it = std::find(lines.begin(), lines.end(), "group " + std::to_string(group));
    if (it == lines.end()) return out;
    for (++it; it != lines.end() && *it != "group end"; ++it) out.push_back(*it);
    return out;
  }

  // Gives entry 0 of the family table a stream made of bytes. heapStream_ remembers the buffer for
  // the free in TearDown; it holds a single pointer, so a test may call this once.
  void GiveStream(const std::string& bytes) {
    FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], bytes);
    heapStream_ = FamilyTable[0].stream;
  }

  // Starts from a zeroed block, so fields not named here are 0. snprintf cuts the texts to their
  // fields and keeps them terminated. Age and birth date are stored as given: nothing checks that
  // they agree, and the page works out the months from the pair.
  MemberBlock Child(const char* first, int32_t age, const char* birth, uint8_t infirm = 0) {
    MemberBlock b{};
    std::snprintf(b.firstName, sizeof b.firstName, "%s", first);
    std::snprintf(b.lastName, sizeof b.lastName, "%s", "Roy");
    std::snprintf(b.birthDate, sizeof b.birthDate, "%s", birth);
    b.age = age;
    b.relation = 3;
    b.infirmity = infirm;
    return b;
  }

  char* heapStream_ = nullptr;
};

// ---- N53 ----

TEST_F(PagesTest, FamilyPageMonths) {
  // The rows with a readable date fit two rules. At 16 the months are the birth month plus 6, up
  // to 12: March gives 9, May 11, June 12. At 17 they are the birth month less 6, not below 0:
  // October gives 4, December 6, June 0. At 5 and 15 the result is 12 even without a readable
  // date; at 16 and 17 an unreadable date or a month of 94 gives 0.
  struct Case {
    int32_t age;
    const char* birth;
    int expected;
  } cases[] = {
      {5, "01-01-2000", 12},  {15, "not a date", 12}, {16, "10-03-1989", 9},  {16, "10-06-1989", 12},
      {16, "10-05-1989", 11}, {17, "15-10-1988", 4},   {17, "15-06-1988", 0}, {17, "15-12-1988", 6},
      {18, "15-10-1987", 0},  {16, "not a date", 0},   {17, "xx-xx-xxxx", 0}, {17, "15-94-1988", 0},
      {16, "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FamilyPageMonths(c.age, c.birth), c.expected) << c.age << " " << c.birth;
}

// A couple with four children: 4, 9, 12 and 12 months (the last infirm).
// By hand, 2005: m1 12, m2 12, m3 9, mR 4, mF 12, M 37; N = 50,000 + 20,000.
// B1 2,049.00; B2 1,024.00; B3 9 x 1,024 / 12 = 768.00; B4 4 x 1,536 / 12 =
// 512.00; B5 12 x 161.50 = 1,938.00; G1 6,291.00; T 42,800; X 27,200; R 4%
// = 1,088.00; E 5,203.00; C1 575.00; C2 25 x 530 / 12 = 1,104.17; G2
// 1,679.17; F = E = 5,203.00, a quarter 1,300.75.
TEST_F(PagesTest, FamilyPageOfACoupleWithFourChildren) {
  CoupleFlag = 1;
  // The blocks stand in ascending order of months, the reverse of the order in which the page
  // ranks them. Ann is 17 and born in month 10, so 10 - 6 = 4; Ben is 16 and born in month 3, so 3
  // + 6 = 9; Cal and Dee are under 16 and count 12 each.
  MemberBlock blocks[4] = {Child("Ann", 17, "15-10-1988"), Child("Ben", 16, "10-03-1989"),
                           Child("Cal", 3, "01-02-2002"), Child("Dee", 3, "02-02-2002", 1)};
  MemberBlocks = blocks;
  MemberCount = 4;
  // Results are held in cents: 5'000'000 is the 50,000.00 expected at amount 400.
  PersonSlots[0].results[kQueLine275NetIncome] = 5'000'000;
  PersonSlots[1].results[kQueLine275NetIncome] = 2'000'000;
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  WriteFamilyPageN53();
  const auto lines = Lines(slot);
  // Month counts go through the amount form with its two decimals, so 4 months read 0.04. Amount
  // 509 numbers the children from most months to fewest: Ann with 4 is fourth, Ben with 9 third,
  // and of the two with 12 the later block, Dee, is first. Amount 514 is the sum, 4 + 9 + 12 + 12
  // = 37.
  EXPECT_EQ(Group(lines, 1000),
            (std::vector<std::string>{"amount 400 50000.00", "amount 401 20000.00", "amount 402 70000.00",
                                      "text 500 \"Roy, Ann\"", "text 502 \"15-10-1988\"", "amount 504 0.04",
                                      "amount 509 0.04", "text 500 \"Roy, Ben\"", "text 502 \"10-03-1989\"",
                                      "amount 504 0.09", "amount 509 0.03", "text 500 \"Roy, Cal\"",
                                      "text 502 \"01-02-2002\"", "amount 504 0.12", "amount 509 0.02",
                                      "text 500 \"Roy, Dee\"", "mark 501", "text 502 \"02-02-2002\"",
                                      "amount 504 0.12", "amount 509 0.01", "amount 514 0.37"}));
  // F takes the larger of E and G2, here 5,203.00 against 1,679.17. The 25 months of C2 are the 37
  // in total less the 12 of the first child.
  EXPECT_EQ(Group(lines, 1200),
            (std::vector<std::string>{
                "amount 101 0.12", "amount 1 2049.00", "amount 102 0.12", "amount 2 1024.00", "amount 103 0.09",
                "amount 3 768.00", "amount 104 0.04", "amount 4 512.00", "amount 105 0.12", "amount 5 1938.00",
                "amount 7 6291.00", "amount 8 70000.00", "amount 9 42800.00", "amount 10 27200.00",
                "amount 112 1088.00", "amount 12 1088.00", "amount 13 5203.00", "amount 114 0.12",
                "amount 14 575.00", "amount 115 0.25", "amount 15 1104.17", "amount 17 1679.17",
                "amount 18 5203.00"}));
  EXPECT_EQ(Group(lines, 1400), (std::vector<std::string>{"amount 601 1300.75", "amount 602 1300.75",
                                                          "amount 603 1300.75", "amount 604 1300.75"}));
  EXPECT_EQ(PersonSlots[0].results[kResQueFamilyAmount], 520'300);
  // The page writes back into the caller's blocks: bit 0x08 is set in each child it has looked at.
  for (const MemberBlock& b : blocks) EXPECT_EQ(b.pageFlags & 0x08, 0x08);
  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, kKeyN53PageCount), 1);
  // The spouse's income came from slot 1, yet person 0 must still be the selected one afterwards.
  EXPECT_EQ(CurrentPerson, 0);
}

// A single parent with one child all year and no spouse in the related
// persons: S1 717.00 and S2 287.00, threshold 31,600.  A second run with a
// spouse instance (RelatedParty 1, Net-Inc-Que. 20,000): its income enters
// N, the threshold is 42,800 and S1, S2 are 0.  By hand: G1 2,766.00 and F
// 2,766.00 alone; with the spouse N 50,000, X 7,200, R 288.00, E 1,761.00.
TEST_F(PagesTest, FamilyPageOfASingleParent) {
  // The second child is 17 and born in month 3, which is before July, so it has 0 months and adds
  // nothing to the amounts.
  MemberBlock blocks[2] = {Child("Ann", 5, "01-01-2000"), Child("Old", 17, "01-03-1988")};
  MemberBlocks = blocks;
  MemberCount = 2;
  PersonSlots[0].results[kQueLine275NetIncome] = 3'000'000;
  SelectPerson(0);
  int32_t slot = OpenQueue();
  WriteFamilyPageN53();
  auto amounts = Group(Lines(slot), 1200);
  // An income of 30,000 stays below the threshold of 31,600, so there is no excess and no
  // reduction, and amounts 10, 112 and 12 are absent rather than zero. F is then the whole of G1,
  // 2,049.00 + 717.00.
  EXPECT_EQ(amounts, (std::vector<std::string>{"amount 101 0.12", "amount 1 2049.00", "amount 106 0.12",
                                               "amount 6 717.00", "amount 7 2766.00", "amount 8 30000.00",
                                               "amount 9 31600.00", "amount 13 2766.00", "amount 114 0.12",
                                               "amount 14 575.00", "amount 116 0.12", "amount 16 287.00",
                                               "amount 17 862.00", "amount 18 2766.00"}));
  EXPECT_EQ(blocks[1].pageFlags & 0x08, 0x08) << "looked at, though not counted";

  // Drops the first run's queue so that the second starts with an empty one. The person slots and
  // member blocks stay: the 30,000 set above is part of the 50,000 expected below.
  ClearOutputSlots();
  GiveStream(testsupport::StreamBuilder()
                 .Item(9998, "3")
                 .Item(12508, "1")
                 .Item(14096, "20000.00")
                 .Item(9999, "\x7F")
                 .Bytes());
  // The person record carries its own count of section 3 instances, which has to agree with the
  // one instance in the stream.
  PersonSlots[0].sectionCounts[3] = 1;
  SelectPerson(0);
  slot = OpenQueue();
  WriteFamilyPageN53();
  const auto lines = Lines(slot);
  // at() throws when the group is too short, so a missing line fails the test instead of reading
  // past the end.
  EXPECT_EQ(Group(lines, 1000).at(1), "amount 401 20000.00");
  amounts = Group(lines, 1200);
  EXPECT_EQ(amounts, (std::vector<std::string>{"amount 101 0.12", "amount 1 2049.00", "amount 7 2049.00",
                                               "amount 8 50000.00", "amount 9 42800.00", "amount 10 7200.00",
                                               "amount 112 288.00", "amount 12 288.00", "amount 13 1761.00",
                                               "amount 114 0.12", "amount 14 575.00", "amount 17 575.00",
                                               "amount 18 1761.00"}));
}

// With no member blocks the page still writes the incomes and the threshold, but no benefit lines
// and no quarterly amounts. The threshold is 42,800 here: the 31,600 of a single parent needs a
// child.
TEST_F(PagesTest, FamilyPageWithoutChildrenOrWithALargeReduction) {
  PersonSlots[0].results[kQueLine275NetIncome] = 1'000'000;
  SelectPerson(0);
  int32_t slot = OpenQueue();
  WriteFamilyPageN53();
  auto lines = Lines(slot);
  EXPECT_EQ(Group(lines, 1000), (std::vector<std::string>{"amount 400 10000.00", "amount 402 10000.00"}));
  EXPECT_EQ(Group(lines, 1200), (std::vector<std::string>{"amount 8 10000.00", "amount 9 42800.00"}));
  EXPECT_TRUE(Group(lines, 1400).empty());
  EXPECT_EQ(PersonSlots[0].results[kResQueFamilyAmount], 0);

  // A couple with one child and a family income of 100,000: the reduction
  // (4% of 57,200 = 2,288.00) exceeds the gross 2,049.00; F is the minimum.
  ClearOutputSlots();
  // The client's 10,000 from the first half is still in slot 0; with the spouse's 90,000 below it
  // makes the family income of 100,000.
  CoupleFlag = 1;
  MemberBlock child = Child("Ann", 2, "01-01-2003");
  MemberBlocks = &child;
  MemberCount = 1;
  PersonSlots[1].results[kQueLine275NetIncome] = 9'000'000;
  SelectPerson(0);
  slot = OpenQueue();
  WriteFamilyPageN53();
  lines = Lines(slot);
  // The minimum is the 575.00 for one child with 12 months, and a quarter of it is 143.75.
  EXPECT_EQ(PersonSlots[0].results[kResQueFamilyAmount], 57'500);
  EXPECT_EQ(Group(lines, 1400).front(), "amount 601 143.75");
}

// ---- N22 ----

TEST_F(PagesTest, ChecklistWithoutSituationFlags) {
  PersonRecord& p = PersonSlots[0];
  p.QuebecReturn = 1;
  p.FederalReturnDue = p.QuebecReturnDue = 1;
  p.FederalReturnPrinted = p.QuebecReturnPrinted = 1;
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  WriteChecklistPage();
  std::vector<std::string> groups;
  // rfind with position 0 tests for a prefix. "group end" has the same prefix and is left out by
  // name; substr(6) then cuts "group " and leaves the number.
  for (const auto& l : Lines(slot))
    if (l.rfind("group ", 0) == 0 && l != "group end") groups.push_back(l.substr(6));
  // The federal run starts at group 100 and the Quebec run at 200. Heading 300 is missing from the
  // federal run, where no item under it applies, but present in the Quebec run, because 1401 is
  // listed without a flag.
  EXPECT_EQ(groups, (std::vector<std::string>{"100", "101", "1003", "1012", "200", "201", "2104", "1103", "1109",
                                              "1114", "300", "1401"}));
}

TEST_F(PagesTest, ChecklistItemsWithFlagsAndTheirHeadings) {
  PersonRecord& p = PersonSlots[0];
  p.QuebecReturn = 1;
  // Unlike the test above, the printed flags are not set, and both runs are still written.
  p.FederalReturnDue = p.QuebecReturnDue = 1;
  p.SituationFlags[41] = 1;  // 1305 under 300 and again under 302
  p.SituationFlags[51] = 1;  // 1409 in both Quebec runs
  p.SituationFlags[63] = 1;  // 1419, and again under 304 with section 130
  p.SituationFlags[6] = 1;   // 1001 and the amount enclosed
  p.results[kLine486AmountEnclosed] = 12'345;
  p.sectionCounts[130] = 1;
  // Status bits are counted from the top of the word: bit 0 is the highest, so bit 6 is 1 << 25.
  p.stateWord = 1u << (31 - 6);  // status bit 6: note 102
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  WriteChecklistPage();
  // Group ends are dropped here, so this test checks the order of the records but not where each
  // group closes.
  std::vector<std::string> lines;
  for (const auto& l : Lines(slot))
    if (l != "group end") lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "page N22 0 0", "group 100",  "group 101",  "group 102",  "group 1001", "group 3001",
                       "amount 103 123.45", "group 1003", "group 1012", "group 300",  "group 1305", "group 302",
                       "group 1305", "group 200",  "group 201",  "group 2104", "group 1103", "group 1109",
                       "group 1114", "group 300",  "group 1401", "group 1409", "group 1419", "group 302",
                       "group 1409", "group 304",  "group 1419"}));
}

TEST_F(PagesTest, ChecklistItemRuleRefusesBadPairs) {
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  // Flag 72 is set so that the calls with 72 below cannot be skipped for an unset flag.
  PersonSlots[0].SituationFlags[72] = 1;
  // Index 73 is one past the highest index accepted here, and -2 is below the lowest. An index of
  // -1 stands for an item that needs no flag, as the call with 502 shows.
  PutChecklistItem(73, 500);
  PutChecklistItem(-2, 500);
  // The index is acceptable in this call and the next, so it is the group number, 0 or negative,
  // that is refused.
  PutChecklistItem(-1, 0);
  PutChecklistItem(72, -5);
  // Shared by the two calls that follow. The first writes heading 300 and sets it, so the second
  // adds its item without repeating the heading.
  bool heading = false;
  PutChecklistItemUnder(72, 501, &heading, 300);
  PutChecklistItemUnder(-1, 502, &heading, 300);
  EXPECT_EQ(Lines(slot), (std::vector<std::string>{"group 300", "group end", "group 501", "group end", "group 502",
                                                   "group end"}));
}

// Each person's queue is stored and closed; the checklist only for a
// printed return, and in test runs the results lines page before it.
TEST_F(PagesTest, WriteChecklistN22StoresEachQueue) {
  CoupleFlag = 1;
  TestTransmission = 'T';
  PersonSlots[0].FederalReturnPrinted = 1;
  PersonSlots[0].FederalReturnDue = 1;
  PersonSlots[0].results[kLine150TotalIncome] = 100;
  // SelectPerson decides whose queue OpenQueue opens. The TZZ page marks each queue, so the stored
  // pages show what was added after it.
  for (int32_t s = 0; s < 2; ++s) {
    SelectPerson(s);
    OpenQueue();
    BeginPage("TZZ", 0, 0);
  }
  WriteChecklistN22();
  // The loop above left person 1 selected; closing the queues has to end on person 0.
  EXPECT_EQ(CurrentPerson, 0);
  EXPECT_EQ(PersonSlots[0].printQueueSlot, -1);
  EXPECT_EQ(PersonSlots[1].printQueueSlot, -1);
  std::vector<std::string> pages[2];
  // The slots are closed by now, so the pages are read back from the stored queues under each
  // person's key.
  for (uint32_t key : {outputtest::kClient, outputtest::kSpouse}) {
    const auto q = testsupport::DecodeStoredPrintQueue(key, 0);
    ASSERT_TRUE(q.ok()) << q.Error();
    for (const auto& r : q.records)
      if (r.tag == kTagPageStart) pages[key == outputtest::kClient ? 0 : 1].push_back(r.page);
  }
  EXPECT_EQ(pages[0], (std::vector<std::string>{"TZZ", "T99", "N22"}));
  EXPECT_EQ(pages[1], (std::vector<std::string>{"TZZ"}));
}

// ---- N35 ----

TEST_F(PagesTest, InputListingWithoutAStream) {
  FamilyTable[0].stream = nullptr;
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  outKey();
  // Without a stream the listing stops after note 102 and logs one message.
  EXPECT_EQ(Lines(slot), (std::vector<std::string>{"page N35 0 0", "group 102", "group end"}));
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{" outKey bad pPersDBRec"}));
}

TEST_F(PagesTest, InputListingOfAStreamOfOneByte) {
  // A stream that is present but too short for an item does not count as missing: the listing goes
  // on past note 102 to note 103, the raw group 1001 and the closing groups.
  GiveStream("x");
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  outKey();
  std::vector<std::string> groups;
  for (const auto& l : Lines(slot))
    if (l.rfind("group ", 0) == 0 && l != "group end") groups.push_back(l.substr(6));
  EXPECT_EQ(groups, (std::vector<std::string>{"102", "103", "1001", "2000", "3000", "4000"}));
}

TEST_F(PagesTest, InputListingReadableAndRaw) {
  // The tick is a single byte before the value. The readable part shows it as a text of its own,
  // and the raw part leaves it out.
  const std::string tick(1, '\xFB');
  GiveStream(testsupport::StreamBuilder()
                 .Item(702, tick + "2")                  // Sex, ticked, before any section
                 .Item(9998, "92")
                 .Item(12462, "12.5")                    // Own-%Share
                 .Item(9988, "1")
                 .Item(13150, "1234.50^")                // Net-Income, caret
                 .Item(9989, "")
                 .Item(9999, "\x7F")
                 .Bytes());
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  outKey();
  const auto lines = Lines(slot);
  // min keeps the range inside the vector when the page wrote fewer than 21 lines, so a short page
  // fails the comparison below.
  std::vector<std::string> head(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 21));
  // The item before any section goes under group 1001, those of section 92 under 1000. The
  // trailing caret is split from the amount into text 16, and items 9988 and 9989 do not appear in
  // this part.
  EXPECT_EQ(head, (std::vector<std::string>{
                      "page N35 0 0", "group 102", "group end", "group 1001", "text 3 \"Sex\"",
                      "text 15 \"{tick}\"", "coded 2 list 2 code 2", "group end", "group 1000",
                      "text 3 \"Own-%Share\"", "text 14 \"12.5 %\"", "text 12 \"Net-Income\"",
                      "amount 4 1234.50", "text 16 \"^\"", "group end", "group 101", "group end", "group 100",
                      "group end", "group 103", "group end"}));
  // The raw listing follows note 103: every item's code and value text.
  auto it = std::find(lines.begin(), lines.end(), "group 103");
  ASSERT_NE(it, lines.end());
  // Steps over the note's own start and end lines to the group that follows.
  it += 2;
  ASSERT_EQ(*it, "group 1001");
  std::vector<std::string> rawLines;
  for (++it; it != lines.end() && *it != "group end"; ++it) rawLines.push_back(*it);
  // Here the caret stays with its value, and an item with an empty value, 9989, gives a number
  // line with no text line after it.
  EXPECT_EQ(rawLines, (std::vector<std::string>{"number 1 702", "text 2 \"2\"", "number 1 9998", "text 2 \"92\"",
                                                "number 1 12462", "text 2 \"12.5\"", "number 1 9988",
                                                "text 2 \"1\"", "number 1 13150", "text 2 \"1234.50^\"",
                                                "number 1 9989", "number 1 9999",
                                                "text 2 \"\\x7F\""}));
}

// The listing never shows a password or an access code, in either part.
TEST_F(PagesTest, InputListingMasksSecrets) {
  EXPECT_TRUE(IsSecretField(14366));   // Que-Access-Code
  EXPECT_TRUE(IsSecretField(14376));   // RUZorIved-PW
  EXPECT_FALSE(IsSecretField(12478));  // PIN.t, a partnership's identification
  EXPECT_FALSE(IsSecretField(702));
  GiveStream(testsupport::StreamBuilder()
                 .Item(9998, "38")
                 .Item(14366, "QC-SECRET-4321")
                 .Sub(9951, "QC-SUB-8765")
                 .Item(9999, "\x7F")
                 .Item(9998, "159")
                 .Item(14376, "hunter2 and more")
                 .Item(9999, "\x7F")
                 .Bytes());
  SelectPerson(0);
  const int32_t slot = OpenQueue();
  outKey();
  // The search runs over the undecoded bytes, so a value left in any record of the queue is found.
  // The fragments are looked for separately, so masking just one end of a value also fails.
  const std::string bytes = Bytes(slot, kFirstHeaderRoom);
  for (const char* secret : {"QC-SECRET", "4321", "QC-SUB", "8765", "hunter2", "more"})
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  const auto lines = Lines(slot);
  // The mask is eight stars for each value, whatever its length.
  const auto masked = std::count(lines.begin(), lines.end(), "text 2 \"********\"");
  EXPECT_EQ(masked, 2 + 3) << "readable: two values; raw: two values and one sub-value";
  // The field's name stays readable; the mask replaces the value alone.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "text 3 \"Que-Access-Code\""), lines.end());
}

}  // namespace
