#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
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
      .Item(703, "1")
      .Item(13092, "100.00").Sub(9951, "80.00")
      .Item(12818, "2")
      .Item(12818, "3")
      .Item(14394, "2.5")
      .Item(9998, "35")
      .Item(12002, "3\xF1  Farming")
      .Item(13635, "FARM-1")
      .Item(12004, "1500.00").Sub(9951, "1200.00")
      .Item(12004, "250.00")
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

// The stream as the family load keeps it: followed by a NUL.
class ClientDocTest : public ::testing::Test {
 protected:
  ClientDocTest() : stream_(MemberStream()), doc_(stream_.c_str(), static_cast<uint32_t>(stream_.size())) {}
  void TearDown() override {
    ReturnJurisdiction = 0;
    PersonSlots[0].pPersDBRec = PersonSlots[1].pPersDBRec = nullptr;
  }
  uint32_t PositionOf(const std::string& bytes) const { return static_cast<uint32_t>(stream_.find(bytes)); }

  std::string stream_;
  cClientDoc doc_;
};

TEST_F(ClientDocTest, MadeWithClearedAreasAndOneFrame) {
  EXPECT_EQ(doc_.FrameCount(), 1);
  EXPECT_EQ(doc_.GroupMark(), 0);
  EXPECT_EQ(doc_.Cursor(), 0u);
  EXPECT_STREQ(doc_.PersonTexts()[52], "");
  EXPECT_STREQ(doc_.SectionTexts()[13], "");
  EXPECT_EQ(doc_.GetWord1(), 0u);
  EXPECT_EQ(doc_.GetWord2(), 0u);
  EXPECT_FALSE(doc_.SetQuebecMode(false));
}

TEST_F(ClientDocTest, FindFieldModesNumberOccurrences) {
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
  ASSERT_TRUE(doc_.FindField(12004, kFindRestart | kFindInSection));
  EXPECT_EQ(doc_.CurrentItem()->amount, 150000);
  EXPECT_EQ(doc_.CurrentItem()->occurrence, 1u);
  EXPECT_EQ(doc_.LastItemPosition(), PositionOf(std::string("\xE4\x2E" "1500.00", 9)));
  ASSERT_TRUE(doc_.FindField(12004, kFindNext | kFindInSection));
  EXPECT_EQ(doc_.CurrentItem()->amount, 25000);
  EXPECT_EQ(doc_.CurrentItem()->occurrence, 2u);
  EXPECT_FALSE(doc_.FindField(12004, kFindNext | kFindInSection));  // the 9999 ends the search
  EXPECT_EQ(doc_.CurrentItem()->valueLength, 0u);
  EXPECT_EQ(doc_.CurrentItem()->code, 0);

  // GetField's restart bit 0x01 means nothing here: the search goes on.
  ASSERT_TRUE(doc_.FindField(102, kFindRestart));
  EXPECT_FALSE(doc_.FindField(102, 0x01));
  // Code 0: the next item.
  ASSERT_TRUE(doc_.FindField(0, kFindRestart));
  EXPECT_EQ(doc_.CurrentItem()->code, 100);
  EXPECT_EQ(doc_.LastItemPosition(), 0u);
}

TEST_F(ClientDocTest, ASearchThatFindsNothingEndsAtTheEndOfTheStream) {
  // As if every item to the end had been read: the cursor at the end, the
  // current item cleared, the item found last still the one found last.
  struct Case {
    const char* name;
    uint16_t code;
    int32_t mode;
  } cases[] = {
      {"a code the stream lacks", 555, kFindRestart},
      {"a code found only before the cursor", 102, kFindNext},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(doc_.FindSection(73, kFindSectionFirst)) << c.name;
    ASSERT_TRUE(doc_.FindField(1016, kFindRestart | kFindInSection)) << c.name;
    const uint32_t found = doc_.LastItemPosition();
    EXPECT_FALSE(doc_.FindField(c.code, c.mode)) << c.name;
    EXPECT_EQ(doc_.Cursor(), stream_.size()) << c.name;
    EXPECT_EQ(doc_.CurrentItem()->code, 0) << c.name;
    EXPECT_EQ(doc_.CurrentItem()->valueLength, 0u) << c.name;
    EXPECT_EQ(doc_.LastItemPosition(), found) << c.name;
    EXPECT_FALSE(doc_.FindField(0, kFindNext)) << c.name;  // nothing is left to read
  }

  // In a section the end of the instance stops the search, also when the
  // code searched is that end: the cursor stands just after it.
  for (uint16_t code : {uint16_t{1016}, uint16_t{9999}}) {
    ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
    EXPECT_FALSE(doc_.FindField(code, kFindRestart | kFindInSection)) << code;
    EXPECT_EQ(doc_.CurrentItem()->code, 0) << code;
    ASSERT_TRUE(doc_.FindField(0, kFindNext)) << code;
    EXPECT_EQ(doc_.CurrentItem()->code, 9998) << code;  // the next instance's start
    EXPECT_EQ(doc_.LastItemPosition(), stream_.rfind(std::string("\x0E\x27" "35", 4))) << code;
  }
}

