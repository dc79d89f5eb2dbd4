// The per-person code lists: summaries and places as codes are recorded,
// the code the user enters as an override of a list's TP-1 line, and the
// codes in words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/codelists.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Override items pair an amount with a line key. A minus before the line adds the amount instead
// of replacing, and the TP-1 keys used here are the line number plus 20000, so 20249 and 249 are
// different lines.
constexpr uint16_t kOverride = 14208;

// The lists live in the global PersonSlots, so both slots are cleared around each test. TearDown
// releases person data for slot 0 only; a test that gives data to slot 1 must release it itself.
class CodeLists : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
  }
  // Widens the byte codes to int so they compare with the expected vectors and print as numbers.
  // Unused places come back as 0, so an expectation must spell out all five.
  static std::vector<int> Places(int32_t person, int32_t list) {
    std::vector<int> places;
    for (uint8_t c : PersonSlots[person].codeLists[list].codes) places.push_back(c);
    return places;
  }
};

struct AddCase {
  const char* name;
  int32_t list;
  std::vector<int32_t> codes;
  int summary;
  std::vector<int> places;
};

// One distinct code is its own summary; a second distinct code switches the summary to a value
// fixed per list, except on list 4. On list 3, code 1 gives 1, the repeated 1 changes nothing, and
// 13 turns it into 77.
TEST_F(CodeLists, SummaryAndPlacesAsCodesAreRecorded) {
  const AddCase cases[] = {
      {"a repeated code counts once", 3, {1, 1, 13}, 77, {1, 13, 0, 0, 0}},
      {"list 4 keeps its first code", 4, {5, 7}, 5, {5, 7, 0, 0, 0}},
      {"a sixth code is not kept", 0, {1, 2, 3, 4, 5, 6}, 22, {1, 2, 3, 4, 5}},
      {"one code is its own summary", 5, {3}, 3, {3, 0, 0, 0, 0}},
      {"a code seen before is not placed twice", 6, {13, 1, 13}, 88, {13, 1, 0, 0, 0}},
      {"list 1 and list 2 multiple values", 1, {2, 4}, 9, {2, 4, 0, 0, 0}},
      {"list 2", 2, {2, 4}, 66, {2, 4, 0, 0, 0}},
      // Codes outside 1 to 99 are ignored (300 is not its low byte 44).
      {"codes outside 1 to 99", 3, {0, 100, 255, 300, -1, 44}, 44, {44, 0, 0, 0, 0}},
  };
  for (const AddCase& c : cases) {
    // Codes accumulate in the slot, so without this reset a case would inherit the previous one's
    // places and summary.
    ResetPersonSlot(0);
    for (int32_t code : c.codes) AddCode(0, c.list, code);
    EXPECT_EQ(GetCodeSummary(0, c.list), c.summary) << c.name;
    EXPECT_EQ(Places(0, c.list), c.places) << c.name;
    for (int32_t other = 0; other < kCodeLists; ++other) {
      if (other == c.list) continue;
      EXPECT_EQ(GetCodeSummary(0, other), 0) << c.name << " list " << other;
    }
    EXPECT_EQ(GetCodeSummary(1, c.list), 0) << c.name << ": the other slot";
  }
}

TEST_F(CodeLists, ListsAndPersonsOutsideTheirRangesChangeNothing) {
  AddCode(1, 3, 13);
  // Taken after slot 1 holds code 13, so the comparison covers a filled list as well as an empty
  // one. Comparing whole records also catches a bad index that writes into a neighbouring field.
  const PersonRecord before[2] = {PersonSlots[0], PersonSlots[1]};
  for (int32_t list : {-1, 7, 100}) AddCode(0, list, 5);
  for (int32_t person : {-1, 2}) AddCode(person, 3, 5);
  EXPECT_EQ(std::memcmp(&PersonSlots[0], &before[0], sizeof(PersonRecord)), 0);
  EXPECT_EQ(std::memcmp(&PersonSlots[1], &before[1], sizeof(PersonRecord)), 0);
  EXPECT_EQ(GetCodeSummary(1, 3), 13);
  EXPECT_EQ(GetCodeSummary(1, 7), 0);
  EXPECT_EQ(GetCodeSummary(1, -1), 0);
  EXPECT_EQ(GetCodeSummary(2, 3), 0);
}

struct FillCase {
  const char* name;
  std::string override;  // the Override item: amount and line key
  int32_t list;
  int summary;
  std::vector<int> places;
};

