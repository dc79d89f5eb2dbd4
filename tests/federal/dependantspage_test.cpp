// The caregiver amount of each supported person (T1 line 315) and the
// dependants page SA4.
//
// 2005 figures: the caregiver amount is 3,848.00, reduced by the supported
// person's net income above 13,141.00, nil at 16,989.00 (13,141 + 3,848).
// A parent or grandparent (relationship 9 to 12) qualifies at 65 (born in
// 1940 or before) or with an impairment; another relative (13 to 20) at 18
// with an impairment.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "federal/dependantspage.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Page;
using fedpage::Section;
using testsupport::StreamItem;

constexpr int kSectionSupportedPersons = 18;
constexpr int kSectionStatusChanges = 51;

struct Supported {
  int relationship;
  const char* birthDate;
  const char* netIncome;
  const char* impairment = "";
  const char* claimedElsewhere = "";
  const char* entered = "";
};

std::string Record(const Supported& s) {
  std::string items = StreamItem(12819, std::to_string(s.relationship)) + StreamItem(12820, "Doe") +
                      StreamItem(12821, "Ann") + StreamItem(12824, s.birthDate) +
                      StreamItem(14034, s.netIncome);
  if (*s.impairment) items += StreamItem(14078, s.impairment);
  if (*s.claimedElsewhere) items += StreamItem(14077, s.claimedElsewhere);
  if (*s.entered) items += StreamItem(14057, s.entered);
  return Section(kSectionSupportedPersons, items);
}

class Caregiver : public fedpage::FedPageTest {
 protected:
  // The person with the client data items; the loading counts the sections.
  void With(const std::string& items) {
    Person(items);
    P().sectionCounts[kSectionSupportedPersons] = 1;
    P().sectionCounts[kSectionStatusChanges] = 1;
  }
};

TEST_F(Caregiver, AmountOfEachSupportedPerson) {
  struct Case {
    const char* name;
    Supported s;
    double factor;
    int64_t amount;
    int64_t notEligible;  // result 1860
  };
  const Case cases[] = {
      {"parent 65, income at 13,141", {9, "01-06-1940", "13141.00"}, 1.0, 3'848'00, 0},
      {"income at 16,989: nil", {9, "01-06-1940", "16989.00"}, 1.0, 0, 0},
      // 16,989 - 15,000 = 1,989.00.
      {"income between", {10, "01-06-1930", "15000.00"}, 1.0, 1'989'00, 0},
      {"parent 64 impaired", {9, "01-01-1941", "0.00", "Blind"}, 1.0, 3'848'00, 0},
      {"parent 64 not impaired", {9, "01-01-1941", "0.00"}, 1.0, 0, 1},
      {"relative 18 impaired", {14, "31-12-1987", "0.00", "Blind"}, 1.0, 3'848'00, 0},
      {"relative 17 impaired", {14, "01-01-1988", "0.00", "Blind"}, 1.0, 0, 1},
      {"relative 40 not impaired", {14, "01-01-1965", "0.00"}, 1.0, 0, 1},
      {"relationship outside the lists", {21, "01-01-1930", "0.00", "Blind"}, 1.0, 0, 1},
      {"unreadable birth date", {9, "unknown", "0.00", "Blind"}, 1.0, 0, 1},
      // 3,848 - 1,000 claimed for the person elsewhere = 2,848.00.
      {"claimed elsewhere", {9, "01-06-1940", "13141.00", "", "1000.00"}, 1.0, 2'848'00, 0},
      // The entered 2,000.00 replaces the amount, then half of it.
      {"entered, prorated", {9, "01-06-1940", "16989.00", "", "", "2000.00"}, 0.5, 1'000'00, 0},
      {"entered negative", {9, "01-06-1940", "0.00", "", "", "-500.00"}, 1.0, 0, 0},
  };
  for (const Case& c : cases) {
    With(Record(c.s));
    P().ProrationFactor1 = c.factor;
    P().ProrationFactor2 = 1.0;
    EXPECT_EQ(outSupportedPerson(0), c.amount) << c.name;
    EXPECT_EQ(R(kResCountCaregiverRecordsEligible), c.notEligible) << c.name;
  }
}

