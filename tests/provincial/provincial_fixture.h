// The setting of the provincial form tests: the output fixture (a store, a
// person in slot 0 with a print queue on demand), client data given per
// slot, and a reader of the fields a writer put on each page.
#pragma once

#include <map>
#include <string>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace provtest {

using testsupport::StreamItem;

inline std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

// An additive (negative key) or replacing user override of a form line.
inline std::string Override(const std::string& amount, int32_t key) {
  return StreamItem(14208, amount + " " + std::to_string(key));
}

struct PageFields {
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, int32_t> numbers;
  std::map<uint16_t, std::string> texts;
};

// The fields written on each page (by page code; "" before any page).
inline std::map<std::string, PageFields> Pages(const std::string& bytes) {
  std::string error;
  std::map<std::string, PageFields> pages;
  std::string current;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      current = r.page;
      pages[current];
    }
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages[current].amounts[r.field] = r.amount;
    if (r.tag == kTagSmallNumber) pages[current].numbers[r.field] = r.number;
    if (r.tag == kTagText) pages[current].texts[r.field] = r.text;
  }
  return pages;
}

class ProvincialTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    for (int p = 0; p < 2; ++p) {
      PersonSlots[p].IdNumbers[kIdValueProvResidence] = 6;
      PersonSlots[p].age = 40;
      PersonSlots[p].personType = p == 0 ? kPersonApplicant : kPersonSpouse;
    }
    HasFamilyMembers = 0;
    FamilyRoundValues[kFamilyRoundFlags] = 0;
    savedBlocks_ = MemberBlocks;
    savedCount_ = MemberCount;
    MemberBlocks = nullptr;
    MemberCount = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    SetupLineOV(1, 0);
    MemberBlocks = savedBlocks_;
    MemberCount = savedCount_;
    HasFamilyMembers = 0;
    FamilyRoundValues[kFamilyRoundFlags] = 0;
    OutputTest::TearDown();
  }
  // Gives slot the items as its client data (with its overrides), counts
  // its instances of sections, and leaves it selected.
  void Give(int32_t slot, const std::string& items, std::initializer_list<std::pair<int, int>> sections = {}) {
    data_[slot] = StreamItem(100, "1") + items + std::string(1, '\0');
    FamilyTable[slot].stream = data_[slot].data();
    FamilyTable[slot].streamSize = static_cast<uint32_t>(data_[slot].size());
    PersonSlots[slot].pPersDBRec = &FamilyTable[slot];
    for (const auto& s : sections) PersonSlots[slot].sectionCounts[s.first] = static_cast<uint8_t>(s.second);
    SelectPerson(slot);
    SetupLineOV(slot, 1);
  }
  template <typename F>
  std::map<std::string, PageFields> PagesOf(F f) {
    if (CurrentRecord().printQueueSlot < 0) OpenQueue();
    return Pages(Written(f));
  }

  std::string data_[2];
  MemberBlock* savedBlocks_ = nullptr;
  int32_t savedCount_ = 0;
};

}  // namespace provtest
