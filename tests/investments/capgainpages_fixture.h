// The setting of the capital gains page tests: an applicant (and a spouse
// when asked) with client data and an open print queue, and what a page
// routine writes read back as decoder lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "investments/capgainpages.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/federal/fedpage_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace capgainpagestest {

using testsupport::StreamItem;

inline std::string Section(int section, const std::string& items) { return fedpage::Section(section, items); }

class CapGainPagesTest : public fedpage::FedPageTest {
 protected:
  void TearDown() override {
    if (spouseStream_) std::free(FamilyTable[1].stream);
    spouseStream_ = false;
    FamilyTable[1].stream = nullptr;
    FedPageTest::TearDown();
  }

  // The applicant with the client data items (section counts set, so that
  // the section reader looks at every section the tests use).
  void Give(const std::string& items) {
    Person(items);
    for (int s : {25, 92}) P().sectionCounts[s] = 1;
    for (double& rate : P().capitalGainsInclusion) rate = 0.5;
    P().UsConversionFactor = 1.0;
  }

  // A spouse in slot 1 whose client data holds items; the applicant stays
  // selected.
  void GiveSpouse(const std::string& items) {
    FamilyTable[1].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + items);
    spouseStream_ = true;
    PersonSlots[1].pPersDBRec = &FamilyTable[1];
    PersonSlots[1].sectionCounts[92] = 1;
    CoupleFlag = 1;
    SelectPerson(0);
  }

  // The decoder lines of what f writes.
  template <typename F>
  std::vector<std::string> Lines(F f) {
    std::string error;
    std::vector<std::string> lines;
    for (const auto& r : testsupport::DecodeRecords(Written(f), &error)) lines.push_back(r.line);
    EXPECT_EQ(error, "");
    return lines;
  }

  bool spouseStream_ = false;
};

// The lines that start with prefix.
inline std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace capgainpagestest
