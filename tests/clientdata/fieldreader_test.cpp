#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

// A member with identification fields, two instances of section 35 (the
// first with a partner group and a noted item), and the address section 73.
std::string MemberStream() {
  StreamBuilder b;
  b.Item(100, "1")
      .Item(102, "Smith")
      .Item(103, "Mary Ann")
      .Item(703, "6")
      .Item(107, "123-456-789")
      .Item(13092, "100.00").Sub(9951, "80.00")
      .Item(12818, "2")
      .Item(12818, "3")
      .Item(14394, "2.5")
      .Item(14208, "1000.00 3\xF1  Line 150")
      .Item(9998, "35")
      .Item(12002, "3\xF1  Farming")
      .Item(13635, "FARM-1")
      .Item(12004, "1500.00").Sub(9951, "1200.00")
      .Item(12004, "250.00")
      .Item(12302, "40 Jones")
      .Item(12302, "60 Brown")
      .Item(9988, "105")
      .Item(13960, "Paul")
      .Item(11031, "6")
      .Item(9989, "")
      .Item(13705, "Contact").Sub(9942, "call after 5")
      .Item(9999, "")
      .Item(9998, "35")
      .Item(12002, "7")
      .Item(12004, "99.99").Sub(9956, "88.88")
      .Item(9999, "")
      .Item(9998, "73")
      .Item(1016, "123 Main St")
      .Item(9999, "");
  return b.Bytes();
}

std::string Text(const char* p, uint32_t n) { return std::string(p, n); }

// Person slots 0 and 1 bound to family entries over heap copies of their
// streams (length + 1 bytes, NUL-terminated, as the family load keeps them).
class FieldReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(PersonSlots, 0, sizeof PersonSlots);
    for (auto& t : PersonSlots[0].IdTexts) t = "";
    for (auto& t : PersonSlots[1].IdTexts) t = "";
    SelectPerson(0);
    ReturnJurisdiction = 0;
    ClearSectionValues();
  }
  void TearDown() override {
    for (int p = 0; p < 2; ++p) {
      PersonSlots[p].pPersDBRec = nullptr;
      std::free(rec_[p].stream);
      rec_[p] = PersDBRec{};
    }
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }

  // Binds stream to slot person, with the given province of residence and
  // section counts taken from the stream's 9998 items.
  void Load(const std::string& stream, int person = 0, uint32_t residence = 6) {
    std::free(rec_[person].stream);
    rec_[person] = PersDBRec{};
    rec_[person].stream = static_cast<char*>(std::malloc(stream.size() + 1));
    std::memcpy(rec_[person].stream, stream.data(), stream.size());
    rec_[person].stream[stream.size()] = '\0';
    rec_[person].streamSize = static_cast<uint32_t>(stream.size() + 1);
    PersonRecord& r = PersonSlots[person];
    r.pPersDBRec = &rec_[person];
    r.IdNumbers[39] = residence;
    std::memset(r.sectionCounts, 0, sizeof r.sectionCounts);
    uint32_t pos = 0;
    uint16_t code = 0;
    while (pos + 2 <= stream.size()) {
      ReadStreamItem(person, pos, code);
      if (code == kItemSectionStart) {
        DecodeFieldItem(CurrentField);
        if (CurrentField.integer >= 0 && CurrentField.integer < kSectionNumbers) r.sectionCounts[CurrentField.integer]++;
      }
    }
    ReaderSectionStart[person] = 0;
    ReaderGroupMark[person] = -1;
  }

  uint32_t& Cursor(int person = 0) { return rec_[person].cursor; }

  PersDBRec rec_[2] = {};
};

TEST_F(FieldReaderTest, StoringEveryItemFillsTheIdentificationAreas) {
  // The input loading stores every item of the stream with section mode 0.
  const std::string s = MemberStream();
  Load(s);
  uint32_t pos = 0;
  uint16_t code = 0;
  while (pos + 2 <= s.size()) {
    ReadStreamItem(0, pos, code);
    DecodeFieldItem(CurrentField);
    StoreSectionItem(0, 0, code);
  }
  const PersonRecord& r = PersonSlots[0];
  EXPECT_STREQ(r.IdTexts[31], "Smith");
  // Texts run to the end of their item: the whole first name, not its first word.
  EXPECT_STREQ(r.IdTexts[30], "Mary Ann");
  EXPECT_EQ(r.idTextLengths[30], 8u);
  EXPECT_STREQ(r.IdTexts[45], "123-456-789");
  EXPECT_STREQ(r.IdTexts[48], "123 Main St");  // Street: kept outside sections
  EXPECT_EQ(r.IdNumbers[39], 6u);              // a choice replaces
  EXPECT_EQ(r.IdNumbers[24], 5u);              // other numbers add up: 2 + 3
  EXPECT_EQ(r.idNumberCounts[24], 2);
  EXPECT_EQ(InputAmounts(r)[85], 10000);  // Tips; the Ontario resident's second amount is the amount
  EXPECT_EQ(InputAmounts(r)[86], 10000);
  EXPECT_EQ(r.inputCounts[85], 1);
  EXPECT_DOUBLE_EQ(r.idNumber, 2.5);
  // Section variables go to the section area in mode 0 too: the last
  // Business value read.
  EXPECT_EQ(SectionValues.integers[2], 7);
}

