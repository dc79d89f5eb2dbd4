// The walk over the provincial credit sections of the current person: a
// person without one is answered without a context save, a search and a
// restore, and must be left in the state those would leave.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "clientdata/fieldreader.h"
#include "provincial/provstate.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

// What the reader leaves that a later read may see.
struct ReaderState {
  FieldValue field;
  SectionArea values;
  uint32_t cursor[2];
  int32_t sectionStart[2];
  int32_t groupMark[2];
  int32_t person;
};

ReaderState Capture() {
  ReaderState s;
  std::memcpy(&s.field, &CurrentField, sizeof s.field);
  std::memcpy(&s.values, &SectionValues, sizeof s.values);
  for (int p = 0; p < 2; ++p) {
    s.cursor[p] = PersonSlots[p].pPersDBRec ? PersonSlots[p].pPersDBRec->cursor : 0;
    s.sectionStart[p] = ReaderSectionStart[p];
    s.groupMark[p] = ReaderGroupMark[p];
  }
  s.person = CurrentPerson;
  return s;
}

void ExpectSame(const ReaderState& a, const ReaderState& b, const char* name) {
  EXPECT_EQ(std::memcmp(&a.field, &b.field, sizeof a.field), 0) << name;
  EXPECT_EQ(std::memcmp(&a.values, &b.values, sizeof a.values), 0) << name;
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(a.cursor[p], b.cursor[p]) << name << " slot " << p;
    EXPECT_EQ(a.sectionStart[p], b.sectionStart[p]) << name << " slot " << p;
    EXPECT_EQ(a.groupMark[p], b.groupMark[p]) << name << " slot " << p;
  }
  EXPECT_EQ(a.person, b.person) << name;
}

// The walk as it is made for a person with credit sections: the context
// saved, every instance searched for, the context put back.
std::vector<int32_t> SearchedWalk() {
  std::vector<int32_t> seen;
  const int32_t slot = provstate::Slot();
  const int32_t residence = provstate::Residence(PersonSlots[slot]);
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(slot, provstate::kCreditSection, mode); mode = kSectionNext)
    seen.push_back(provstate::CreditJurisdiction(SectionValues.integers[provstate::kSlotProvCredit], residence));
  if (saved) RestoreSectionCtx(&saved);
  return seen;
}

std::vector<int32_t> Walk() {
  std::vector<int32_t> seen;
  provstate::ForEachCreditSection([&](int32_t j) { seen.push_back(j); });
  return seen;
}

class CreditSectionWalk : public ProvincialTest {
 protected:
  // A reader in the middle of things: an amount section found, an item of
  // it read, for the person in slot.
  void ReadSomething(int32_t slot) {
    SelectPerson(slot);
    ASSERT_TRUE(GetSection(slot, 11, kSectionFirst));
    ASSERT_NE(GetField(slot, 13103, kFieldRestart | kFieldInSection), 0);
  }
};

TEST_F(CreditSectionWalk, PersonWithoutCreditSectionIsLeftAsTheSearchLeavesIt) {
  const std::string tuition = Section(11, StreamItem(13103, "2500.00") + StreamItem(16001, "8 1"));
  const std::string credits = Section(76, StreamItem(14284, "6") + StreamItem(13609, "1000.00 1"));
  struct Case {
    const char* name;
    bool withCredits;  // slot 0 has a credit section
    int32_t slot;      // the person walked
  };
  const Case cases[] = {
      {"applicant without", false, 0},
      {"spouse without, the applicant with", true, 1},
      {"applicant with", true, 0},
  };
  for (const Case& c : cases) {
    Give(0, tuition + (c.withCredits ? credits : std::string()), {{11, 1}, {76, c.withCredits ? 1 : 0}});
    Give(1, tuition, {{11, 1}});
    ReadSomething(c.slot);
    const std::vector<int32_t> expected = SearchedWalk();
    const ReaderState searched = Capture();
    ReadSomething(c.slot);
    EXPECT_EQ(Walk(), expected) << c.name;
    ExpectSame(Capture(), searched, c.name);
  }
  // The credit section is found for the person who has it.
  Give(0, tuition + credits, {{11, 1}, {76, 1}});
  EXPECT_EQ(Walk(), std::vector<int32_t>{6});
}

// The same answer for the other sections the forms look for under a saved
// context (slips, the related party): absent ones only.
TEST_F(CreditSectionWalk, AbsentSectionUnderSavedContextLeavesWhatTheSearchLeaves) {
  const std::string tuition = Section(11, StreamItem(13103, "2500.00"));
  for (int32_t section : {92, 3, 11}) {
    Give(0, tuition, {{11, 1}});
    ReadSomething(0);
    SavedSectionCtx* saved = SaveSectionCtx();
    const bool found = GetSection(0, section, kSectionFirst);
    if (saved) RestoreSectionCtx(&saved);
    const ReaderState searched = Capture();
    ReadSomething(0);
    const ReaderState before = Capture();
    EXPECT_EQ(provstate::AbsentUnderSavedContext(section), !found) << section;
    // A present section is left to the caller's own search: nothing done.
    ExpectSame(Capture(), found ? before : searched, "under a saved context");
  }
}

TEST_F(CreditSectionWalk, PersonWithoutStreamIsNotTouched) {
  Give(0, Section(11, StreamItem(13103, "2500.00")), {{11, 1}});
  ReadSomething(0);
  SelectPerson(1);
  PersonSlots[1].pPersDBRec = nullptr;
  const ReaderState before = Capture();
  EXPECT_TRUE(SearchedWalk().empty());
  ExpectSame(Capture(), before, "searched");
  EXPECT_TRUE(Walk().empty());
  ExpectSame(Capture(), before, "walked");
}

}  // namespace
