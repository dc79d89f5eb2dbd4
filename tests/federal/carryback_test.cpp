// The loss carry-back request: the non-capital loss of form 19100 and the
// amounts applied to the three previous years (form 19000 lines 6625 to
// 6650), the rests, and pages S52 and S53.
//
// Fixture figures: a business loss of 20,000.00 (T1 line 135) and nothing
// else gives form 19100 line 14 = 20,000.00, line 31 = 20,000.00, lines 30,
// 32 and 33 = 0, line 35 = 20,000.00; no farming or fishing loss, so line
// 40 = 0 and line 42 (the kind-3 non-capital loss) = 20,000.00.  The tax
// year is 2005: requests for 2002, 2003 and 2004 are the third, second and
// first previous years.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "federal/carryback.h"
#include "person/capgainsarea.h"
#include "person/diagcounters.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Page;
using fedpage::Section;
using testsupport::StreamItem;

constexpr int kSectionLossCarryBack = 66;

std::string Request(const char* amount, int year) {
  return StreamItem(14646, std::string(amount) + " " + std::to_string(year));
}
std::string Kind(int kind, const std::string& requests) {
  return Section(kSectionLossCarryBack, StreamItem(12330, std::to_string(kind)) + requests);
}
// A replacing override of a form 19000 line (key 19000 + line mod 1000).
std::string Override19000(const char* amount, int line) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(19000 + line % 1000));
}

class CarryBack : public fedpage::FedPageTest {
 protected:
  void BusinessLoss(const std::string& data, int sections = 1) {
    Person(data);
    P().sectionCounts[kSectionLossCarryBack] = static_cast<uint8_t>(sections);
    R(kLine135NetBusinessIncome) = -20'000'00;
  }
  // The amounts of the pages of one call in the last repeat of the pass.
  std::vector<Page> Run(int32_t flags = 1) {
    LastPass = 1;
    return Print([flags] { CalcLossCarryBack(flags); });
  }
};

TEST_F(CarryBack, RequestsAreCutToWhatTheEarlierYearsLeft) {
  struct Case {
    const char* name;
    std::string data;
    int64_t y2002, y2003, y2004, rest;
  };
  const Case cases[] = {
      // 12,000 to 2002; 2003 gets the 8,000 left of its 10,000; nothing is
      // left for 2004.
      {"in turn", Kind(3, Request("12000.00", 2002) + Request("10000.00", 2003) + Request("5000.00", 2004)),
       12'000'00, 8'000'00, 0, 0},
      // A request above the loss is cut to the loss.
      {"above the loss", Kind(3, Request("30000.00", 2002) + Request("5000.00", 2004)), 20'000'00, 0, 0, 0},
      // Only the first previous year: 5,000 applied, 15,000 rest.
      {"first year only", Kind(3, Request("5000.00", 2004)), 0, 0, 5'000'00, 15'000'00},
      // A later request for the same year replaces the earlier one.
      {"replaced", Kind(3, Request("1000.00", 2003) + Request("3000.00", 2003)), 0, 3'000'00, 0, 17'000'00},
      // A negative request counts as 0 (the rest does not grow).
      {"negative", Kind(3, Request("-5000.00", 2002) + Request("4000.00", 2003)), 0, 4'000'00, 0, 16'000'00},
      // Years outside the three and kinds outside 1 to 5 are ignored.
      {"other year and kind", Kind(3, Request("4000.00", 2001)) + Kind(7, Request("4000.00", 2004)), 0, 0, 0,
       20'000'00},
      // An override of line 6625 above the request stands; what remains and
      // the rest do not go below 0, so the later years get nothing.
      {"override above the loss",
       Override19000("25000.00", 6625) + Kind(3, Request("10000.00", 2002) + Request("3000.00", 2003)), 25'000'00,
       0, 0, 0},
  };
  for (const Case& c : cases) {
    BusinessLoss(c.data);
    R(kResLossCarryBackKind3) = -1;
    const std::vector<Page> pages = Run();
    const Page* s52 = fedpage::Find(pages, "S52");
    ASSERT_NE(s52, nullptr) << c.name;
    EXPECT_EQ(s52->At(6625), c.y2002) << c.name;
    EXPECT_EQ(s52->At(6626), c.y2003) << c.name;
    EXPECT_EQ(s52->At(6627), c.y2004) << c.name;
    EXPECT_EQ(s52->At(46), c.y2002 + c.y2003 + c.y2004) << c.name;
    EXPECT_EQ(R(kResLossCarryBackKind3), c.rest) << c.name;
    EXPECT_EQ(s52->At(48), c.rest) << c.name;
  }
}