TEST_F(FieldReaderTest, SectionModeOneKeepsPersonAreasUntouched) {
  Load(MemberStream());
  ASSERT_TRUE(GetSection(0, 73, kSectionFirst));
  EXPECT_STREQ(PersonSlots[0].IdTexts[48], "");
  ASSERT_EQ(GetField(0, 102, kFieldRestart), 1);
  StoreSectionItem(0, 1, 102);
  EXPECT_STREQ(PersonSlots[0].IdTexts[31], "");
}

TEST_F(FieldReaderTest, GetFieldModesAndOccurrences) {
  Load(MemberStream());
  ASSERT_EQ(GetField(0, 102, kFieldRestart), 1);
  EXPECT_EQ(Text(CurrentField.value, CurrentField.valueLength), "Smith");
  EXPECT_STREQ(CurrentField.text, "Smith");
  EXPECT_EQ(CurrentField.occurrence, 1u);

  ASSERT_EQ(GetField(0, 12818, kFieldRestart), 1);
  EXPECT_EQ(CurrentField.integer, 2);
  EXPECT_EQ(CurrentField.occurrence, 1u);
  ASSERT_EQ(GetField(0, 12818, kFieldNext), 1);
  EXPECT_EQ(CurrentField.integer, 3);
  EXPECT_EQ(CurrentField.occurrence, 2u);
  EXPECT_EQ(GetField(0, 12818, kFieldNext), 0);
  EXPECT_EQ(CurrentField.valueLength, 0u);
  EXPECT_STREQ(CurrentField.value, "");
  EXPECT_EQ(CurrentField.integer, 0);

  // Code 0 gives the code of the next item.
  EXPECT_EQ(GetField(0, 0, kFieldRestart), 100);
  EXPECT_EQ(GetField(0, 0, kFieldNext), 102);
  // A code that is not there.
  EXPECT_EQ(GetField(0, 12005, kFieldRestart), 0);
  EXPECT_EQ(Cursor(), MemberStream().size());
}

TEST_F(FieldReaderTest, SectionInstancesSumsAndCounts) {
  Load(MemberStream());
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  EXPECT_EQ(SectionValues.integers[2], 3);          // Business choice
  EXPECT_STREQ(SectionValues.texts[0], "FARM-1");   // Business-Id
  EXPECT_EQ(SectionValues.amounts[28], 175000);     // two Income.bus items summed
  EXPECT_EQ(SectionValues.amountCounts[28], 2);
  EXPECT_EQ(SectionValues.amounts[29], 175000);     // Quebec values: none for an Ontario resident
  EXPECT_DOUBLE_EQ(SectionValues.numbers[0], 0.60);  // Bus-Partner %: the last value
  EXPECT_EQ(SectionValues.numberCounts[0], 2);

  // Inside the instance: both Income.bus items in turn, then the 9999 stops.
  ASSERT_EQ(GetField(0, 12004, kFieldRestart | kFieldInSection), 1);
  EXPECT_EQ(CurrentField.amount, 150000);
  ASSERT_EQ(GetField(0, 12004, kFieldNext | kFieldInSection), 1);
  EXPECT_EQ(CurrentField.amount, 25000);
  EXPECT_EQ(CurrentField.occurrence, 2u);
  EXPECT_EQ(GetField(0, 12004, kFieldNext | kFieldInSection), 0);

  ASSERT_TRUE(GetSection(0, 35, kSectionNext));
  EXPECT_EQ(SectionValues.integers[2], 7);
  EXPECT_EQ(SectionValues.amounts[28], 9999);
  EXPECT_EQ(SectionValues.amountCounts[28], 1);
  EXPECT_STREQ(SectionValues.texts[0], "");

  // The current instance again, then past the last one.
  ASSERT_TRUE(GetSection(0, 35, kSectionCurrent));
  EXPECT_EQ(SectionValues.integers[2], 7);
  EXPECT_FALSE(GetSection(0, 35, kSectionNext));
  EXPECT_EQ(SectionValues.amountCounts[28], 0);
  EXPECT_EQ(SectionValues.integerCounts[2], 0);
  EXPECT_STREQ(SectionValues.texts[0], "");

  // Bit 0x10 changes nothing: 0x11 is the first instance.
  ASSERT_TRUE(GetSection(0, 35, 0x11));
  EXPECT_EQ(SectionValues.integers[2], 3);
}