TEST_F(ClientDocTest, OccurrenceCounterIsSharedByDocuments) {
  cClientDoc other(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
  ASSERT_TRUE(doc_.FindField(12818, kFindRestart));
  EXPECT_EQ(cClientDoc::OccurrenceCounter(), 1u);
  ASSERT_TRUE(other.FindField(102, 0));
  EXPECT_EQ(other.CurrentItem()->occurrence, 2u);
  ASSERT_TRUE(doc_.FindField(12818, kFindNext));
  EXPECT_EQ(doc_.CurrentItem()->occurrence, 3u);
}

TEST_F(ClientDocTest, QuebecModeReadsTheSubValue) {
  ASSERT_TRUE(doc_.FindField(13092, kFindRestart));
  FieldValue* f = doc_.CurrentItem();
  EXPECT_EQ(Text(f->value, f->valueLength), "100.00");
  EXPECT_EQ(f->amount, 10000);
  // A 9951 sub-value belongs to no jurisdiction in a document.
  EXPECT_EQ(f->jurisdictionIndex, 0u);
  EXPECT_EQ(f->quebecValuePresent, 0u);
  EXPECT_EQ(Text(f->secondValue, f->secondLength), "80.00");
  EXPECT_EQ(f->secondAmount, 10000);

  EXPECT_FALSE(doc_.SetQuebecMode(true));
  ASSERT_TRUE(doc_.FindField(13092, kFindRestart));
  EXPECT_EQ(Text(f->value, f->valueLength), "80.00");
  EXPECT_EQ(f->amount, 8000);
  // The global reader's jurisdiction does not reach a document.
  EXPECT_TRUE(doc_.SetQuebecMode(false));
  ReturnJurisdiction = 1;
  ASSERT_TRUE(doc_.FindField(13092, kFindRestart));
  EXPECT_EQ(f->amount, 10000);

  // Another jurisdiction's sub-value keeps its index.
  ASSERT_TRUE(doc_.FindField(12004, kFindRestart));
  ASSERT_TRUE(doc_.FindField(12004, kFindNext));
  ASSERT_TRUE(doc_.FindField(12004, kFindNext));
  EXPECT_EQ(f->jurisdictionIndex, 6u);
  EXPECT_EQ(f->amountsByJurisdiction[6], 8888);
}

TEST_F(ClientDocTest, SectionsAndGroups) {
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
  EXPECT_EQ(doc_.SectionIntegers()[2], 3);
  EXPECT_STREQ(doc_.SectionTexts()[0], "FARM-1");
  EXPECT_EQ(doc_.SectionAmounts()[28], 175000);
  EXPECT_EQ(doc_.SectionAmountCounts()[28], 2);
  EXPECT_DOUBLE_EQ(doc_.SectionNumbers()[0], 0.60);
  // FindSection stores section variables only.
  EXPECT_STREQ(doc_.PersonTexts()[31], "");

  // The group: its key item, then the 9988 at the cursor.
  ASSERT_TRUE(doc_.FindField(12302, kFindRestart | kFindInSection));
  EXPECT_TRUE(doc_.IsGroupStart());
  EXPECT_EQ(doc_.GroupMark(), static_cast<int32_t>(doc_.Cursor()));
  ASSERT_TRUE(doc_.FindField(13960, kFindRestart | kFindInGroup));
  EXPECT_STREQ(doc_.CurrentItem()->text, "Paul");
  ASSERT_TRUE(doc_.FindField(11031, kFindNext | kFindInGroup));
  EXPECT_EQ(doc_.CurrentItem()->integer, 6);
  EXPECT_FALSE(doc_.FindField(13705, kFindNext | kFindInGroup));
  // Outside the group the mark is forgotten.
  ASSERT_TRUE(doc_.FindField(13705, kFindRestart | kFindInSection));
  EXPECT_EQ(Text(doc_.CurrentItem()->note, doc_.CurrentItem()->noteLength), "call after 5");
  EXPECT_EQ(doc_.GroupMark(), -1);
  EXPECT_FALSE(doc_.FindField(13960, kFindRestart | kFindInGroup));
  EXPECT_FALSE(doc_.IsGroupStart());

  ASSERT_TRUE(doc_.FindSection(35, 0));  // the next instance
  EXPECT_EQ(doc_.SectionIntegers()[2], 7);
  EXPECT_EQ(doc_.SectionAmounts()[28], 9999);
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionCurrent));
  EXPECT_EQ(doc_.SectionIntegers()[2], 7);
  EXPECT_FALSE(doc_.FindSection(35, 0));
  EXPECT_EQ(doc_.SectionIntegerCounts()[2], 0);
  EXPECT_FALSE(doc_.FindSection(12, kFindSectionFirst));
}

