/*
 * Builds line override lists from hand-made item streams and checks the amounts that the lookups
 * return, in cents. The fixture's Load puts a stream in family entry 0, points person slot 0 at
 * it, selects that slot and has SetupLineOV build the list. The tests then look up a form and
 * line, whose sum is matched against the key in the stream. SetupLineOV with 1 builds a slot's
 * list and with 0 frees it, and the lists live in shared state, so TearDown frees those of both
 * slots.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class LineOverrides : public ::testing::Test {
 protected:
  void Load(const std::string& stream, uint32_t residence = 6) {
    // A test may call Load twice, so the stream of the earlier call is freed before the entry is
    // cleared and its pointer lost.
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], stream);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[0].IdNumbers[39] = residence;
    PersonSlots[0].sectionCounts[99] = 2;  // the input loading counts the custom schedules
    ReturnJurisdiction = 0;
    SelectPerson(0);
    SetupLineOV(0, 0);
    SetupLineOV(0, 1);
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    SetupLineOV(1, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  // Returns the amount after the lookup, which is still start when no override matches. The person
  // is given as -1 while slot 0 is the selected one.
  int64_t Apply(int32_t form, int32_t line, int64_t start, bool* found = nullptr) {
    int64_t amount = start;
    bool f = GetLineOverride(form, line, &amount, -1);
    if (found) *found = f;
    return amount;
  }
};

}  // namespace

TEST_F(LineOverrides, ReplaceAddAndShareKeys) {
  Load(StreamItem(100, "1") + StreamItem(14208, "1000.00 150") + StreamItem(14208, "25.00 -3236") + StreamItem(14208, "123.45 15040"));
  ASSERT_EQ(LineOverrideCount(0), 3);
  bool found = false;
  EXPECT_EQ(Apply(0, 150, 777, &found), 100000);
  EXPECT_TRUE(found);
  EXPECT_EQ(Apply(0, 1150, 777), 100000) << "lines 150 and 1150 share the key";
  EXPECT_EQ(Apply(3000, 236, 1000), 3500) << "a negative key adds";
  EXPECT_EQ(Apply(115000, 40, 0), 123) << "base + 100000: the amount in hundredths";
  EXPECT_EQ(Apply(0, 151, 42, &found), 42);
  EXPECT_FALSE(found);
  int64_t a = 5;
  EXPECT_TRUE(HasT1LineOverride(150, &a));
  EXPECT_EQ(a, 100000);

  // Applied again to an amount that already holds it, only a replacement
  // counts: an addition is made once.
  int64_t held = 3500;
  // The 3500 already holds the 25.00, so a second addition would make it 6000.
  EXPECT_FALSE(GetReplacingLineOverride(3000, 236, &held));
  EXPECT_EQ(held, 3500);
  EXPECT_TRUE(GetReplacingLineOverride(0, 150, &held));
  EXPECT_EQ(held, 100000);
}

TEST_F(LineOverrides, ABuildAgainStartsFromAnEmptyList) {
  // Each round builds the list again without freeing it first: the second
  // build holds the same entries, not twice as many.
  Load(StreamItem(100, "1") + StreamItem(14208, "1000.00 150") + StreamItem(14208, "25.00 -3236"));
  ASSERT_EQ(LineOverrideCount(0), 2);
  for (int build = 2; build <= 3; ++build) {
    SetupLineOV(0, 1);
    ASSERT_EQ(LineOverrideCount(0), 2) << "build " << build;
    // Entries stand in stream order, and an adding key keeps its minus sign in the list.
    EXPECT_EQ(LineOverrideEntries(0)[0].key, 150);
    EXPECT_EQ(LineOverrideEntries(0)[1].key, -3236);
    EXPECT_EQ(Apply(0, 150, 777), 100000);
  }
}

TEST_F(LineOverrides, QuebecAmountAppliesOnlyToQuebecForms) {
  // A Quebec resident: the 9951 sub-value is the Quebec amount.
  std::string item = StreamItem(14208, "1000.00 20150");
  // The sub-value follows its item directly: code 9951 as two bytes, low byte first (0x26DF), then
  // the text and a closing zero byte.
  item += std::string("\xDF\x26", 2) + "900.00" + std::string(1, '\0');
  std::string second = StreamItem(14208, "50.00 150");
  second += std::string("\xDF\x26", 2) + "40.00" + std::string(1, '\0');
  Load(StreamItem(100, "1") + item + second, 1);
  // Two items with a sub-value each give four entries, the Quebec amount standing right after its
  // item's main amount.
  ASSERT_EQ(LineOverrideCount(0), 4);
  EXPECT_EQ(LineOverrideEntries(0)[1].key, 0);
  // Key 20150 matches 20000 + 150, and for this Quebec resident the 900.00 wins over the 1000.00
  // of the same item.
  EXPECT_EQ(Apply(20000, 150, 0), 90000);
  EXPECT_EQ(Apply(0, 150, 0), 5000) << "outside the Quebec forms the second entry is never used";
}

TEST_F(LineOverrides, CustomSchedulesSendTheirTotals) {
  // The schedule's amounts are summed, 10.00 + 15.50 = 25.50, and the total goes to both targets,
  // 208 and 20214. Codes 9998 and 9999 bracket the section, and Load has set its count to 2 to
  // match the two schedules here.
  std::string sched = StreamItem(9998, "99") + StreamItem(12827, "1") + StreamItem(12817, "10.00") + StreamItem(12817, "15.50") +
                      StreamItem(12828, "208") + StreamItem(12828, "20214") + StreamItem(9999, "");
  std::string skipped = StreamItem(9998, "99") + StreamItem(12827, "3") + StreamItem(12817, "99.00") + StreamItem(12828, "300") + StreamItem(9999, "");
  Load(StreamItem(100, "1") + sched + skipped);
  ASSERT_EQ(LineOverrideCount(0), 2);
  EXPECT_EQ(Apply(0, 208, 1), 2550);
  EXPECT_EQ(Apply(20000, 214, 1), 2550);
  bool found = true;
  Apply(0, 300, 0, &found);
  EXPECT_FALSE(found) << "a schedule of kind 3 sends nothing";
}

TEST_F(LineOverrides, AtMostAThousandEntries) {
  std::string stream = StreamItem(100, "1");
  // The lines repeat after 900 items, so a full list of a thousand also shows that equal keys take
  // an entry each. The 1001st item is dropped.
  for (int i = 0; i < 1001; ++i) stream += StreamItem(14208, "1.00 " + std::to_string(3000 + (i % 900)));
  Load(stream);
  EXPECT_EQ(LineOverrideCount(0), kMaxLineOverrides);
  SetupLineOV(0, 0);
  EXPECT_EQ(LineOverrideCount(0), 0);
  int64_t a = 1;
  EXPECT_FALSE(GetLineOverride(0, 150, &a, 0));
}

TEST_F(LineOverrides, ALookupSeesEachSlotsListOnlyWhileItIsHeld) {
  // The lookups skip the scan while no slot holds a list: every build and
  // free of either slot must keep that in step.
  const std::string stream = StreamItem(100, "1") + StreamItem(14208, "1000.00 150");
  Load(stream);
  // Slot 1 gets the same stream through the copied record, but the list does not travel with it,
  // as the check of slot 1 below shows.
  std::memcpy(&PersonSlots[1], &PersonSlots[0], sizeof(PersonRecord));
  auto found = [](int32_t person) {
    int64_t a = 1;
    return GetLineOverride(0, 150, &a, person) && a == 100000;
  };
  EXPECT_TRUE(found(0));
  EXPECT_FALSE(found(1)) << "slot 1 has no list yet";

  // Slot 1 is selected before its build and slot 0 again afterwards, so the rest runs with slot 0
  // as the current person.
  SelectPerson(1);
  SetupLineOV(1, 1);
  SelectPerson(0);
  SetupLineOV(0, 0);
  EXPECT_FALSE(found(0)) << "a freed list is not seen";
  EXPECT_TRUE(found(1)) << "freeing one slot leaves the other's list";
  int64_t other = 0;
  // With slot 0 selected, the other list is slot 1's, the one list still held at this point.
  EXPECT_TRUE(GetOtherLineOverride(0, 150, &other));
  EXPECT_EQ(other, 100000);

  SetupLineOV(1, 0);
  EXPECT_FALSE(found(1));
  SetupLineOV(0, 1);
  EXPECT_TRUE(found(0)) << "a list built again is seen again";

  // A build that finds no override leaves the slot without a list.
  Load(StreamItem(100, "1"));
  EXPECT_EQ(LineOverrideCount(0), 0);
  EXPECT_FALSE(found(0));
  int64_t held = 7;
  EXPECT_FALSE(GetReplacingLineOverride(0, 150, &held));
  EXPECT_EQ(held, 7);
  // TearDown clears the record of slot 0 alone, and this copy still points at family entry 0.
  std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
}
