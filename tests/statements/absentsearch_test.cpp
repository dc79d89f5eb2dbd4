// The statement steps' search from the section start (stmtread::First)
// leaves out a search for a code the section lacks while the document stands
// where such a search leaves it, and a walk over a code's entries
// (ForEachKeptEntry) gives again what the same walk found before.  Left out
// or made, the searches and walks must give the same entries and leave the
// document the same: the same answers, cursor, group mark, section, frames,
// current item and, after a search that found an item, last item position,
// whatever reads and moves come between.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "statements/docentries.h"
#include "statements/netincome.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr uint16_t kIncome = 12004;
constexpr uint16_t kExpenses = 12727;
constexpr uint16_t kInventory = 12725;
constexpr uint16_t kReserve = 13419;
constexpr uint16_t kPartner = 12302;
constexpr uint16_t kCcaClass = 13572;
constexpr uint16_t kUccOpen = 13575;
constexpr uint16_t kNetIncomeOv = 12005;
// Codes in no section, in some, and in groups.
constexpr uint16_t kCodes[] = {kIncome, kExpenses, kInventory, kReserve, kPartner, kCcaClass, kUccOpen, kNetIncomeOv};

// Three statements: one with several entries and a class group, a bare one,
// one with other entries; a section of another kind between them.
struct Stream {
  std::string bytes;
  std::vector<uint32_t> itemStarts;
};

Stream MakeStream() {
  Stream s;
  testsupport::StreamBuilder b;
  const auto item = [&](uint16_t code, const std::string& text) {
    s.itemStarts.push_back(static_cast<uint32_t>(b.Bytes().size()));
    b.Item(code, text);
  };
  item(9998, "35");
  item(12002, "1");
  item(kIncome, "100.00");
  item(9951, "150.00");  // its Quebec value
  item(kIncome, "200.00");
  item(kExpenses, "50.00");
  item(kCcaClass, "8");
  item(9988, "109");
  item(kUccOpen, "1000.00");
  item(9989, "");
  item(kPartner, "50 Brown");
  item(9999, "");
  item(9998, "36");
  item(kIncome, "7.00");
  item(9999, "");
  item(9998, "35");
  item(12002, "2");
  item(9999, "");
  item(9998, "35");
  item(12002, "7");
  item(kReserve, "30.00");
  item(kNetIncomeOv, "12.00");
  item(9999, "");
  s.bytes = b.Bytes();
  return s;
}

std::string Bytes(FieldValue item) {
  item.occurrence = 0;
  return std::string(reinterpret_cast<const char*>(&item), sizeof item);
}

// What can be seen of the document after an operation (the occurrence
// number of the current item aside: a search left out does not set the
// shared counter back to 0, and nothing reads the number; the last item
// position only after a search that found an item, where it is read).
std::string Seen(cClientDoc& doc, bool answer, bool found) {
  char state[96];
  std::snprintf(state, sizeof state, "|%d %u %d %u %u %d", answer ? 1 : 0, doc.Cursor(), doc.GroupMark(),
                doc.SectionStart(), found ? doc.LastItemPosition() : 0, doc.FrameCount());
  return Bytes(*doc.CurrentItem()) + state;
}

// A run of random operations on a document over stream, the searches from
// the section start through stmtread::First and walks through
// ForEachKeptEntry; what each left and gave.  leftOut counts the searches
// First knew to change nothing, walksGiven the walks given from the keeping.
std::vector<std::string> RunOperations(const Stream& stream, bool leaveOut, uint32_t seed, int* leftOut,
                                       int* walksGiven) {
  LeaveOutAbsentSearches = leaveOut;
  cClientDoc doc(stream.bytes.c_str(), static_cast<uint32_t>(stream.bytes.size()));
  std::mt19937 random(seed);
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<std::string> seen;
  for (int step = 0; step < 400; ++step) {
    const uint16_t code = kCodes[pick(sizeof kCodes / sizeof kCodes[0])];
    bool answer = false;
    bool found = false;  // a search that found an item
    const size_t op = pick(18);
    switch (op) {
      case 0: answer = doc.FindSection(35, kFindSectionFirst); break;
      case 1: answer = doc.FindSection(35, kFindSectionCurrent); break;
      case 2: answer = doc.FindSection(pick(2) ? 35 : 36, 0); break;
      case 3: answer = doc.FindField(code, kFindNext | kFindInSection); break;
      case 4: answer = doc.IsGroupStart(); break;
      case 5: answer = doc.FindField(code, kFindRestart | kFindInGroup); break;
      case 6: answer = doc.Seek(stream.itemStarts[pick(stream.itemStarts.size())]); break;
      case 7: answer = pick(2) ? doc.PushFrame() : doc.PopFrame(); break;
      case 8: answer = doc.SetQuebecMode(pick(2) != 0); break;
      case 9: answer = doc.FindField(code, kFindRestart); break;
      case 10:
      case 11: {
        if (leaveOut && stmtread::KeptWalk(&doc, code)) ++*walksGiven;
        std::string items;
        ForEachKeptEntry(&doc, code, [&](const FieldValue& v) { items += Bytes(v); });
        seen.push_back(items);
        break;
      }
      default: {
        const stmtread::AbsentCodes& a = *stmtread::LastAbsent;
        if (a.generation == doc.Generation() && a.sectionStart == doc.SectionStart() &&
            stmtread::LeftOut(a, &doc, code))
          ++*leftOut;
        answer = stmtread::First(&doc, code);
        break;
      }
    }
    if (answer && (op == 3 || op == 5 || op == 9 || op >= 12)) found = true;
    seen.push_back(Seen(doc, answer, found));
  }
  LeaveOutAbsentSearches = true;
  return seen;
}