TEST_F(FieldReaderTest, AClearAfterEveryWayOfFillingTheAmountsLeavesTheAreaCleared) {
  // A clear skips the amounts while they are known 0: after each way the
  // amounts get filled (a search that stores, its outcome taken again, a
  // restore, a store of the input loading), a search of an absent section
  // leaves the area byte for byte as a full clear does.
  Load(MemberStream());
  cClientDoc doc(rec_[0].stream, rec_[0].streamSize - 1);
  rec_[0].document = &doc;
  SectionArea cleared;
  ClearSectionArea(cleared);
  auto expectCleared = [&](const char* after) {
    EXPECT_FALSE(GetSection(0, 36, kSectionFirst)) << after;
    EXPECT_EQ(std::memcmp(&SectionValues, &cleared, sizeof cleared), 0) << after;
  };
  expectCleared("nothing");
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  ASSERT_EQ(SectionValues.amounts[28], 175000);
  expectCleared("a search that stores");
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  ASSERT_EQ(SectionValues.amounts[28], 175000);
  expectCleared("the kept outcome");

  ASSERT_TRUE(GetSection(0, 35, kSectionNext));
  SavedSectionCtx* saved = SaveSectionCtx();
  ASSERT_NE(saved, nullptr);
  expectCleared("the save");
  RestoreSectionCtx(&saved);
  ASSERT_EQ(SectionValues.amounts[28], 9999);
  expectCleared("a restore");

  // A context saved with its amounts 0 (and other values set) comes back
  // byte for byte over filled amounts, and over amounts known 0.
  SectionValues.integers[3] = 5;
  SectionValues.integerCounts[3] = 1;
  SectionValues.texts[1] = "kept";
  SectionValues.numbers[5] = 2.5;
  const SectionArea before = SectionValues;
  for (bool filled : {true, false}) {
    saved = SaveSectionCtx();
    ASSERT_NE(saved, nullptr);
    if (filled) {
      ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
    } else {
      ClearSectionValues();
    }
    RestoreSectionCtx(&saved);
    EXPECT_EQ(std::memcmp(&SectionValues, &before, sizeof before), 0) << filled;
  }
  expectCleared("a restore of amounts 0");

  // The input loading stores section variables met outside a search.
  ASSERT_EQ(GetField(0, 12004, kFieldRestart), 1);
  StoreSectionItem(0, 0, 12004);
  ASSERT_EQ(SectionValues.amounts[28], 150000);
  expectCleared("a store of the loading");

  // A clear is left out while the area is known clear: a value changed from
  // outside the reader after a clear must make the next one clear again.
  expectCleared("a clear");
  SectionArea& values = *SectionValuesToChange();
  values.integers[3] = 4;
  values.integerCounts[3] = 1;
  expectCleared("a change from outside");
  rec_[0].document = nullptr;
}

TEST_F(FieldReaderTest, SectionValuesComeOutAlikeWhateverAmountsTheAreaHeldBefore) {
  // The clears and copies of the area write the amount slots up to the
  // highest one filled: instances that fill a high slot (12294, slot 51)
  // and a low one (12474, slot 0) taken in turn, by searches, kept
  // outcomes, saves and restores, leave the area byte for byte as the same
  // steps do over an area fully cleared before each of them.
  const std::string stream = StreamBuilder()
                                 .Item(9998, "35").Item(12294, "5.00").Item(9999, "")
                                 .Item(9998, "35").Item(12474, "7.00").Item(9999, "")
                                 .Item(9998, "35").Item(9999, "")
                                 .Bytes();
  enum Op { kFirst, kNext, kAbsent, kSave, kRestore };
  const Op ops[] = {kFirst, kNext, kFirst, kSave, kNext, kRestore, kNext, kSave, kFirst, kRestore,
                    kAbsent, kFirst, kNext, kNext, kSave, kFirst, kRestore, kNext, kFirst, kAbsent};
  auto run = [&](bool clearFirst) {
    std::vector<SectionArea> out;
    ReaderSectionStart[0] = 0;
    Cursor() = 0;
    std::vector<SavedSectionCtx*> saved;
    for (Op op : ops) {
      if (clearFirst && op != kSave) ClearSectionArea(SectionValues);
      switch (op) {
        case kFirst: GetSection(0, 35, kSectionFirst); break;
        case kNext: GetSection(0, 35, kSectionNext); break;
        case kAbsent: GetSection(0, 36, kSectionFirst); break;
        case kSave: saved.push_back(SaveSectionCtx()); break;
        case kRestore: RestoreSectionCtx(&saved.back()); saved.pop_back(); break;
      }
      out.push_back(SectionValues);
    }
    return out;
  };
  for (bool withDocument : {false, true}) {
    Load(stream);
    cClientDoc doc(rec_[0].stream, rec_[0].streamSize - 1);
    if (withDocument) rec_[0].document = &doc;
    const std::vector<SectionArea> plain = run(true);
    const std::vector<SectionArea> tracked = run(false);
    rec_[0].document = nullptr;
    ASSERT_EQ(plain.size(), tracked.size());
    for (size_t i = 0; i < plain.size(); ++i)
      EXPECT_EQ(std::memcmp(&plain[i], &tracked[i], sizeof plain[i]), 0) << withDocument << " step " << i;
    EXPECT_EQ(plain[0].amounts[51], 500);
    EXPECT_EQ(plain[1].amounts[0], 700);
  }
}

