// Page S11, the federal child care expenses form: eligible children, the
// provider rows, the limits and the part of the higher-income spouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "calc/childcare.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "federal/childcarepage.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// The page as read back: amounts and texts by field (the last written),
// the fields in order, and the groups opened.
struct S11 {
  std::vector<std::string> pages;
  std::vector<uint16_t> groups;
  std::vector<std::string> texts;  // "field text"
  std::vector<uint16_t> marks;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, int32_t> numbers;
  int Count(uint16_t group) const {
    int n = 0;
    for (uint16_t g : groups) n += g == group;
    return n;
  }
};

class ChildCarePageTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    std::memset(blocks_, 0, sizeof blocks_);
    std::memset(FamilyChildCareTable, 0, sizeof FamilyChildCareTable);
    std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
    ChildCareRowCount = 0;
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    ChildCareRowCount = 0;
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }

  // The applicant's client data ("Child-Weeks" items), a couple where the
  // applicant has the larger net income when higher, and an open queue.
  void Person(const std::string& weeks, bool higher = true) {
    if (!ownStream_) FamilyTable[0].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + weeks);
    ownStream_ = true;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    MakePersonContexts(&PersonSlots[0]);
    CoupleFlag = 1;
    PersonSlots[0].results[kLine234NetIncomeBefore] = higher ? 60'000'00 : 20'000'00;
    PersonSlots[1].results[kLine234NetIncomeBefore] = higher ? 20'000'00 : 60'000'00;
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
    MemberBlocks = blocks_;
    MemberCount = count_;
  }

  MemberBlock& Child(uint32_t id, int32_t age, const char* first) {
    MemberBlock& b = blocks_[count_++];
    b.memberId = id;
    b.ChildFlag = 1;
    b.AgeYears = age;
    std::strcpy(b.firstName, first);
    std::strcpy(b.lastName, "Roy");
    std::strcpy(b.birthDate, "01-02-2000");
    MemberCount = count_;
    return b;
  }

  static void Row(uint32_t child, int64_t amount, int32_t weeks, const char* name, const char* id,
                  const char* sin = "") {
    const int32_t i = ChildCareRowCount++;
    if (i >= kChildCareProviderRows) return;  // as the loading keeps them
    FamilyChildCareTable[i][kChildCareClient] = child;
    FamilyChildCareTable[i][kChildCareFedAmount] = amount;
    FamilyChildCareTable[i][kChildCareWeeks] = weeks;
    std::strcpy(ChildCareProviderTable[i].name, name);
    std::strcpy(ChildCareProviderTable[i].id, id);
    std::strcpy(ChildCareProviderTable[i].sin, sin);
  }

  S11 Page() {
    std::string error;
    S11 s;
    for (const auto& r : testsupport::DecodeRecords(Written([] { outChildCare(); }), &error)) {
      if (r.tag == kTagPageStart) s.pages.push_back(r.page);
      if (r.tag == kTagGroupStart) s.groups.push_back(r.number);
      if (r.tag == kTagText) s.texts.push_back(std::to_string(r.field) + " " + r.text);
      if (r.tag == kTagMark) s.marks.push_back(r.field);
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) s.amounts[r.field] = r.amount;
      if (r.tag == kTagSmallNumber) s.numbers[r.field] = r.number;
    }
    EXPECT_EQ(error, "");
    return s;
  }

  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }

  MemberBlock blocks_[4];
  int32_t count_ = 0;
  bool ownStream_ = false;
};