TEST(AbsentSearchTest, LeftOutSearchesAndKeptWalksLeaveTheDocumentAsMadeOnes) {
  testsupport::ResetForSectionLoad();
  const Stream stream = MakeStream();
  int leftOut = 0;
  int walksGiven = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    int none = 0;
    const std::vector<std::string> made = RunOperations(stream, false, seed, &none, &none);
    EXPECT_EQ(none, 0);
    const std::vector<std::string> kept = RunOperations(stream, true, seed, &leftOut, &walksGiven);
    ASSERT_EQ(kept.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) ASSERT_EQ(kept[i], made[i]) << "step " << i;
  }
  // The runs do leave searches out and give kept walks.
  EXPECT_GT(leftOut, 200);
  EXPECT_GT(walksGiven, 50);
}

// After the section is read again to its end (its end item the current
// item), a search for a code the section is known to lack clears the item
// without searching; the document is left as the search leaves it.
TEST(AbsentSearchTest, AKnownAbsentSearchAfterTheSectionEndClearsTheItem) {
  testsupport::ResetForSectionLoad();
  const Stream stream = MakeStream();
  const auto run = [&](bool leaveOut, bool* itemSet) {
    LeaveOutAbsentSearches = leaveOut;
    cClientDoc doc(stream.bytes.c_str(), static_cast<uint32_t>(stream.bytes.size()));
    std::vector<std::string> seen;
    EXPECT_TRUE(doc.FindSection(35, kFindSectionFirst));
    EXPECT_FALSE(stmtread::First(&doc, kReserve));
    for (int round = 0; round < 2; ++round) {
      EXPECT_TRUE(doc.FindSection(35, kFindSectionCurrent));
      const stmtread::AbsentCodes& a = *stmtread::LastAbsent;
      if (itemSet && round == 1)
        *itemSet = doc.Cursor() == a.endCursor && !stmtread::CurrentItemClear(&doc) &&
                   stmtread::KnownAbsent(&doc, kReserve);
      const bool answer = stmtread::First(&doc, kReserve);
      seen.push_back(Seen(doc, answer, false));
      seen.push_back(Seen(doc, doc.FindField(kIncome, kFindNext | kFindInSection), false));
    }
    LeaveOutAbsentSearches = true;
    return seen;
  };
  const std::vector<std::string> made = run(false, nullptr);
  bool itemSet = false;
  EXPECT_EQ(run(true, &itemSet), made);
  EXPECT_TRUE(itemSet);  // the case above is the one tested
}

// A document made later over a stream of the same layout (the same section
// starts) searches again: what was found absent, and what walks found, is
// kept for its document alone.
TEST(AbsentSearchTest, AbsentCodesServeTheirDocumentAlone) {
  testsupport::ResetForSectionLoad();
  testsupport::StreamBuilder withOv;
  withOv.Item(9998, "35").Item(12002, "1").Item(kNetIncomeOv, "5.00").Item(9999, "");
  testsupport::StreamBuilder without;
  without.Item(9998, "35").Item(12002, "1").Item(kIncome, "5.00").Item(9999, "");
  ASSERT_EQ(withOv.Bytes().size(), without.Bytes().size());
  {
    cClientDoc doc(without.Bytes().c_str(), static_cast<uint32_t>(without.Bytes().size()));
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    EXPECT_FALSE(stmtread::First(&doc, kNetIncomeOv));
    EXPECT_FALSE(stmtread::First(&doc, kReserve));
    EXPECT_FALSE(stmtread::First(&doc, kNetIncomeOv));
    for (int walk = 0; walk < 2; ++walk) {
      int64_t sum = 0;
      ForEachKeptEntry(&doc, kIncome, [&](const FieldValue& v) { sum += v.amount; });
      EXPECT_EQ(sum, 500);
    }
  }
  cClientDoc doc(withOv.Bytes().c_str(), static_cast<uint32_t>(withOv.Bytes().size()));
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  EXPECT_FALSE(stmtread::First(&doc, kReserve));
  int entries = 0;
  ForEachKeptEntry(&doc, kIncome, [&](const FieldValue&) { ++entries; });
  EXPECT_EQ(entries, 0);
  ASSERT_TRUE(stmtread::First(&doc, kNetIncomeOv));
  EXPECT_EQ(doc.CurrentItem()->amount, 500);
}