TEST_F(ClientDocTest, NestedFrameLeavesTheOuterSection) {
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
  const uint32_t start = doc_.SectionStart();
  ASSERT_TRUE(doc_.FindField(12302, kFindRestart | kFindInSection));
  ASSERT_TRUE(doc_.IsGroupStart());
  const uint32_t cursor = doc_.Cursor();
  const int32_t mark = doc_.GroupMark();

  ASSERT_TRUE(doc_.PushFrame());
  EXPECT_EQ(doc_.FrameCount(), 2);
  EXPECT_EQ(doc_.SectionStart(), start);  // taken from the frame below
  EXPECT_EQ(doc_.GroupMark(), mark);
  EXPECT_EQ(doc_.Cursor(), 0u);
  EXPECT_EQ(doc_.SectionAmountCounts()[28], 0);
  ASSERT_TRUE(doc_.FindSection(73, kFindSectionFirst));
  EXPECT_EQ(doc_.SectionAmountCounts()[28], 0);
  ASSERT_TRUE(doc_.PopFrame());

  EXPECT_EQ(doc_.SectionIntegers()[2], 3);
  EXPECT_EQ(doc_.SectionAmounts()[28], 175000);
  EXPECT_STREQ(doc_.SectionTexts()[0], "FARM-1");
  EXPECT_EQ(doc_.Cursor(), cursor);
  EXPECT_EQ(doc_.GroupMark(), mark);
  ASSERT_TRUE(doc_.FindField(13960, kFindRestart | kFindInGroup));
}

TEST_F(ClientDocTest, TheLastFrameIsNeverPopped) {
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
  EXPECT_FALSE(doc_.PopFrame());
  EXPECT_EQ(doc_.FrameCount(), 1);
  ASSERT_NE(doc_.SectionAmounts(), nullptr);
  EXPECT_EQ(doc_.SectionAmounts()[28], 175000);
  ASSERT_TRUE(doc_.PushFrame());
  ASSERT_TRUE(doc_.PushFrame());
  EXPECT_TRUE(doc_.PopFrame());
  EXPECT_TRUE(doc_.PopFrame());
  EXPECT_FALSE(doc_.PopFrame());
  EXPECT_EQ(doc_.SectionAmounts()[28], 175000);
  EXPECT_TRUE(doc_.FindSection(35, 0));
}