// Without requests the whole loss is left, and the reader keeps the
// section it stood in with the current field cleared, as the search of a
// section without instances leaves it.
TEST_F(CarryBack, NoRequestsKeepTheReadersSection) {
  BusinessLoss(Section(51, StreamItem(12100, "7")), 0);
  P().sectionCounts[51] = 1;
  ASSERT_TRUE(GetSection(0, 51, kSectionFirst));
  ASSERT_NE(GetField(0, 12100, kFieldRestart | kFieldInSection), 0);
  const SectionArea before = SectionValues;
  const int32_t start = ReaderSectionStart[0];
  const uint32_t cursor = FamilyTable[0].cursor;
  CalcLossCarryBack(0);
  EXPECT_EQ(R(kResLossCarryBackKind3), 20'000'00);
  EXPECT_EQ(ReaderSectionStart[0], start);
  EXPECT_EQ(FamilyTable[0].cursor, cursor);
  EXPECT_TRUE(std::equal(std::begin(before.integers), std::end(before.integers), std::begin(SectionValues.integers)));
  EXPECT_TRUE(std::equal(std::begin(before.texts), std::end(before.texts), std::begin(SectionValues.texts)));
  EXPECT_EQ(CurrentField.code, 0);
  ASSERT_NE(GetField(0, 12100, kFieldRestart | kFieldInSection), 0);
  EXPECT_EQ(CurrentField.integer, 7);
}

TEST_F(CarryBack, PagesShowTheLossFormAndEachKind) {
  // Farming loss 3,000.00 against fishing income 1,000.00: F = 2,000.00,
  // line 35 = 20,000 + 3,000 - 1,000 (line 30 holds the fishing income
  // 1,000, line 31 the losses 23,000) = 22,000.00, line 40 = 2,000.00 and
  // line 42 = 20,000.00.  Listed personal property: this year's loss
  // 3,000.00, 3,500.00 carried forward, so 3,000.00 may go back; 5,000.00
  // asked for 2004 gives 3,000.00, and 500.00 stays for later years.
  BusinessLoss(Kind(2, Request("1500.00", 2003)) + Kind(4, Request("5000.00", 2004)));
  R(kLine141NetFarmingIncome) = -3'000'00;
  R(kLine143NetFishingIncome) = 1'000'00;
  P().FedCapGains.slotGain[ScheduleRowSlot(kScheduleRowLpp)] = -3'000'00;
  P().FedCapGains.LppLossCarryForward = 3'500'00;
  const std::vector<Page> pages = Run();
  ASSERT_EQ(pages.size(), 2u);
  const Page& s52 = pages[0];
  const Page& s53 = pages[1];
  EXPECT_EQ(s52.code, "S52");
  EXPECT_EQ(s52.instance2, 0);  // the person has section 66
  EXPECT_EQ(s52.At(14), 20'000'00);
  EXPECT_EQ(s52.At(20), 3'000'00);  // line 20: the farming loss
  EXPECT_EQ(s52.At(21), 1'000'00);  // line 21: the fishing income
  EXPECT_EQ(s52.At(30), 1'000'00);
  EXPECT_EQ(s52.At(31), 23'000'00);
  EXPECT_EQ(s52.At(35), 22'000'00);
  EXPECT_EQ(s52.At(40), 2'000'00);
  EXPECT_EQ(s52.At(42), 20'000'00);
  EXPECT_EQ(s53.code, "S53");
  EXPECT_EQ(s53.At(36), 3'000'00);
  EXPECT_EQ(s53.At(37), 1'000'00);
  EXPECT_EQ(s53.At(38), 2'000'00);
  EXPECT_EQ(s53.At(54), 2'000'00);
  // Kind 2 (farming and fishing) takes 1,500.00 of its 2,000.00 in 2003.
  EXPECT_EQ(s53.At(6631), 1'500'00);
  EXPECT_EQ(s53.At(58), 1'500'00);
  EXPECT_EQ(R(kResLossCarryBackKind2), 500'00);
  // Kind 4: 3,000.00 in 2004; 500.00 of the carried losses stay.
  EXPECT_EQ(s53.At(6644), 3'000'00);
  EXPECT_EQ(s53.At(13), 3'500'00);
  EXPECT_EQ(s53.At(17), 3'000'00);
  EXPECT_EQ(s53.At(19), 500'00);
  EXPECT_EQ(P().LppCarryBackApplied, 3'000'00);
  EXPECT_EQ(P().LossCarryBackPageCount, 1u);
  EXPECT_EQ(P().SituationFlags[kCountLossCarryBack], 1);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(CarryBack, WhenTheAmountsAreWritten) {
  // No loss and no section 66: nothing written, the rests still stored
  // (kind 1, the restricted farm loss, has no request: all of it rests).
  Person();
  R(kResRestrictedFarmLoss1033) = 2'000'00;
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(R(kResLossCarryBackKind1), 2'000'00);

  // Before the last repeat of the pass the print call writes nothing.
  BusinessLoss(Kind(3, Request("5000.00", 2004)));
  LastPass = 0;
  EXPECT_EQ(Written([] { CalcLossCarryBack(1); }), "");
  EXPECT_EQ(R(kResLossCarryBackKind3), 15'000'00);

  // The e-filing call writes the form 19000 lines whatever LastPass holds,
  // and no page.
  LastPass = 0;
  const std::vector<Page> efile = fedpage::Pages(Written([] { CalcLossCarryBack(8); }));
  ASSERT_EQ(efile.size(), 1u);
  EXPECT_EQ(efile[0].code, "(none)");
  EXPECT_EQ(efile[0].At(6627), 5'000'00);
  EXPECT_FALSE(efile[0].Has(14));
}
}  // namespace
