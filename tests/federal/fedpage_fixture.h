// A single Ontario resident in slot 0 whose results a test sets, with client
// data given as a stream and an open print queue, and the printed pages of
// what a call writes decoded by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace fedpage {

using testsupport::StreamItem;

// One printed page: amounts and texts by field, fields in the order written.
struct Page {
  std::string code;
  uint8_t instance2 = 0;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
  std::vector<uint16_t> fields;

  bool Has(uint16_t field) const { return amounts.count(field) != 0; }
  int64_t At(uint16_t field) const {
    const auto it = amounts.find(field);
    return it == amounts.end() ? 0 : it->second;
  }
  std::string Text(uint16_t field) const {
    const auto it = texts.find(field);
    return it == texts.end() ? "" : it->second;
  }
};

inline std::vector<Page> Pages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      pages.push_back(Page{r.page, r.instance2, {}, {}, {}});
      continue;
    }
    if (pages.empty()) pages.push_back(Page{"(none)", 0, {}, {}, {}});
    Page& page = pages.back();
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) {
      page.amounts[r.field] = r.amount;
      page.fields.push_back(r.field);
    } else if (!r.text.empty() && r.field != 0) {
      page.texts[r.field] = r.text;
      page.fields.push_back(r.field);
    }
  }
  EXPECT_EQ(error, "");
  return pages;
}

inline const Page* Find(const std::vector<Page>& pages, const std::string& code) {
  for (const Page& p : pages)
    if (p.code == code) return &p;
  return nullptr;
}

// A section instance: 9998 with its number, the items, 9999.
inline std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

class FedPageTest : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    SetupLineOV(0, 0);
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    LastPass = 0;
    OutputTest::TearDown();
  }

  // A fresh person with the client data items (overrides, sections).
  void Person(const std::string& items = "") {
    ClearOutputSlots();
    ResetPersonSlot(0);
    if (!ownStream_) FamilyTable[0].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    ownStream_ = true;
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.clientNumber = outputtest::kClient;
    p.IdNumbers[kIdValueProvResidence] = 6;
    MakePersonContexts(&p);
    SelectPerson(0);
    SetupLineOV(0, 1);
    ASSERT_GE(OpenQueue(), 0);
  }

  PersonRecord& P() { return PersonSlots[0]; }
  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }

  template <typename F>
  std::vector<Page> Print(F f) {
    return Pages(Written(f));
  }

  bool ownStream_ = false;
};

}  // namespace fedpage