TEST_F(ClientDocTest, WalkHandsEveryInstanceToItsHandlers) {
  std::vector<std::string> calls;
  DocHandlerMap sections;
  sections[35].push_back([&] {
    calls.push_back("35a:" + std::to_string(doc_.SectionIntegers()[2]) + ":" +
                    std::to_string(doc_.SectionAmounts()[28]) + ":" +
                    std::to_string(doc_.SectionAmountCounts()[28]));
    // A handler may read the document without disturbing the walk.
    doc_.FindField(12004, kFindRestart | kFindInSection);
  });
  sections[35].push_back([&] { calls.push_back("35b"); });
  sections[73].push_back([&] { calls.push_back(std::string("73:") + doc_.PersonTexts()[48]); });
  DocHandlerMap fields;
  fields[102].push_back([&] { calls.push_back(std::string("102:") + doc_.CurrentItem()->text); });
  fields[9998].push_back([&] { calls.push_back("start"); });
  uint8_t counts[kDocSectionCounts] = {};

  doc_.Walk(sections, fields, counts);
  const std::vector<std::string> expected = {"102:Smith", "start", "35a:3:175000:2", "35b", "start",
                                             "35a:7:9999:1", "35b", "start", "73:123 Main St"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(counts[35], 2);
  EXPECT_EQ(counts[73], 1);
  EXPECT_EQ(counts[0], 0);

  // The person areas hold the items outside sections.
  EXPECT_STREQ(doc_.PersonTexts()[31], "Smith");
  EXPECT_STREQ(doc_.PersonTexts()[30], "Mary Ann");
  EXPECT_EQ(doc_.PersonIntegers()[39], 1);
  EXPECT_EQ(doc_.PersonIntegers()[24], 5);
  EXPECT_EQ(doc_.PersonIntegerCounts()[24], 2);
  EXPECT_EQ(doc_.PersonAmounts()[85], 10000);
  EXPECT_EQ(doc_.PersonAmounts()[86], 10000);
  EXPECT_DOUBLE_EQ(*doc_.PersonNumber(), 2.5);
  EXPECT_EQ(*doc_.PersonNumberCount(), 1);

  // Empty maps and no counts: the areas are filled again, nothing is called.
  calls.clear();
  doc_.Walk({}, {}, nullptr);
  EXPECT_TRUE(calls.empty());
}

// Everything a walk leaves in a document: the current item, the person
// areas, the top frame's section area and reading state.
std::string WalkState(cClientDoc& doc) {
  std::string state(reinterpret_cast<const char*>(doc.CurrentItem()), sizeof(FieldValue));
  auto add = [&state](const void* p, size_t n) { state.append(static_cast<const char*>(p), n); };
  add(doc.PersonTexts(), kIdTexts * sizeof(const char*));
  add(doc.PersonIntegers(), kIdNumbers * sizeof(int32_t));
  add(doc.PersonIntegerCounts(), kIdNumbers);
  add(doc.PersonAmounts(), kIdAmounts * sizeof(int64_t));
  add(doc.PersonAmountCounts(), kIdAmounts);
  add(doc.PersonNumber(), sizeof(double));
  add(doc.PersonNumberCount(), 1);
  add(doc.SectionTexts(), kSectionAreaTexts * sizeof(const char*));
  add(doc.SectionAmounts(), kSectionAreaAmounts * sizeof(int64_t));
  add(doc.SectionAmountCounts(), kSectionAreaAmounts);
  add(doc.SectionIntegers(), kSectionAreaIntegers * sizeof(int32_t));
  add(doc.SectionIntegerCounts(), kSectionAreaIntegers);
  add(doc.SectionNumbers(), kSectionAreaNumbers * sizeof(double));
  add(doc.SectionNumberCounts(), kSectionAreaNumbers);
  const uint32_t frame[3] = {doc.Cursor(), doc.SectionStart(), static_cast<uint32_t>(doc.GroupMark())};
  add(frame, sizeof frame);
  return state;
}

TEST_F(ClientDocTest, AWalkWithoutHandlersLeavesTheStateOfAWalkWithHandlers) {
  // A walk without handlers stores the items that have a kept decoded copy
  // from the copy: it must leave every area, the current item and the
  // reading state as the walk that reads each item whole, on the first walk
  // (items decoded and kept as they are read) and on later ones (every item
  // served by its copy), in both modes, and ending on a section end, a
  // group start or a stored item.
  DocHandlerMap unused;
  unused[1].push_back([] {});
  const std::string member = MemberStream();
  StreamBuilder groupLast;
  groupLast.Item(100, "1").Item(9998, "35").Item(12004, "5.00").Item(9999, "").Item(9988, "105");
  StreamBuilder itemLast;
  itemLast.Item(9998, "35").Item(12004, "5.00").Item(9999, "").Item(102, "Jones");
  for (const std::string& bytes : {member, groupLast.Bytes(), itemLast.Bytes()}) {
    for (bool quebec : {false, true}) {
      cClientDoc plain(bytes.c_str(), static_cast<uint32_t>(bytes.size()));
      cClientDoc handled(bytes.c_str(), static_cast<uint32_t>(bytes.size()));
      plain.SetQuebecMode(quebec);
      handled.SetQuebecMode(quebec);
      for (int walk = 0; walk < 3; ++walk) {
        uint8_t plainCounts[kDocSectionCounts] = {};
        uint8_t handledCounts[kDocSectionCounts] = {};
        plain.Walk({}, {}, plainCounts);
        handled.Walk({}, unused, handledCounts);
        EXPECT_EQ(WalkState(plain), WalkState(handled)) << "walk " << walk << " quebec " << quebec;
        EXPECT_EQ(std::memcmp(plainCounts, handledCounts, sizeof plainCounts), 0);
        // A search afterwards goes on from the same place.
        EXPECT_EQ(plain.FindField(12004, kFindInSection), handled.FindField(12004, kFindInSection));
        EXPECT_EQ(WalkState(plain), WalkState(handled)) << "search after walk " << walk;
      }
    }
  }
}

TEST_F(ClientDocTest, WalkCountsOnlySectionNumbersItHasRoomFor) {
  StreamBuilder b;
  b.Item(9998, "250").Item(9999, "").Item(9998, "-3").Item(9999, "").Item(9998, "200").Item(9999, "");
  for (int i = 0; i < 300; ++i) b.Item(9998, "35").Item(9999, "");
  cClientDoc doc(b.Bytes().c_str(), static_cast<uint32_t>(b.Bytes().size()));
  std::vector<uint8_t> counts(kDocSectionCounts + 8, 0);
  int calls = 0;
  DocHandlerMap sections;
  sections[250].push_back([&] { ++calls; });
  doc.Walk(sections, {}, counts.data());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(counts[200], 1);
  EXPECT_EQ(counts[35], 255);  // a count stops at 255 rather than wrapping to 0
  for (size_t i = kDocSectionCounts; i < counts.size(); ++i) EXPECT_EQ(counts[i], 0) << i;
}

TEST_F(ClientDocTest, SeekReadsTheItemAtAPosition) {
  const uint32_t at = PositionOf(std::string("\x66\x00" "Smith", 7));
  ASSERT_TRUE(doc_.Seek(at));
  EXPECT_STREQ(doc_.CurrentItem()->text, "Smith");
  EXPECT_EQ(doc_.Cursor(), at + 8);
  EXPECT_FALSE(doc_.Seek(static_cast<uint32_t>(stream_.size())));
  EXPECT_FALSE(doc_.Seek(UINT32_MAX));
  // A position inside a text reads from there; a NUL pair reads as code 0.
  StreamBuilder b;
  b.Item(0, "x");
  cClientDoc zero(b.Bytes().c_str(), static_cast<uint32_t>(b.Bytes().size()));
  EXPECT_FALSE(zero.Seek(0));
}

TEST_F(ClientDocTest, ResyncTakesOverTheSlotsReadingState) {
  // The global reader positions slot 1 on the second instance of section 35.
  PersDBRec rec{};
  rec.stream = stream_.data();
  rec.streamSize = static_cast<uint32_t>(stream_.size() + 1);
  rec.document = &doc_;
  std::memset(PersonSlots[1].sectionCounts, 0, sizeof PersonSlots[1].sectionCounts);
  PersonSlots[1].sectionCounts[35] = 2;
  PersonSlots[1].pPersDBRec = &rec;
  ASSERT_TRUE(GetSection(1, 35, kSectionFirst));
  ASSERT_TRUE(GetSection(1, 35, kSectionNext));
  ASSERT_EQ(GetField(1, 12002, kFieldRestart | kFieldInSection), 1);
  ReturnJurisdiction = 1;

  doc_.Resync();
  EXPECT_EQ(doc_.SectionStart(), static_cast<uint32_t>(ReaderSectionStart[1]));
  EXPECT_EQ(doc_.SectionIntegers()[2], 7);
  EXPECT_EQ(doc_.SectionAmounts()[28], 8888);  // gathered in Quebec mode: the sub-value
  EXPECT_EQ(doc_.GroupMark(), -1);
  EXPECT_EQ(doc_.Cursor(), rec.cursor);
  ASSERT_TRUE(doc_.FindField(12004, kFindInSection));  // on from the slot's cursor
  EXPECT_EQ(doc_.CurrentItem()->amount, 8888);
  EXPECT_TRUE(doc_.SetQuebecMode(false));  // Quebec mode was set from the jurisdiction

  // A document no slot holds takes over nothing.
  cClientDoc other(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
  other.Resync();
  EXPECT_EQ(other.Cursor(), 0u);
  EXPECT_FALSE(other.SetQuebecMode(false));
}

TEST(ClientDocNoData, NothingIsFoundAndNothingChanges) {
  for (uint32_t length : {0u, 1u}) {
    const char one[] = "\x05";
    cClientDoc doc(length ? one : nullptr, length);
    EXPECT_FALSE(doc.FindField(0, kFindRestart));
    EXPECT_FALSE(doc.FindField(102, kFindRestart | kFindInGroup));
    EXPECT_FALSE(doc.FindSection(35, kFindSectionFirst));
    EXPECT_FALSE(doc.Seek(0));
    EXPECT_FALSE(doc.IsGroupStart());
    int calls = 0;
    DocHandlerMap fields;
    fields[0].push_back([&] { ++calls; });
    doc.Walk({}, fields, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(doc.FrameCount(), 1);
  }
}

TEST_F(ClientDocTest, ASearchThatFindsNothingLeavesTheItemClearedHoweverItWasSet) {
  // A search that finds nothing skips clearing an item known clear: after
  // each way the item gets set, it leaves the item as a full clear does.
  FieldValue cleared;
  ClearFieldValue(cleared);
  auto expectCleared = [&](const char* after) {
    EXPECT_FALSE(doc_.FindField(12005, kFindRestart)) << after;
    const FieldValue* item = doc_.CurrentItem();
    EXPECT_EQ(std::memcmp(item, &cleared, sizeof cleared), 0) << after;
  };
  expectCleared("nothing");
  expectCleared("a search that found nothing");
  ASSERT_TRUE(doc_.FindField(102, kFindRestart));
  expectCleared("a search that found");
  ASSERT_TRUE(doc_.Seek(0));
  expectCleared("a seek");
  ASSERT_TRUE(doc_.FindSection(35, kFindSectionFirst));
  expectCleared("a section search");
  doc_.Walk({}, {}, nullptr);
  expectCleared("a walk");
  EXPECT_FALSE(doc_.FindField(12005, kFindRestart));
  doc_.CurrentItem()->amount = 7;
  expectCleared("a change through the item handed out");
  EXPECT_FALSE(doc_.FindField(13960, kFindRestart | kFindInGroup));  // no group marked
  doc_.CurrentItem()->integer = 3;
  EXPECT_FALSE(doc_.FindField(13960, kFindRestart | kFindInGroup));
  EXPECT_EQ(std::memcmp(doc_.CurrentItem(), &cleared, sizeof cleared), 0);
}

TEST_F(ClientDocTest, ASectionSearchMadeAgainLeavesWhatItLeftTheFirstTime) {
  // The document keeps each section search's outcome by where and how it
  // started.  A run of searches, none made twice, then the same run again
  // (every outcome taken from what was kept): the frame, the current item
  // and the dictionary entry looked up last are alike, byte for byte.
  struct Step {
    int32_t section;
    int32_t mode;
    bool quebec;
    bool inNewFrame;
  };
  const Step steps[] = {{35, kFindSectionFirst, false, false}, {35, 0, false, false},
                        {35, kFindSectionCurrent, false, false}, {35, 0, false, true},
                        {35, 0, true, false}, {73, kFindSectionCurrent, false, false},
                        {73, kFindSectionFirst, true, false}, {35, kFindSectionFirst, true, false},
                        {35, kFindSectionCurrent, true, false}, {36, kFindSectionFirst, false, false},
                        {73, 0, false, false}, {73, kFindSectionCurrent, false, false}};
  struct Outcome {
    bool found;
    uint32_t cursor, sectionStart;
    std::vector<int64_t> amounts;
    std::vector<uint8_t> counts;
    std::vector<const char*> texts;
    std::vector<int32_t> integers;
    std::vector<double> numbers;
    FieldValue item;
    ClientDictEntry entry;
  };
  std::vector<std::vector<uint32_t>> keys;
  auto run = [&] {
    std::vector<Outcome> out;
    for (const Step& step : steps) {
      if (step.inNewFrame) {
        EXPECT_TRUE(doc_.PushFrame());
      }
      doc_.SetQuebecMode(step.quebec);
      DictCache.GetType(102);  // other code looks up the dictionary between searches
      keys.push_back({step.mode == kFindSectionFirst ? 0 : doc_.SectionStart(), static_cast<uint32_t>(step.section),
                      step.mode == kFindSectionCurrent, step.quebec});
      Outcome o{};
      o.found = doc_.FindSection(step.section, step.mode);
      o.cursor = doc_.Cursor();
      o.sectionStart = doc_.SectionStart();
      o.amounts.assign(doc_.SectionAmounts(), doc_.SectionAmounts() + kSectionAreaAmounts);
      o.counts.assign(doc_.SectionAmountCounts(), doc_.SectionAmountCounts() + kSectionAreaAmounts);
      o.counts.insert(o.counts.end(), doc_.SectionIntegerCounts(), doc_.SectionIntegerCounts() + kSectionAreaIntegers);
      o.counts.insert(o.counts.end(), doc_.SectionNumberCounts(), doc_.SectionNumberCounts() + kSectionAreaNumbers);
      o.texts.assign(doc_.SectionTexts(), doc_.SectionTexts() + kSectionAreaTexts);
      o.integers.assign(doc_.SectionIntegers(), doc_.SectionIntegers() + kSectionAreaIntegers);
      o.numbers.assign(doc_.SectionNumbers(), doc_.SectionNumbers() + kSectionAreaNumbers);
      std::memcpy(&o.item, doc_.CurrentItem(), sizeof o.item);
      o.entry = DictCache.Entry();
      if (step.inNewFrame) {
        EXPECT_TRUE(doc_.PopFrame());
      }
      out.push_back(o);
    }
    return out;
  };
  const std::vector<Outcome> first = run();
  for (size_t i = 0; i < keys.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      ASSERT_NE(keys[i], keys[j]) << "steps " << j << " and " << i << " are one search";
    }
  }
  const std::vector<Outcome> again = run();
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Outcome& a = first[i];
    const Outcome& b = again[i];
    EXPECT_EQ(a.found, b.found) << i;
    EXPECT_EQ(a.cursor, b.cursor) << i;
    EXPECT_EQ(a.sectionStart, b.sectionStart) << i;
    EXPECT_EQ(a.amounts, b.amounts) << i;
    EXPECT_EQ(a.counts, b.counts) << i;
    EXPECT_EQ(a.texts, b.texts) << i;
    EXPECT_EQ(a.integers, b.integers) << i;
    EXPECT_EQ(a.numbers, b.numbers) << i;
    EXPECT_EQ(std::memcmp(&a.item, &b.item, sizeof a.item), 0) << i;
    EXPECT_EQ(std::memcmp(&a.entry, &b.entry, sizeof a.entry), 0) << i;
  }
  EXPECT_TRUE(first[0].found && first[1].found && first[6].found);  // the searches do find something
  EXPECT_FALSE(first[9].found);
}

TEST_F(ClientDocTest, ASectionSearchThatReadsNothingLeavesTheCurrentItemAsItWas) {
  // The section start is the last item: the current instance again reads
  // no item, made the first time or taken from what was kept.
  const std::string s = StreamBuilder().Item(102, "Smith").Item(103, "Mary").Item(9998, "35").Bytes();
  cClientDoc doc(s.c_str(), static_cast<uint32_t>(s.size()));
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  for (uint16_t code : {102, 103}) {
    ASSERT_TRUE(doc.FindField(code, kFindRestart));
    EXPECT_TRUE(doc.FindSection(35, kFindSectionCurrent));
    EXPECT_EQ(doc.CurrentItem()->code, code);
  }
}

}  // namespace