TEST_F(FieldReaderTest, ASectionSearchMadeAgainLeavesWhatItLeftTheFirstTime) {
  // The same searches over the stream alone, then twice over a document of
  // it (which keeps each search's outcome and gives it back when the search
  // is made again): every outcome alike, byte for byte, for an Ontario and
  // for a Quebec reading.
  struct Step {
    int32_t section;
    int32_t mode;
  };
  const Step steps[] = {{35, kSectionFirst}, {35, kSectionNext},  {35, kSectionCurrent}, {35, kSectionNext},
                        {73, kSectionFirst}, {35, kSectionFirst}, {35, kSectionCurrent}, {73, kSectionNext}};
  struct Outcome {
    bool found;
    uint32_t cursor;
    int32_t sectionStart;
    SectionArea values;
    FieldValue item;
  };
  auto run = [&] {
    std::vector<Outcome> out;
    ReaderSectionStart[0] = 0;
    Cursor() = 0;
    for (const Step& step : steps) {
      const bool found = GetSection(0, step.section, step.mode);
      out.push_back({found, Cursor(), ReaderSectionStart[0], SectionValues, CurrentField});
    }
    return out;
  };
  for (uint32_t jurisdiction : {0u, 1u}) {
    Load(MemberStream(), 0, jurisdiction == 1 ? 11 : 6);
    ReturnJurisdiction = jurisdiction;
    const std::vector<Outcome> plain = run();
    cClientDoc doc(rec_[0].stream, rec_[0].streamSize - 1);
    rec_[0].document = &doc;
    const std::vector<Outcome> first = run();
    const std::vector<Outcome> again = run();
    rec_[0].document = nullptr;
    for (size_t i = 0; i < std::size(steps); ++i) {
      for (const std::vector<Outcome>* kept : {&first, &again}) {
        const Outcome& a = plain[i];
        const Outcome& b = (*kept)[i];
        EXPECT_EQ(a.found, b.found) << jurisdiction << " step " << i;
        EXPECT_EQ(a.cursor, b.cursor) << jurisdiction << " step " << i;
        EXPECT_EQ(a.sectionStart, b.sectionStart) << jurisdiction << " step " << i;
        EXPECT_EQ(std::memcmp(&a.values, &b.values, sizeof a.values), 0) << jurisdiction << " step " << i;
        EXPECT_EQ(std::memcmp(&a.item, &b.item, sizeof a.item), 0) << jurisdiction << " step " << i;
      }
    }
    EXPECT_TRUE(plain[0].found && plain[4].found);  // the searches do find something
  }
}

TEST_F(FieldReaderTest, CountsStopAt255) {
  // A byte count that wrapped to 0 would make the summed field look absent.
  StreamBuilder b;
  b.Item(9998, "35");
  for (int i = 0; i < 300; ++i) b.Item(12004, "1.00");
  b.Item(9999, "");
  Load(b.Bytes());
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  EXPECT_EQ(SectionValues.amounts[28], 30000);
  EXPECT_EQ(SectionValues.amountCounts[28], 255);
}

TEST_F(FieldReaderTest, SectionsThatCannotBeFound) {
  Load(MemberStream());
  PersonSlots[0].sectionCounts[35] = 0;  // the input loading counted none
  EXPECT_FALSE(GetSection(0, 35, kSectionFirst));
  EXPECT_EQ(SectionValues.amountCounts[28], 0);
  for (int section : {-1, 201, 9999, INT32_MIN}) EXPECT_FALSE(GetSection(0, section, kSectionFirst)) << section;
  EXPECT_FALSE(GetSection(0, 12, kSectionFirst));
  EXPECT_FALSE(GetSection(2, 73, kSectionFirst));   // no such slot
  EXPECT_FALSE(GetSection(1, 73, kSectionFirst));   // slot without an entry
  EXPECT_EQ(GetField(1, 102, kFieldRestart), 0);
  EXPECT_FALSE(MarkGroup(1));
}

TEST_F(FieldReaderTest, ASearchThatFindsNothingLeavesTheItemClearedWhateverChangedItSince) {
  // The reader leaves out the clear of an item it knows to be clear: each
  // way of changing the item after a clear must make the next failed search
  // clear it again.
  Load(MemberStream());
  FieldValue cleared;
  ClearFieldValue(cleared);
  auto isCleared = [&] { return std::memcmp(&CurrentField, &cleared, sizeof cleared) == 0; };

  const struct {
    const char* name;
    void (*change)();
  } changes[] = {
      {"nothing", [] {}},
      {"a found field", [] { GetField(0, 102, kFieldRestart); }},
      {"a found section", [] { GetSection(0, 73, kSectionFirst); }},
      {"an item read", [] {
         uint32_t at = 0;
         uint16_t code = 0;
         ReadStreamItem(0, at, code);
       }},
      {"a change from outside", [] {
         FieldValue* item = CurrentFieldToChange();
         item->amount = 5;
         item->value = "x";
       }},
  };
  const struct {
    const char* name;
    bool (*search)();
  } failures[] = {
      {"field outside the section", [] { return GetField(0, 102, kFieldRestart | kFieldInSection) != 0; }},
      {"absent field", [] { return GetField(0, 12345, kFieldRestart) != 0; }},
      {"group without a mark", [] { return GetField(0, 13960, kFieldRestart | kFieldInGroup) != 0; }},
      {"section without instances", [] { return GetSection(0, 12, kSectionFirst); }},
  };
  ASSERT_TRUE(GetSection(0, 73, kSectionFirst));  // a section without 102
  for (const auto& failure : failures) {
    for (const auto& change : changes) {
      ASSERT_FALSE(failure.search()) << failure.name;  // clear, and known to be
      change.change();
      EXPECT_FALSE(failure.search()) << failure.name << " after " << change.name;
      EXPECT_TRUE(isCleared()) << failure.name << " after " << change.name;
    }
  }
}

