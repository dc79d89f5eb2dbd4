#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/person.h"

namespace {

std::string Item(uint16_t code, const std::string& text) {
  std::string s;
  s.push_back(static_cast<char>(code & 0xFF));
  s.push_back(static_cast<char>(code >> 8));
  return s + text + std::string(1, '\0');
}

class LineOverrides : public ::testing::Test {
 protected:
  void Load(const std::string& stream, uint32_t residence = 6) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    FamilyTable[0].stream = static_cast<char*>(std::malloc(stream.size() + 1));
    std::memcpy(FamilyTable[0].stream, stream.data(), stream.size());
    FamilyTable[0].stream[stream.size()] = 0;
    FamilyTable[0].streamSize = static_cast<uint32_t>(stream.size() + 1);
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
  int64_t Apply(int32_t form, int32_t line, int64_t start, bool* found = nullptr) {
    int64_t amount = start;
    bool f = GetLineOverride(form, line, &amount, -1);
    if (found) *found = f;
    return amount;
  }
};

}  // namespace

TEST_F(LineOverrides, ReplaceAddAndShareKeys) {
  Load(Item(100, "1") + Item(14208, "1000.00 150") + Item(14208, "25.00 -3236") + Item(14208, "123.45 15040"));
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
}

TEST_F(LineOverrides, QuebecAmountAppliesOnlyToQuebecForms) {
  // A Quebec resident: the 9951 sub-value is the Quebec amount.
  std::string item = Item(14208, "1000.00 20150");
  item += std::string("\xDF\x26", 2) + "900.00" + std::string(1, '\0');
  std::string second = Item(14208, "50.00 150");
  second += std::string("\xDF\x26", 2) + "40.00" + std::string(1, '\0');
  Load(Item(100, "1") + item + second, 1);
  ASSERT_EQ(LineOverrideCount(0), 4);
  EXPECT_EQ(LineOverrideEntries(0)[1].key, 0);
  EXPECT_EQ(Apply(20000, 150, 0), 90000);
  EXPECT_EQ(Apply(0, 150, 0), 5000) << "outside the Quebec forms the second entry is never used";
}

TEST_F(LineOverrides, CustomSchedulesSendTheirTotals) {
  std::string sched = Item(9998, "99") + Item(12827, "1") + Item(12817, "10.00") + Item(12817, "15.50") +
                      Item(12828, "208") + Item(12828, "20214") + Item(9999, "");
  std::string skipped = Item(9998, "99") + Item(12827, "3") + Item(12817, "99.00") + Item(12828, "300") + Item(9999, "");
  Load(Item(100, "1") + sched + skipped);
  ASSERT_EQ(LineOverrideCount(0), 2);
  EXPECT_EQ(Apply(0, 208, 1), 2550);
  EXPECT_EQ(Apply(20000, 214, 1), 2550);
  bool found = true;
  Apply(0, 300, 0, &found);
  EXPECT_FALSE(found) << "a schedule of kind 3 sends nothing";
}

TEST_F(LineOverrides, AtMostAThousandEntries) {
  std::string stream = Item(100, "1");
  for (int i = 0; i < 1001; ++i) stream += Item(14208, "1.00 " + std::to_string(3000 + (i % 900)));
  Load(stream);
  EXPECT_EQ(LineOverrideCount(0), kMaxLineOverrides);
  SetupLineOV(0, 0);
  EXPECT_EQ(LineOverrideCount(0), 0);
  int64_t a = 1;
  EXPECT_FALSE(GetLineOverride(0, 150, &a, 0));
}