TEST(ClientDocFrames, EachSectionComesOutWithOnlyItsOwnAmountsWhateverTheFrameHeldBefore) {
  // Frame clears and copies write the amount slots up to the highest one
  // filled, and removed frames are taken again by the next push: after
  // every way an instance gets into a frame (a search, its kept outcome, a
  // frame taken again, the walk), the amounts are those of that instance
  // alone.  12294 fills slots 51 and 52, 12474 slots 0 and 1.
  const std::string stream = StreamBuilder()
                                 .Item(9998, "35").Item(12294, "5.00").Item(9999, "")
                                 .Item(9998, "35").Item(12474, "7.00").Item(9999, "")
                                 .Item(9998, "35").Item(9999, "")
                                 .Bytes();
  cClientDoc doc(stream.data(), static_cast<uint32_t>(stream.size()));
  enum Instance { kHigh, kLow, kEmpty };
  auto expectOnly = [&](Instance instance, int step) {
    const int64_t* amounts = doc.SectionAmounts();
    const uint8_t* counts = doc.SectionAmountCounts();
    for (int slot = 0; slot < kSectionAreaAmounts; ++slot) {
      const bool filled = (instance == kHigh && (slot == 51 || slot == 52)) || (instance == kLow && slot < 2);
      EXPECT_EQ(amounts[slot], filled ? (instance == kHigh ? 500 : 700) : 0) << "step " << step << " slot " << slot;
      EXPECT_EQ(counts[slot], filled ? 1 : 0) << "step " << step << " slot " << slot;
    }
  };
  int step = 0;
  for (int round = 0; round < 2; ++round) {  // the second round takes the kept outcomes
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    expectOnly(kHigh, step++);
    ASSERT_TRUE(doc.FindSection(35, 0));
    expectOnly(kLow, step++);
    ASSERT_TRUE(doc.FindSection(35, kFindSectionCurrent));
    expectOnly(kLow, step++);
    ASSERT_TRUE(doc.PushFrame());  // a frame of its own, over the low instance
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    expectOnly(kHigh, step++);
    ASSERT_TRUE(doc.PopFrame());
    expectOnly(kLow, step++);
    ASSERT_TRUE(doc.PushFrame());  // the frame removed, taken again
    expectOnly(kEmpty, step++);
    ASSERT_TRUE(doc.FindSection(35, 0));  // the instance after the low one
    expectOnly(kEmpty, step++);
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    expectOnly(kHigh, step++);
    ASSERT_TRUE(doc.PopFrame());
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    expectOnly(kHigh, step++);
    ASSERT_FALSE(doc.FindSection(36, kFindSectionFirst));
    expectOnly(kEmpty, step++);
  }
  std::vector<Instance> walked;
  const Instance order[] = {kHigh, kLow, kEmpty};
  DocHandlerMap sections;
  sections[35].push_back([&] {
    expectOnly(order[walked.size() % 3], 100 + static_cast<int>(walked.size()));
    walked.push_back(order[walked.size() % 3]);
  });
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  doc.Walk(sections, {}, nullptr);
  EXPECT_EQ(walked.size(), 3u);
}