TEST_F(FieldReaderTest, GroupsByMarkGroup) {
  Load(MemberStream());
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  // The key item of the group stands just before its 9988.
  ASSERT_EQ(GetField(0, 12302, kFieldRestart | kFieldInSection), 1);
  EXPECT_FALSE(MarkGroup(0));  // the cursor is on the second 12302, not a 9988
  EXPECT_EQ(ReaderGroupMark[0], -1);
  EXPECT_EQ(GetField(0, 13960, kFieldRestart | kFieldInGroup), 0);

  ASSERT_EQ(GetField(0, 12302, kFieldRestart | kFieldInSection), 1);
  ASSERT_EQ(GetField(0, 12302, kFieldNext | kFieldInSection), 1);
  EXPECT_DOUBLE_EQ(CurrentField.number, 0.60);
  EXPECT_EQ(Text(CurrentField.companion, CurrentField.companionLength), "Brown");
  const uint32_t at = Cursor();
  ASSERT_TRUE(MarkGroup(0));
  EXPECT_EQ(ReaderGroupMark[0], static_cast<int32_t>(at));
  EXPECT_EQ(Cursor(), at);  // the cursor stays on the 9988

  ASSERT_EQ(GetField(0, 13960, kFieldRestart | kFieldInGroup), 1);
  EXPECT_EQ(Text(CurrentField.value, CurrentField.valueLength), "Paul");
  ASSERT_EQ(GetField(0, 11031, kFieldNext | kFieldInGroup), 1);
  EXPECT_EQ(CurrentField.integer, 6);
  EXPECT_EQ(GetField(0, 13705, kFieldNext | kFieldInGroup), 0);  // the 9989 ends the group

  // Any read outside the group forgets the mark.
  ASSERT_EQ(GetField(0, 13705, kFieldRestart | kFieldInSection), 1);
  EXPECT_EQ(Text(CurrentField.note, CurrentField.noteLength), "call after 5");
  EXPECT_EQ(ReaderGroupMark[0], -1);
  EXPECT_EQ(GetField(0, 13960, kFieldRestart | kFieldInGroup), 0);
}

TEST_F(FieldReaderTest, MarkGroupReadsOverANoteItem) {
  // A note item at the cursor (an item reads the notes that follow it, so
  // only a position set from outside, here the stream start, stands on one).
  StreamBuilder b;
  b.Item(9942, "note").Item(9988, "105").Item(13960, "Ann").Item(9989, "");
  Load(b.Bytes());
  ASSERT_EQ(GetField(0, 102, kFieldRestart), 0);
  std::strcpy(CurrentField.text, "kept");
  Cursor() = 0;
  ASSERT_TRUE(MarkGroup(0));
  EXPECT_EQ(ReaderGroupMark[0], 7);  // 2 + "note" + NUL
  EXPECT_EQ(Cursor(), 7u);
  EXPECT_STREQ(CurrentField.text, "kept");  // reading over the note leaves the current field alone
  ASSERT_EQ(GetField(0, 13960, kFieldRestart | kFieldInGroup), 1);
  EXPECT_STREQ(CurrentField.text, "Ann");

  // A note at the very end: read over, no group.
  Load(std::string("\xD6\x26", 2));
  EXPECT_FALSE(MarkGroup(0));
  EXPECT_EQ(ReaderGroupMark[0], -1);
}