TEST_F(ChildCarePageTest, ChildrenAndProviderRows) {
  Child(21, 5, "Lea");
  Child(22, 17, "Max");                      // 17 without disability or infirmity: not eligible
  Child(23, 18, "Zoe").FedDisabilityFlag = 1;  // eligible by the disability flag
  Row(21, 3'000'00, 20, "Garderie A", "ID-7");
  Row(22, 1'000'00, 10, "Garderie B", "ID-8");
  Row(23, 500'00, 0, "Marie", "", "046 454 286");
  Row(21, 200'00, 4, "Camp", "ID-9");
  Person("");
  const S11 s = Page();
  EXPECT_EQ(s.pages, std::vector<std::string>{"S11"});
  EXPECT_EQ(PersonSlots[0].ChildCarePageCount, 1u);
  EXPECT_EQ(s.Count(1000), 2);
  EXPECT_EQ(s.Count(1050), 3) << "Max's row is not printed";
  const std::vector<std::string> expected = {
      "100 Roy, Lea", "101 01-02-2000", "100 Roy, Zoe", "101 01-02-2000",
      // Lea's two rows in row order, then Zoe's with the SIN in place of
      // the empty identification number.
      "107 Lea", "102 Garderie A", "103 ID-7", "107 Lea", "102 Camp", "103 ID-9", "107 Zoe", "102 Marie",
      "103 046-454-286"};
  EXPECT_EQ(s.texts, expected);
}

TEST_F(ChildCarePageTest, ThirtyOneProvidersGiveThirtyRows) {
  Child(21, 3, "Lea");
  for (int i = 0; i < 31; ++i) Row(21, 100'00, 1, "P", "ID");
  ASSERT_EQ(ChildCareRowCount, 31);
  Person("");
  EXPECT_EQ(Page().Count(1050), 30);
}

TEST_F(ChildCarePageTest, WeeksAndMonthsOfTheSituation) {
  // Weekly limit 100.00; Part B (code 1, 10 or 11) for the higher-income
  // applicant.  Field 13 = 100.00 x (M1 + M2), 14 = 100.00 x (W1 + W2),
  // field 20 = 100.00 x M1, 21 = 100.00 x W2.
  struct Case {
    const char* what;
    std::string weeks;
    int64_t f13, f14, f20, f21;
    std::vector<uint16_t> marks;
  } cases[] = {
      // W1 = min(60, 53) = 53.
      {"60 weeks of code 1", StreamItem(14002, "60 1"), 0, 53 * 100'00, 0, 0, {301}},
      // M1 = (7 + 1) / 4 = 2.
      {"7 weeks of code 10", StreamItem(14002, "7 10") + StreamItem(14002, "1 1"), 200'00, 100'00, 200'00, 0, {301}},
      // M1 = min((47 + 1) / 4, 12) = 12; code 20 counts as 13.
      {"47 weeks of a code above 13", StreamItem(14002, "47 20"), 12 * 100'00, 0, 12 * 100'00, 0, {300}},
      // Negative weeks count as 0: M1 = (7 + 1) / 4 = 2, not (7 - 5 + 1) / 4.
      {"negative weeks", StreamItem(14002, "7 10") + StreamItem(14002, "-5 10") + StreamItem(14002, "1 11"),
       200'00, 0, 200'00, 0, {300}},
      // W2 = 8 of code 8 (no Part B code alone) plus code 2's W1 = 3.
      {"codes 2 and 8", StreamItem(14002, "3 2") + StreamItem(14002, "8 8"), 0, 11 * 100'00, 0, 8 * 100'00, {302}},
  };
  Child(21, 3, "Lea");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOutputSlots();
    Person(c.weeks);
    R(kResWeeklyChildCareLimit) = 100'00;
    const S11 s = Page();
    ASSERT_EQ(s.Count(1200), 1);
    EXPECT_EQ(s.marks, c.marks);
    EXPECT_EQ(s.amounts.count(13) ? s.amounts.at(13) : 0, c.f13);
    EXPECT_EQ(s.amounts.count(14) ? s.amounts.at(14) : 0, c.f14);
    EXPECT_EQ(s.amounts.count(20) ? s.amounts.at(20) : 0, c.f20);
    EXPECT_EQ(s.amounts.count(21) ? s.amounts.at(21) : 0, c.f21);
    if (c.f20 + c.f21 == 0) {
      EXPECT_FALSE(s.amounts.count(19)) << "group 1300 is left empty";
    }
  }
}

TEST_F(ChildCarePageTest, PartBOnlyForTheHigherIncomeSpouse) {
  Child(21, 3, "Lea");
  // The lower-income applicant with a situation code: no Part B; fields 8
  // and 9 (9 even when 0).
  Person(StreamItem(14002, "10 1"), false);
  PersonSlots[1].results[kLine214ChildCare] = 2'500'00;
  S11 s = Page();
  EXPECT_EQ(s.Count(1200), 0);
  EXPECT_EQ(s.amounts.at(8), 2'500'00);
  EXPECT_EQ(s.amounts.at(9), 0);
  // Limits: group 1100 opens with them only when result 509 is not 0; 5, 51
  // and 6 always.
  EXPECT_FALSE(s.amounts.count(4));
  EXPECT_EQ(s.amounts.at(5), 0);

  // The higher-income applicant of a couple: the spouse's name, SIN and net
  // income; no fields 8 and 9.
  ClearOutputSlots();
  Person(StreamItem(14002, "10 1"), true);
  std::strcpy(PersonSlots[1].displayNames[kDisplayNameFirstLast], "Paul Roy");
  PersonSlots[1].IdTexts[kIdTextSin] = "046454286";
  PersonSlots[1].results[kLine236NetIncome] = 20'000'00;
  R(kResChildCareLimitsTotal) = 7'000'00;
  R(kResCountChildrenUnder7) = 1;
  s = Page();
  EXPECT_EQ(s.Count(1200), 1);
  EXPECT_FALSE(s.amounts.count(8));
  EXPECT_EQ(s.amounts.at(97), 20'000'00);
  EXPECT_EQ(s.amounts.at(4), 7'000'00);
  EXPECT_EQ(s.numbers.at(61), 1);
  EXPECT_EQ(s.texts.back(), "96 046454286");
  EXPECT_EQ(s.texts[s.texts.size() - 2], "95 Paul Roy");
}

}  // namespace