TEST_F(ClientDocTest, AFieldSearchFindsWhatAScanOfTheItemsFinds) {
  // Every occurrence of each code, found by the document (whose index jumps
  // to it and, from the second time on, copies its decoded item) and by a
  // plain read and decode of the items in turn: the same items, positions
  // and occurrence numbers, in and out of Quebec mode.
  const uint32_t length = static_cast<uint32_t>(stream_.size());
  for (bool quebec : {false, true}) {
    doc_.SetQuebecMode(quebec);
    for (int pass = 0; pass < 2; ++pass) {
      for (uint16_t code : {102, 12818, 13092, 12004, 12002, 9988, 9989, 13705, 1016, 17000}) {
        uint32_t found = 0;
        uint32_t position = 0;
        bool more = doc_.FindField(code, kFindRestart);
        while (position < length) {
          const uint32_t start = position;
          FieldValue item;
          uint16_t c = 0;
          ReadItemAt(stream_.data(), length, position, -1, quebec, item, c);
          if (c != code) continue;
          DecodeFieldItem(item);
          item.occurrence = ++found;
          ASSERT_TRUE(more) << code << " " << found;
          EXPECT_EQ(doc_.LastItemPosition(), start) << code;
          EXPECT_EQ(std::memcmp(doc_.CurrentItem(), &item, sizeof item), 0) << code << " " << found << quebec;
          more = doc_.FindField(code, kFindNext);
        }
        EXPECT_FALSE(more) << code;
        EXPECT_EQ(doc_.Cursor(), length) << code;
      }
    }
  }
  doc_.SetQuebecMode(false);
}