TEST_F(FieldReaderTest, JurisdictionSubValues) {
  struct Case {
    const char* name;
    uint32_t residence;
    int32_t returnJurisdiction;
    uint16_t sub1, sub2;
    const char* value;
    int64_t amount, secondAmount;
    uint32_t index, quebecPresent;
    int64_t byIndex;  // amountsByJurisdiction[index]
  } cases[] = {
      {"Quebec resident", 1, 0, 9951, 0, "1500.00", 150000, 120000, 1, 1, 150000},
      {"Quebec resident, Quebec return", 1, 1, 9951, 0, "1200.00", 120000, 120000, 1, 1, 120000},
      {"Ontario resident", 6, 0, 9951, 0, "1500.00", 150000, 150000, 6, 0, 120000},
      {"resident elsewhere", 13, 0, 9951, 0, "1500.00", 150000, 150000, 0, 0, 150000},
      {"Ontario value", 1, 0, 9956, 0, "1500.00", 150000, 150000, 6, 0, 120000},
      {"Nunavut value", 6, 0, 9968, 0, "1500.00", 150000, 150000, 18, 0, 120000},
      {"lowest code flagged wins", 6, 0, 9956, 9952, "1500.00", 150000, 150000, 2, 0, 120000},
      {"Quebec return reads the sub-value of any code", 6, 1, 9956, 0, "1200.00", 120000, 120000, 6, 0, 120000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamBuilder b;
    b.Item(12004, "1500.00").Sub(c.sub1, "1200.00");
    if (c.sub2) b.Sub(c.sub2, "1100.00");
    Load(b.Bytes(), 0, c.residence);
    ReturnJurisdiction = c.returnJurisdiction;
    ASSERT_EQ(GetField(0, 12004, kFieldRestart), 1);
    EXPECT_EQ(Text(CurrentField.value, CurrentField.valueLength), c.value);
    EXPECT_EQ(Text(CurrentField.secondValue, CurrentField.secondLength), "1200.00");
    EXPECT_EQ(CurrentField.amount, c.amount);
    EXPECT_EQ(CurrentField.secondAmount, c.secondAmount);
    EXPECT_EQ(CurrentField.jurisdictionIndex, c.index);
    EXPECT_EQ(CurrentField.quebecValuePresent, c.quebecPresent);
    EXPECT_EQ(CurrentField.amountsByJurisdiction[c.index], c.byIndex);
    if (c.index > 1) {
      EXPECT_EQ(CurrentField.presentByJurisdiction[c.index], 1u);
    }
  }
}

TEST_F(FieldReaderTest, SubCodeWithoutSubValue) {
  StreamBuilder b;
  b.Item(12004, "1500.00").Sub(9951, "");
  Load(b.Bytes(), 0, 1);
  ASSERT_EQ(GetField(0, 12004, kFieldRestart), 1);
  EXPECT_EQ(CurrentField.amount, 150000);
  EXPECT_EQ(CurrentField.secondLength, 0u);
  EXPECT_EQ(CurrentField.quebecValuePresent, 0u);
  ReturnJurisdiction = 1;
  ASSERT_EQ(GetField(0, 12004, kFieldRestart), 1);
  EXPECT_EQ(CurrentField.valueLength, 0u);
  EXPECT_EQ(CurrentField.amount, 0);
}

TEST_F(FieldReaderTest, ChoicesAndLabels) {
  Load(MemberStream());
  // A choice value with its label.
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  ASSERT_EQ(GetField(0, 12002, kFieldRestart | kFieldInSection), 1);
  EXPECT_EQ(CurrentField.integer, 3);
  EXPECT_STREQ(CurrentField.label, "Farming");
  EXPECT_EQ(CurrentField.choiceList, 33u);
  // A choice companion with its label.
  ASSERT_EQ(GetField(0, 14208, kFieldRestart), 1);
  EXPECT_EQ(CurrentField.amount, 100000);
  EXPECT_EQ(CurrentField.companionChoice, 3);
  EXPECT_STREQ(CurrentField.label, "Line 150");
  ReaderSectionStart[0] = 0;
  EXPECT_EQ(GetFieldChoice(0, 14208), 3);
  EXPECT_EQ(GetFieldChoice(0, 13114), -1);  // not in the stream

  // A label mark too close to the end of its item gives an empty label; the
  // label never starts past the item's text.
  struct Case {
    std::string text;
    const char* label;
    bool atEnd;  // the stream ends right after the item, without its NUL
  } cases[] = {
      {"3\xF1", "", false}, {"3\xF1 ", "", false}, {"3\xF1  ", "", false}, {"3\xF1  x", "x", false},
      {"3\xF1", "", true},  {"3\xF1 ", "", true},  {"3\xF1  x", "x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StreamBuilder b;
    b.Item(12002, c.text);
    std::string s = b.Bytes();
    if (c.atEnd) s.pop_back();
    Load(s);
    ASSERT_EQ(GetField(0, 12002, kFieldRestart), 1);
    EXPECT_EQ(CurrentField.integer, 3);
    EXPECT_STREQ(CurrentField.label, c.label);
  }
}

TEST_F(FieldReaderTest, ItemTextsMarksAndDecoding) {
  struct Case {
    const char* name;
    uint16_t code;
    std::string text;
    std::string value, companion;
    uint8_t tick, caret;
    int64_t amount;
    int32_t integer;
    double number;
  } cases[] = {
      {"tick", 12004, "\xFB" "12.50", "12.50", "", 1, 0, 1250, 0, 0.0},
      {"caret ends the value", 12302, "12^ 34", "12", "34", 0, 1, 0, 0, 0.12},
      {"leading blanks skipped", 12004, "  7.25", "7.25", "", 0, 0, 725, 0, 0.0},
      {"companion of a blank second letter dropped", 12005, "5.00 extra", "5.00", "", 0, 0, 500, 0, 0.0},
      {"companion kept for A", 12302, "40 Jones Smith", "40", "Jones Smith", 0, 0, 0, 0, 0.40},
      {"empty value", 12004, "", "", "", 0, 0, 0, 0, 0.0},
      {"amount beyond the limit", 12004, "99999999999", "99999999999", "", 0, 0, 0, 0, 0.0},
      {"not a number", 12004, "nan", "nan", "", 0, 0, 0, 0, 0.0},
      {"huge section number", 9998, "99999999999", "99999999999", "", 0, 0, 0, INT32_MAX, 0.0},
      {"negative section number", 9998, "-5", "-5", "", 0, 0, 0, -5, 0.0},
      {"code without entry", 60000, "12 ab", "12", "ab", 0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamBuilder b;
    b.Item(c.code, c.text);
    Load(b.Bytes());
    uint32_t pos = 0;
    uint16_t code = 0;
    ReadStreamItem(0, pos, code);
    DecodeFieldItem(CurrentField);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(pos, b.Bytes().size() - 1);  // never past the last byte
    EXPECT_EQ(Text(CurrentField.value, CurrentField.valueLength), c.value);
    EXPECT_EQ(Text(CurrentField.companion, CurrentField.companionLength), c.companion);
    EXPECT_EQ(CurrentField.tick, c.tick);
    EXPECT_EQ(CurrentField.valueCaret, c.caret);
    EXPECT_EQ(CurrentField.amount, c.amount);
    EXPECT_EQ(CurrentField.integer, c.integer);
    EXPECT_DOUBLE_EQ(CurrentField.number, c.number);
  }
}

TEST_F(FieldReaderTest, CutOffStreamsAreReadAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string bytes;
    uint16_t code;
    std::string value;
    uint32_t next;  // position after the first read
  } cases[] = {
      {"one byte", std::string("\x04", 1), 0, "", 1},
      {"code only", std::string("\xE4\x2F", 2), 12260, "", 1},
      {"text without its NUL", std::string("\xE4\x2F" "abc", 5), 12260, "abc", 4},
      {"NUL and a cut sub-code", std::string("\xE4\x2F" "1\0\xDF\x26", 6), 12260, "1", 4},
      {"note sub-code at the end", std::string("\xE4\x2F" "1\0\xD6\x26", 6), 12260, "1", 4},
      {"note sub-code and one byte", std::string("\xE4\x2F" "1\0\xD6\x26x", 7), 12260, "1", 6},
      {"sub-value without its NUL", std::string("\xE4\x2F" "1\0\xDF\x26" "99", 8), 12260, "1", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.bytes);
    uint32_t pos = 0;
    uint16_t code = 0xFFFF;
    ReadStreamItem(0, pos, code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(Text(CurrentField.value, CurrentField.valueLength), c.value);
    EXPECT_EQ(pos, c.next);
    // Reading on never passes the end and always ends there.
    int reads = 0;
    while (pos < c.bytes.size() && reads++ < 10) ReadStreamItem(0, pos, code);
    EXPECT_EQ(pos, c.bytes.size());
    EXPECT_EQ(code, 0);
  }
  // The note and sub-value texts of a cut item stop at the end.
  Load(std::string("\xE4\x2F" "1\0\xD6\x26" "ab", 8));
  uint32_t pos = 0;
  uint16_t code = 0;
  ReadStreamItem(0, pos, code);
  EXPECT_EQ(Text(CurrentField.note, CurrentField.noteLength), "ab");
}

TEST_F(FieldReaderTest, SaveAndRestoreTheReadingContext) {
  Load(MemberStream(), 0);
  Load(MemberStream(), 1);
  SelectPerson(1);
  ASSERT_TRUE(GetSection(1, 35, kSectionFirst));
  ASSERT_EQ(GetField(1, 12302, kFieldRestart | kFieldInSection), 1);
  ASSERT_EQ(GetField(1, 12302, kFieldNext | kFieldInSection), 1);
  ASSERT_TRUE(MarkGroup(1));
  const int32_t start = ReaderSectionStart[1], mark = ReaderGroupMark[1];
  const uint32_t cursor = Cursor(1);

  SavedSectionCtx* saved = SaveSectionCtx();
  ASSERT_NE(saved, nullptr);
  SelectPerson(0);
  ASSERT_TRUE(GetSection(1, 73, kSectionFirst));
  ASSERT_EQ(GetField(1, 102, kFieldRestart), 1);
  RestoreSectionCtx(&saved);
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(ReaderSectionStart[1], start);
  EXPECT_EQ(ReaderGroupMark[1], mark);
  EXPECT_EQ(Cursor(1), cursor);
  EXPECT_EQ(SectionValues.integers[2], 3);
  ASSERT_EQ(GetField(1, 13960, kFieldNext | kFieldInGroup), 1);
  EXPECT_STREQ(CurrentField.text, "Paul");

  // Without a block: internal error 535, nothing else.
  const int32_t lines = CurrentRecord().NoteCounters[kNoteLogLines];
  RestoreSectionCtx(&saved);
  RestoreSectionCtx(nullptr);
  EXPECT_EQ(CurrentRecord().NoteCounters[kNoteLogLines], lines + 2);
  EXPECT_EQ(CurrentPerson, 1);

  // No stream for the current person: nothing to save.
  PersonSlots[1].pPersDBRec = nullptr;
  EXPECT_EQ(SaveSectionCtx(), nullptr);
}

TEST_F(FieldReaderTest, NestedSavesReusingReleasedBlocksEachRestoreTheirOwnContext) {
  // Saves nested deeper than the blocks kept for reuse, restored innermost
  // first, twice over (the second round takes the released blocks again):
  // each restore puts back the context of its own save.
  Load(MemberStream(), 0);
  constexpr int kDepth = 7;
  for (int round = 0; round < 2; ++round) {
    SavedSectionCtx* saved[kDepth] = {};
    for (int level = 0; level < kDepth; ++level) {
      ClearSectionValues();
      SectionValuesToChange()->integers[level] = 100 * round + level + 1;
      SectionValues.texts[0] = level % 2 ? "odd" : "even";
      ReaderSectionStart[0] = 10 + level;
      ReaderGroupMark[0] = 20 + level;
      Cursor() = static_cast<uint32_t>(30 + level);
      saved[level] = SaveSectionCtx();
      ASSERT_NE(saved[level], nullptr);
    }
    for (int level = kDepth - 1; level >= 0; --level) {
      ClearSectionValues();
      RestoreSectionCtx(&saved[level]);
      EXPECT_EQ(saved[level], nullptr);
      for (int a = 0; a < kDepth; ++a)
        EXPECT_EQ(SectionValues.integers[a], a == level ? 100 * round + level + 1 : 0) << round << " " << level;
      EXPECT_STREQ(SectionValues.texts[0], level % 2 ? "odd" : "even");
      EXPECT_EQ(ReaderSectionStart[0], 10 + level);
      EXPECT_EQ(ReaderGroupMark[0], 20 + level);
      EXPECT_EQ(Cursor(), static_cast<uint32_t>(30 + level));
    }
  }
}

TEST_F(FieldReaderTest, RestoreWithoutStreamRestoresNothing) {
  Load(MemberStream(), 0);
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  SavedSectionCtx* saved = SaveSectionCtx();
  ASSERT_NE(saved, nullptr);
  ClearSectionValues();
  PersonSlots[0].pPersDBRec = nullptr;
  RestoreSectionCtx(&saved);
  EXPECT_EQ(saved, nullptr);  // the block is released all the same
  EXPECT_EQ(SectionValues.integerCounts[2], 0);
}

TEST(FindCodeFlags, SortedPairs) {
  const CodeFlags table[] = {{10, 1}, {20, 2}, {30, 6}, {40, 0}};
  struct Case {
    uint32_t code;
    int32_t mask;
    bool found;
  } cases[] = {
      {10, -1, true}, {10, 1, true}, {10, 2, false}, {20, 3, true}, {30, 4, true}, {40, -1, true},
      {40, 1, false}, {5, -1, false}, {25, -1, false}, {45, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCodeFlags(c.code, table, 4, c.mask), c.found) << c.code << " " << c.mask;
  }
  EXPECT_FALSE(FindCodeFlags(10, table, 0, -1));
  EXPECT_FALSE(FindCodeFlags(10, nullptr, 4, -1));
}

}  // namespace

TEST_F(FieldReaderTest, AFieldSearchThroughTheIndexLeavesWhatTheScanLeaves) {
  // Field searches over the stream alone, then twice over a document of it
  // (whose index jumps to the item found and gives back its decoded copy
  // the second time): every answer, cursor, occurrence and current item
  // alike, for an Ontario and for a Quebec reading.
  struct Step {
    uint16_t code;
    int32_t mode;
  };
  constexpr int32_t kInSection = kFieldRestart | kFieldInSection;
  const Step steps[] = {{102, kFieldRestart},   {12818, kFieldRestart}, {12818, kFieldNext},  {12818, kFieldNext},
                        {13092, kFieldRestart}, {14208, kFieldRestart}, {12004, kFieldRestart}, {12004, kFieldNext},
                        {12004, kFieldNext},    {9998, kFieldRestart},  {9999, kFieldNext},   {9988, kFieldRestart},
                        {13960, kFieldNext},    {9989, kFieldNext},     {12002, kFieldNext},  {0, kFieldNext},
                        {17000, kFieldRestart}, {1016, kFieldRestart},  {12004, kInSection},  {12302, kInSection},
                        {12302, kFieldNext | kFieldInSection},          {13705, kInSection},  {9999, kInSection},
                        {13960, kInSection}};
  struct Outcome {
    uint16_t answer;
    uint32_t cursor;
    uint32_t occurrence;
    FieldValue item;
  };
  auto run = [&] {
    std::vector<Outcome> out;
    Cursor() = 0;
    ReaderSectionStart[0] = 0;
    for (const Step& step : steps) {
      // The searches inside a section look in the first instance of 35.
      if (step.mode & kFieldInSection && step.mode & kFieldRestart) GetSection(0, 35, kSectionFirst);
      const uint16_t answer = GetField(0, step.code, step.mode);
      out.push_back({answer, Cursor(), CurrentField.occurrence, CurrentField});
    }
    return out;
  };
  for (uint32_t jurisdiction : {0u, 1u}) {
    Load(MemberStream(), 0, jurisdiction == 1 ? 11 : 6);
    ReturnJurisdiction = jurisdiction;
    const std::vector<Outcome> plain = run();
    cClientDoc doc(rec_[0].stream, rec_[0].streamSize - 1);
    rec_[0].document = &doc;
    const std::vector<Outcome> first = run();
    const std::vector<Outcome> again = run();
    rec_[0].document = nullptr;
    EXPECT_NE(plain[6].answer, 0);
    for (size_t i = 0; i < std::size(steps); ++i) {
      for (const std::vector<Outcome>* kept : {&first, &again}) {
        const Outcome& a = plain[i];
        const Outcome& b = (*kept)[i];
        EXPECT_EQ(a.answer, b.answer) << jurisdiction << " step " << i;
        EXPECT_EQ(a.cursor, b.cursor) << jurisdiction << " step " << i;
        EXPECT_EQ(a.occurrence, b.occurrence) << jurisdiction << " step " << i;
        EXPECT_EQ(std::memcmp(&a.item, &b.item, sizeof a.item), 0) << jurisdiction << " step " << i;
      }
    }
  }
}
