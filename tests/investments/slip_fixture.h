// The set-up shared by the tests of the slip walk: section-92 records built
// from their items, and a fixture that loads them for a person and spouse.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/incomeslips.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/stream_builder.h"

namespace slipwalk {

using testsupport::StreamItem;

// One section-92 record of slip kind from its items.
inline std::string Slip(int kind, const std::string& items) {
  return StreamItem(9998, "92") + StreamItem(kSlipKindField, std::to_string(kind)) + items + StreamItem(9999, "");
}
inline std::string Amount(uint16_t code, const std::string& text) { return StreamItem(code, text); }
// An amount with its Quebec amount (the sub-value of a Quebec resident).
inline std::string Amounts(uint16_t code, const std::string& federal, const std::string& quebec) {
  return StreamItem(code, federal) + StreamItem(9951, quebec);
}
inline std::string Share(const std::string& percent, bool spouseHoldsRest) {
  return StreamItem(kSlipOwnShare, percent) + (spouseHoldsRest ? StreamItem(kSlipSpouseShare, "1") : "");
}

struct Person {
  int32_t age = 40;
  uint32_t residence = 6;  // Ontario
  double usRate = 1.0;
};

class SlipWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    Clear();
  }
  void TearDown() override {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    Clear();
  }
  static void Clear() {
    for (int32_t slot = 0; slot < 2; ++slot) {
      ResetPersonSlot(slot);  // frees the files a slot owns (its line sources)
      PersonRecord& p = PersonSlots[slot];
      std::memset(&p, 0, sizeof(PersonRecord));
      for (auto& t : p.IdTexts) t = "";
    }
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  // Gives slot 0 the stream (its section-92 and section-11 records), sets
  // up both persons and loads the first slip.
  void Load(const std::string& records, Person self = {}, Person spouse = {}, bool couple = false) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + records);
    const Person* persons[2] = {&self, &spouse};
    for (int slot = 0; slot < 2; ++slot) {
      PersonRecord& p = PersonSlots[slot];
      p.age = persons[slot]->age;
      p.IdNumbers[kIdValueProvResidence] = persons[slot]->residence;
      p.UsConversionFactor = persons[slot]->usRate;
      p.results[kResSlipOasPension] = kEmptyAmount;
    }
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    for (size_t at = 0; (at = records.find(StreamItem(9998, "92"), at)) != std::string::npos; ++at) {
      p.sectionCounts[92]++;
    }
    for (size_t at = 0; (at = records.find(StreamItem(9998, "11"), at)) != std::string::npos; ++at) {
      p.sectionCounts[11]++;
    }
    CoupleFlag = couple ? 1 : 0;
    SelectPerson(0);
    ASSERT_TRUE(GetSection(0, kIncomeSlipSection, kSectionFirst));
  }
  static int64_t R(int slot, int entry) { return PersonSlots[slot].results[entry]; }
};

}  // namespace slipwalk
