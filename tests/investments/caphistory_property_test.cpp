// The reserves summary (form 19000 lines 6680 to 6706, page S22), the
// emigrant's property list (page S81) and the property carried into the
// next-year history.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/lineoverride.h"
#include "common/memfile.h"
#include "investments/caphistory.h"
#include "investments/history.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "tests/investments/caphistory_fixture.h"
#include "tests/output/output_fixture.h"

namespace {

using testsupport::StreamItem;

using caphistorytest::CountSections;
using caphistorytest::Page;
using caphistorytest::Pages;

// A user's override of a line of form 19000 (key 19000 + line % 1000; an
// additive one carries a negative key).
std::string Override(const char* amount, int key) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
}

// Serves the reserves and the emigrant tests alike. Tests that loop over cases call SetUp and
// TearDown themselves, and the framework calls them around the body as well, so both must bear
// running twice in a row.
class Reserves : public outputtest::OutputTest {
 protected:
  // The section counts are taken from the same string as the stream, so that the reader looks for
  // exactly the sections given. The overrides are set up last, once the stream is in place and the
  // person selected.
  void Give(const std::string& items) {
    SetApplicantStream(items);
    CountSections(PersonSlots[0], items);
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  // Undoes Give in reverse: the overrides go while the stream they were set up from still exists,
  // and the base fixture comes last.
  void TearDown() override {
    SetupLineOV(0, 0);
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  CapGainsArea& Area() { return PersonSlots[0].CapArea; }
  // Position 4 holds reserve kinds 2 and 7.
  void Position4(int64_t opening, int64_t closing) {
    AddReserveBalances(PersonSlots[0], kCapGainsFederal, 2, opening, closing);
  }
};

TEST_F(Reserves, SummaryLinesAndLine192) {
  struct Case {
    const char* name;
    int64_t opening, closing;
    int64_t l6683;
  } const cases[] = {
      {"reserve released", 5'000'00, 3'000'00, 2'000'00},   // 5,000 - 3,000
      {"reserve grows", 1'000'00, 3'000'00, -2'000'00},     // negative, not floored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh start for each case: the second expects exactly 1,000 and 3,000, so no balance of
    // the first may remain.
    SetUp();
    Give("");
    Position4(c.opening, c.closing);
    outFedS22(0);
    EXPECT_EQ(PersonSlots[0].FedCapGainsIn.line192, c.l6683);
    ASSERT_GE(OpenQueue(), 0);
    const auto pages = Pages(Written([] { outFedS22(1); }));
    const auto& a = pages.at("S22").amounts;
    EXPECT_EQ(a.at(6680), c.opening);
    EXPECT_EQ(a.at(6681), c.closing);
    EXPECT_EQ(a.at(6683), c.l6683);
    EXPECT_EQ(a.at(26683), c.l6683);
    EXPECT_EQ(a.at(6706), c.l6683);  // written even when negative
    TearDown();
  }
}

TEST_F(Reserves, AllPositionsAndReserveSlots) {
  Give("");
  PersonRecord& p = PersonSlots[0];
  // Opening/closing by kind: 3 -> position 1, 14 -> 2, 12 -> 3, 9 -> 5,
  // 4 -> 6; reserves brought in by slot.
  AddReserveBalances(p, 0, 3, 1'000'00, 400'00);
  AddReserveBalances(p, 0, 14, 2'000'00, 500'00);
  AddReserveBalances(p, 0, 12, 3'000'00, 1'000'00);
  AddReserveBalances(p, 0, 9, 4'000'00, 1'500'00);
  AddReserveBalances(p, 0, 4, 500'00, 100'00);
  AddCapReserveToSlot(p, 0, 1, 50'00);
  AddCapReserveToSlot(p, 0, 6, 60'00);
  outFedS22(0);
  // 6690 = 1,000 - (400 + 50) = 550; 6694 = 4,000 - 1,500 = 2,500;
  // 6701 = (500 + 2,000) - (100 + 60 + 500) = 1,840; 6702 = 4,890;
  // 6705 = 3,000 - 1,000 = 2,000; 6706 = 6,890.
  EXPECT_EQ(p.FedCapGainsIn.line192, 6'890'00);
}

TEST_F(Reserves, PageOnlyWithSomethingToShow) {
  Give("");
  ASSERT_GE(OpenQueue(), 0);
  EXPECT_EQ(Written([] { outFedS22(1); }), "");
  EXPECT_EQ(PersonSlots[0].FedCapGainsIn.line192, 0);
  // A reserve record whose amounts are all zero still gets the page.
  PersonSlots[0].sectionCounts[40] = 1;
  // The stream still holds no section 40; the count set by hand is enough to bring the page.
  const auto pages = Pages(Written([] { outFedS22(1); }));
  EXPECT_EQ(pages.count("S22"), 1u);
  EXPECT_EQ(PersonSlots[0].ReservesPageCount, 1u);
}

TEST_F(Reserves, OverrideOfTheOpeningBalanceIsAppliedOnceToTheLoadedBalance) {
  // An addition of 500 to line 6680, over three calls of the round.
  Give(Override("500.00", -19680));
  Position4(5'000'00, 3'000'00);
  for (int call = 0; call < 3; ++call) outFedS22(call == 0 ? 0 : 1);
  // The stored balance holds the override: 5,500, not 6,500.
  EXPECT_EQ(Area().ReserveOpening[kCapGainsFederal][4], 5'500'00);
  EXPECT_EQ(PersonSlots[0].FedCapGainsIn.line192, 2'500'00);  // 5,500 - 3,000
}

// ---- The emigrant's property list ----

std::string Property(const std::string& items) {
  // Items 9998 and 9999 open and close the section; CountSections counts the openings, so two
  // properties make a count of 2.
  return StreamItem(9998, "161") + items + StreamItem(9999, "");
}

TEST_F(Reserves, EmigrantPropertyList) {
  // The second property has no amount item, which the check of field 7 below relies on.
  const std::string records = Property(StreamItem(13998, "Cottage") + StreamItem(14393, "2") +
                                       StreamItem(14395, "150000.00")) +
                              Property(StreamItem(13998, "Shares") + StreamItem(14393, "1"));
  struct Case {
    uint32_t language;
    const char* type;
  } const cases[] = {{1, "F"}, {2, "\xE9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    SetUp();
    Give(records);
    PersonSlots[0].IdNumbers[kIdValueLanguage] = c.language;
    ASSERT_GE(OpenQueue(), 0);
    const auto pages = Pages(Written([] { outEmigrantProperty(); }));
    ASSERT_EQ(pages.count("S81"), 1u);
    const Page& s81 = pages.at("S81");
    std::vector<std::pair<uint16_t, std::string>> rows;
    // Keeps the writing order, so the comparison also proves that each name is followed by its own
    // type.
    for (const auto& t : s81.texts)
      if (t.first == 4 || t.first == 5) rows.push_back(t);
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {4, "Cottage"}, {5, c.type}, {4, "Shares"}, {5, "C"}};
    EXPECT_EQ(rows, expected);
    // Page keeps the last amount written to a field, so a zero written for the shares would have
    // replaced the cottage's 150,000 here.
    EXPECT_EQ(s81.amounts.at(7), 150'000'00);
    EXPECT_EQ(PersonSlots[0].EmigrantPageCount, 1u);
    TearDown();
  }
}

TEST_F(Reserves, NoEmigrantPropertyNoPage) {
  Give("");
  ASSERT_GE(OpenQueue(), 0);
  EXPECT_EQ(Written([] { outEmigrantProperty(); }), "");
}

}  // namespace