// Codes that share a slot of the absent codes are all kept, each left out
// on the next round; past the most the set holds, a code is searched again
// (and still found absent).  Left out or made, the searches leave the
// document the same.
TEST(AbsentSearchTest, CodesOfOneSlotAreAllLeftOutAndAFullSetSearchesAgain) {
  testsupport::ResetForSectionLoad();
  testsupport::StreamBuilder b;
  b.Item(9998, "35").Item(12002, "1").Item(kIncome, "5.00").Item(9999, "");
  const std::string bytes = b.Bytes();
  // Codes of the slot of kExpenses, then codes enough to fill the set.
  std::vector<uint16_t> codes;
  for (uint32_t c = 1; c < 65536 && codes.size() < 12; ++c)
    if (c != kIncome && stmtread::AbsentSlot(static_cast<uint16_t>(c)) == stmtread::AbsentSlot(kExpenses))
      codes.push_back(static_cast<uint16_t>(c));
  const size_t sameSlot = codes.size();
  ASSERT_EQ(sameSlot, 12u);
  for (uint16_t c = 20000; codes.size() < stmtread::AbsentCodes::kMostHeld + 8; ++c) codes.push_back(c);
  const auto run = [&](bool leaveOut, std::vector<int>* leftOut) {
    LeaveOutAbsentSearches = leaveOut;
    cClientDoc doc(bytes.c_str(), static_cast<uint32_t>(bytes.size()));
    std::vector<std::string> seen;
    EXPECT_TRUE(doc.FindSection(35, kFindSectionFirst));
    for (int round = 0; round < 2; ++round) {
      for (uint16_t code : codes) {
        const stmtread::AbsentCodes& a = *stmtread::LastAbsent;
        if (leftOut)
          leftOut->push_back(a.generation == doc.Generation() && a.sectionStart == doc.SectionStart() &&
                             stmtread::LeftOut(a, &doc, code));
        const bool answer = stmtread::First(&doc, code);
        seen.push_back(Seen(doc, answer, false));
      }
      // A search that finds an item between the rounds.
      const bool found = stmtread::First(&doc, kIncome);
      seen.push_back(Seen(doc, found, found));
      stmtread::First(&doc, codes[0]);
    }
    LeaveOutAbsentSearches = true;
    return seen;
  };
  const std::vector<std::string> made = run(false, nullptr);
  std::vector<int> leftOut;
  const std::vector<std::string> kept = run(true, &leftOut);
  ASSERT_EQ(kept, made);
  ASSERT_EQ(leftOut.size(), 2 * codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(leftOut[i]);  // the first round searches every code
    // The second round leaves out every code the set holds: all of one
    // slot, and the first kMostHeld codes.
    EXPECT_EQ(leftOut[codes.size() + i] != 0, i < stmtread::AbsentCodes::kMostHeld);
  }
  EXPECT_GE(stmtread::AbsentCodes::kMostHeld, sameSlot);
}

// A walk of a code the section is known to lack, made where such a search
// leaves the document, finds nothing and keeps nothing: the walks kept for
// other codes stay, whatever place in the keeping they have.
TEST(AbsentSearchTest, WalksOfAbsentCodesLeaveTheKeptWalksInPlace) {
  testsupport::ResetForSectionLoad();
  testsupport::StreamBuilder b;
  b.Item(9998, "35").Item(12002, "1").Item(kIncome, "5.00").Item(kIncome, "7.00").Item(9999, "");
  const std::string bytes = b.Bytes();
  cClientDoc doc(bytes.c_str(), static_cast<uint32_t>(bytes.size()));
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  std::vector<uint16_t> absent;
  for (uint16_t c = 20000; c < 20040; ++c) absent.push_back(c);
  for (uint16_t c : absent) EXPECT_FALSE(stmtread::First(&doc, c));
  const auto walkIncome = [&] {
    int64_t sum = 0;
    ForEachKeptEntry(&doc, kIncome, [&](const FieldValue& v) { sum += v.amount; });
    return sum;
  };
  EXPECT_EQ(walkIncome(), 1200);
  const std::string afterWalk = Seen(doc, false, false);
  for (uint16_t c : absent) {
    int entries = 0;
    ForEachKeptEntry(&doc, c, [&](const FieldValue&) { ++entries; });
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(Seen(doc, false, false), afterWalk);
  }
  EXPECT_NE(stmtread::KeptWalk(&doc, kIncome), nullptr);
  EXPECT_EQ(walkIncome(), 1200);
}

}  // namespace