// The list starts with codes 1 and 13 (summary 77 on list 3, 22 on list 0).
TEST_F(CodeLists, AnOverrideOfTheLineReplacesTheList) {
  const FillCase cases[] = {
      // 12.00 is 1,200 cents, read as the whole number 12.
      {"TP-1 line 249 of 12.00", "12.00 20249", 3, 12, {12, 0, 0, 0, 0}},
      {"an added override from nothing", "12.00 -20249", 3, 12, {12, 0, 0, 0, 0}},
      {"TP-1 line 206 for list 0", "5.00 20206", 0, 5, {5, 0, 0, 0, 0}},
      // 300 as a byte would be 44: the list stays as it was.
      {"an override of 300", "300.00 20249", 3, 77, {1, 13, 0, 0, 0}},
      {"an override of 0", "0.00 20249", 3, 77, {1, 13, 0, 0, 0}},
      {"a negative override", "-5.00 20249", 3, 77, {1, 13, 0, 0, 0}},
      {"the federal line 249", "12.00 249", 3, 77, {1, 13, 0, 0, 0}},
      {"another TP-1 line", "12.00 20249", 0, 22, {1, 13, 0, 0, 0}},
  };
  // The codes are recorded before the fill, so each case shows either replacement or an untouched
  // list. In the first, 77 with 1 and 13 becomes 12 with a single place, the old 13 being cleared
  // too.
  for (const FillCase& c : cases) {
    ResetPersonSlot(0);
    testsupport::GivePersonData(0, StreamItem(kOverride, c.override));
    AddCode(0, c.list, 1);
    AddCode(0, c.list, 13);
    FillCodesFromLines(c.list);
    EXPECT_EQ(GetCodeSummary(0, c.list), c.summary) << c.name;
    EXPECT_EQ(Places(0, c.list), c.places) << c.name;
  }
  // No expectation follows; these calls only have to return.
  FillCodesFromLines(7);  // outside 0..6: nothing
  FillCodesFromLines(-1);
}

// SetUp selects slot 0 and SelectPerson is not called here, so the test relies on GivePersonData
// leaving slot 1 current.
TEST_F(CodeLists, TheOverrideFillsTheCurrentPersonsList) {
  testsupport::GivePersonData(1, StreamItem(kOverride, "12.00 20249"));
  AddCode(0, 3, 1);
  FillCodesFromLines(3);
  EXPECT_EQ(GetCodeSummary(1, 3), 12);
  EXPECT_EQ(GetCodeSummary(0, 3), 1);
  testsupport::ReleasePersonData(1);
}

struct FmtCase {
  const char* name;
  CodeList list;
  size_t size;
  const char* text;
};

// "Codes 01, 13" takes 12 characters plus the NUL, so size 13 holds it and a third code needs 17.
// When fewer than two codes can be written the text is empty, not "Codes 01".
TEST_F(CodeLists, CodesInWordsWithinTheBuffer) {
  const FmtCase cases[] = {
      {"the third code finds no room", {77, {1, 13, 22}}, 16, "Codes 01, 13"},
      {"only the first code fits", {77, {1, 13, 22}}, 12, ""},
      {"room for all", {77, {1, 13, 22}}, 64, "Codes 01, 13, 22"},
      {"two codes and the NUL exactly", {77, {1, 13}}, 13, "Codes 01, 13"},
      {"five codes", {77, {1, 2, 3, 4, 99}}, 64, "Codes 01, 02, 03, 04, 99"},
      {"one code goes into the code box", {7, {7}}, 64, ""},
      {"no code", {0, {}}, 64, ""},
      {"codes outside 1 to 99 are skipped", {77, {1, 0, 150, 13}}, 64, "Codes 01, 13"},
      {"too small for the first code", {77, {1, 13}}, 8, ""},
  };
  for (const FmtCase& c : cases) {
    // Assigned directly, bypassing AddCode, so that a list can hold values such as 150 that
    // AddCode would refuse. A 0 between codes is skipped and does not end the list.
    PersonSlots[0].codeLists[2] = c.list;
    char buffer[80];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(FmtCodes(2, buffer, c.size), buffer) << c.name;
    EXPECT_STREQ(buffer, c.text) << c.name;
    // The buffer is larger than any size passed, so bytes past the stated size must still hold the
    // fill character.
    for (size_t i = c.size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'x') << c.name << ": byte " << i;
  }
}

// Size 0 leaves no room even for a NUL, so the buffer stays as it was, and a null buffer is handed
// back. An unknown list with room still yields a terminated empty string.
TEST_F(CodeLists, FmtCodesWithoutRoomWritesNothing) {
  PersonSlots[0].codeLists[3] = CodeList{77, {1, 13}};
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(FmtCodes(3, buffer, 0), buffer);
  EXPECT_EQ(std::string(buffer, 4), "xxxx");
  EXPECT_EQ(FmtCodes(3, nullptr, 16), nullptr);
  EXPECT_STREQ(FmtCodes(7, buffer, sizeof buffer), "");
}

// FmtCodes takes no person argument: the same call gives an empty text for slot 0 and the codes
// once slot 1 is selected.
TEST_F(CodeLists, FmtCodesReadsTheCurrentPerson) {
  PersonSlots[1].codeLists[5] = CodeList{99, {8, 9}};
  char buffer[32];
  EXPECT_STREQ(FmtCodes(5, buffer, sizeof buffer), "");
  SelectPerson(1);
  EXPECT_STREQ(FmtCodes(5, buffer, sizeof buffer), "Codes 08, 09");
}

}  // namespace