TEST_F(Caregiver, RowsOfThePageAndOfTheLineDetails) {
  // Two supported persons: 3,848.00 and 16,989 - 15,000 = 1,989.00.
  With(Record({9, "01-06-1940", "13141.00"}) + Record({10, "01-06-1930", "15000.00", "Frail"}));
  EXPECT_EQ(outSupportedPerson(0), 5'837'00);

  const std::vector<Page> detail = Print([] { EXPECT_EQ(outSupportedPerson(0x80), 5'837'00); });
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].fields, (std::vector<uint16_t>{38, 37, 36, 35, 38, 37, 36, 35}));
  EXPECT_EQ(detail[0].Text(38), "Doe, Ann");
  EXPECT_EQ(detail[0].At(36), 1'989'00);  // the second row's room
  EXPECT_EQ(R(kResCountCaregiverRecordsEligible), 0);

  // Page SA4: no eligible dependant, the supported persons in group 7306.
  R(kLine315Caregiver) = 5'837'00;
  const std::vector<Page> pages = Print([] { outDependants(); });
  ASSERT_EQ(pages.size(), 1u);
  const Page& sa4 = pages[0];
  EXPECT_EQ(sa4.code, "SA4");
  EXPECT_FALSE(sa4.Has(31));
  EXPECT_EQ(sa4.Text(21), "Doe");
  EXPECT_EQ(sa4.Text(22), "Ann");
  EXPECT_EQ(sa4.Text(25), "01-06-1930");
  EXPECT_EQ(sa4.Text(28), "Frail");
  EXPECT_EQ(sa4.At(27), 15'000'00);
  EXPECT_EQ(sa4.At(103), 315);
  EXPECT_EQ(sa4.At(293), 1'989'00);
  EXPECT_EQ(P().DependantsPageCount, 1u);
}

// A person without supported persons has no caregiver amount, and the
// reader keeps the section it stood in (values, start, cursor) with the
// current field cleared, as the search of a section without instances
// leaves it; with the section counted but without an instance in the
// stream, the full search gives the same amount and leaves the same
// section.
TEST_F(Caregiver, NoSupportedPersonKeepsTheReadersSection) {
  for (const uint8_t counted : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(counted);
    With(Section(kSectionStatusChanges, StreamItem(12100, "7") + StreamItem(12101, "15-08-2005")));
    P().sectionCounts[kSectionSupportedPersons] = counted;
    ASSERT_TRUE(GetSection(0, kSectionStatusChanges, kSectionFirst));
    ASSERT_NE(GetField(0, 12100, kFieldRestart | kFieldInSection), 0);
    const SectionArea before = SectionValues;
    const int32_t start = ReaderSectionStart[0];
    const int32_t mark = ReaderGroupMark[0];
    const uint32_t cursor = FamilyTable[0].cursor;

    EXPECT_EQ(outSupportedPerson(0), 0);
    EXPECT_EQ(R(kResCountCaregiverRecordsEligible), 0);
    EXPECT_TRUE(std::equal(std::begin(before.texts), std::end(before.texts), std::begin(SectionValues.texts)));
    EXPECT_TRUE(std::equal(std::begin(before.amounts), std::end(before.amounts), std::begin(SectionValues.amounts)));
    EXPECT_TRUE(
        std::equal(std::begin(before.integers), std::end(before.integers), std::begin(SectionValues.integers)));
    EXPECT_TRUE(std::equal(std::begin(before.integerCounts), std::end(before.integerCounts),
                           std::begin(SectionValues.integerCounts)));
    EXPECT_EQ(ReaderSectionStart[0], start);
    EXPECT_EQ(ReaderGroupMark[0], mark);
    EXPECT_EQ(FamilyTable[0].cursor, cursor);
    if (counted == 0) {
      FieldValue cleared;
      ClearFieldValue(cleared);
      EXPECT_EQ(CurrentField.code, cleared.code);
      EXPECT_EQ(CurrentField.value, cleared.value);
      EXPECT_EQ(CurrentField.integer, cleared.integer);
    }
    // The reader still stands in the status change's instance.
    ASSERT_TRUE(GetSection(0, kSectionStatusChanges, kSectionCurrent));
    ASSERT_NE(GetField(0, 12100, kFieldRestart | kFieldInSection), 0);
    EXPECT_EQ(CurrentField.integer, 7);
  }
}

TEST_F(Caregiver, EligibleDependantGroupShowsTheStatusChange) {
  // A status change of kind 7 dated 15-08-2005 heads group 7305.
  With(Section(kSectionStatusChanges, StreamItem(12100, "7") + StreamItem(12101, "15-08-2005")));
  R(kLine305EligibleDependant) = 7'344'00;
  const std::vector<Page> pages = Print([] { outDependants(); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].Text(5), "15-08-2005");
  EXPECT_EQ(pages[0].At(31), 7'344'00);
  EXPECT_FALSE(pages[0].Has(293));
}

}  // namespace
