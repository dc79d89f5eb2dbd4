// The next-year history record: the writers' entries byte for byte, the
// buffers and the plan rule, CopyHist, AgeCarryForwardByYear,
// CapAmountsByTotal, and a record stored under file 1006 and read back as
// next year's input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "investments/capamounts.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::StreamItem;

constexpr uint16_t kVar = 13369;          // Amount-CF
constexpr uint16_t kNetIncomeH = 12075;   // Net-Income.h, section 49 (carried)
constexpr uint16_t kNameCc = 11017;       // Name.cc, section 23 (not carried)
constexpr uint16_t kDebtNt = 13875;       // Debt.nt, section 125 (carried)
constexpr uint16_t kDistribNt = 13874;    // Distrib.nt, section 125 (not carried)
constexpr uint16_t kStreetNt = 14023;     // Street.nt, section 120 (carried)
constexpr uint16_t kEquityCf = 14306;     // EquityCr-CF, section 76
constexpr uint32_t kClient = 4711;

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      std::free(FamilyTable[p].stream);
      FamilyTable[p] = PersDBRec{};
    }
    PlanNumber = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    SetMemFileLimitForTesting(0);
    PlanNumber = 0;
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      std::free(FamilyTable[p].stream);
      FamilyTable[p] = PersDBRec{};
    }
    SelectPerson(0);
  }
  // Gives person 0 the stream as client data.
  void GiveStream(const std::string& stream, bool quebec = false) {
    testsupport::SetEntryStream(FamilyTable[0], stream);
    FamilyTable[0].clientNumber = kClient;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[0].clientNumber = kClient;
    PersonSlots[0].QuebecReturn = quebec ? 1 : 0;
    SelectPerson(0);
  }
  // The raw bytes of buffer index of person 0.
  static std::string Bytes(int32_t index = 0) {
    const int32_t kept = CurrentHistBuffer;
    SelectHistBuffer(index);
    cMemFile* f = HistBuffer(0, false);
    SelectHistBuffer(kept);
    if (!f) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

// The entries of a record as "code:text" joined by '|' (0x7F shown as <end>).
std::string Decode(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i + 2 <= bytes.size();) {
    const uint16_t code = ReadU16(reinterpret_cast<const unsigned char*>(bytes.data() + i));
    i += 2;
    size_t nul = bytes.find('\0', i);
    if (nul == std::string::npos) return out + "|<cut>";
    std::string text = bytes.substr(i, nul - i);
    if (text == "\x7F") text = "<end>";
    if (!out.empty()) out += "|";
    out += std::to_string(code) + ":" + text;
    i = nul + 1;
  }
  return out;
}

TEST_F(HistoryTest, AmountEntriesFollowTheSubCodeRule) {
  struct Case {
    const char* name;
    bool quebec;
    int64_t amount;
    uint16_t subCode;
    int64_t second;
    const char* expected;
  };
  const Case cases[] = {
      {"zero amount, 5 cents under 9951, Quebec filer", true, 0, 9951, 5, "13369:0.00^|9951:0.05^"},
      {"9951 dropped before the zero test for a non-Quebec filer", false, 0, 9951, 5, ""},
      {"9951 dropped, the first amount alone", false, 123456, 9951, 5, "13369:1234.56^"},
      {"equal amounts give one entry", true, 123456, 9951, 123456, "13369:1234.56^"},
      {"other province sub-codes pass", false, -5, 9956, 250000, "13369:-0.05^|9956:2500.00^"},
      {"second amount ignored without a sub-code", true, 0, 0, 700, ""},
      {"both zero", true, 0, 9951, 0, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    PersonSlots[0].QuebecReturn = c.quebec ? 1 : 0;
    AddHistAmount(0, kVar, c.amount, c.subCode, c.second);
    EXPECT_EQ(Decode(Bytes()), c.expected) << c.name;
  }
}

TEST(HistAmountTextTest, GivesThePrintfTextCutToTheSize) {
  // The text as printf would write it: sign, at least three digits with the
  // point before the last two, and "^", cut to size - 1 characters.
  auto printed = [](int64_t cents, uint32_t size) {
    const uint64_t m = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03llu", static_cast<unsigned long long>(m));
    const int n = static_cast<int>(std::strlen(digits));
    char out[40];
    std::snprintf(out, size, "%s%.*s.%s^", cents < 0 ? "-" : "", n - 2, digits, digits + n - 2);
    return std::string(out);
  };
  const int64_t amounts[] = {0, 1, -1, 9, 10, -99, 100, -100, 999, 1000, 123456, -123456, 100000000,
                             INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (int64_t cents : amounts) {
    for (uint32_t size : {1u, 2u, 3u, 4u, 5u, 6u, 10u, 22u, 23u, 24u, 32u}) {
      char out[40];
      std::memset(out, '#', sizeof out);
      HistAmountText(cents, out, size);
      EXPECT_EQ(std::string(out), printed(cents, size)) << cents << " size " << size;
      EXPECT_EQ(out[size], '#') << "nothing is written beyond the size";
    }
  }
}

TEST_F(HistoryTest, EntriesAreLittleEndianCodesWithTextAndNul) {
  PersonSlots[0].QuebecReturn = 1;
  EXPECT_EQ(AddHistAmount(0, kVar, 0, 9951, 5), 8) << "the size of the last entry";
  // 13369 = 0x3439, 9951 = 0x26DF.
  EXPECT_EQ(Bytes(), std::string("\x39\x34" "0.00^\0" "\xDF\x26" "0.05^\0", 16));
  AddHistGroup(0, 0);
  AddHistGroup(0, -1);
  AddHistSubGroup(0, -1);
  EXPECT_EQ(Bytes().substr(16), std::string("\x0F\x27\x7F\0\x0F\x27\x7F\0\x05\x27\x7F\0", 12));
}

TEST_F(HistoryTest, ValueTextsOfTheWriters) {
  AddHistAmountInt(0, kVar, 150000, 0, 0, 2003);
  AddHistAmountInt(0, kVar, 150000, 0, 0, 0);
  AddHistAmountInt(0, kVar, -1, 0, 0, -4);
  AddHistAmountText(0, kVar, 25000, 0, 0, "2");
  AddHistAmountText(0, kVar, 25000, 0, 0, "");
  AddHistAmountText(0, kVar, 25000, 0, 0, nullptr);
  EXPECT_EQ(AddHistInt(0, kVar, 0), 0);
  EXPECT_EQ(AddHistInt(0, kVar, -3), 5);
  EXPECT_EQ(AddHistRecord(0, kVar, ""), 0);
  EXPECT_EQ(AddHistRecord(0, kVar, nullptr), 0);
  AddHistGroup(0, 49);
  AddHistSubGroup(0, 7);
  EXPECT_EQ(Decode(Bytes()),
            "13369:1500.00^ 2003|13369:1500.00^ 0|13369:-0.01^ -4|13369:250.00^ 2|13369:250.00^|13369:250.00^|"
            "13369:-3|9998:49|9988:7");
}

TEST_F(HistoryTest, RatesKeepSevenSignificantDigits) {
  struct Case {
    double fraction;
    const char* expected;  // "" for nothing written
  };
  const Case cases[] = {
      {0.0000001, ""},       {0.0, ""},          {-0.5, ""},
      {HUGE_VAL, ""},        {NAN, ""},
      {0.25, "25."},         {0.125, "12.5"},    {1.0 / 3.0, "33.33333"},
      {0.005, "0.5"},        {0.0005, "5.e-002"},
      {0.00012345678, "1.234568e-002"},          {100000.0, "1.e+007"},
      {1.0, "100."},         {12345.678, "1234568."},
  };
  for (const Case& c : cases) {
    SetUp();
    AddHistRate(0, kVar, c.fraction);
    EXPECT_EQ(Decode(Bytes()), *c.expected ? std::string("13369:") + c.expected : "") << c.fraction;
  }
}

TEST_F(HistoryTest, TextPairsAreCutToSixtyCharacters) {
  const std::string a(70, 'a'), b(65, 'b');
  EXPECT_EQ(AddHistTextPair(0, kVar, a.c_str(), b.c_str()), 121 + 3);
  EXPECT_EQ(AddHistTextPair(0, kVar, "x", ""), 0);
  EXPECT_EQ(AddHistTextPair(0, kVar, nullptr, "y"), 0);
  EXPECT_EQ(Decode(Bytes()), "13369:" + std::string(60, 'a') + " " + std::string(60, 'b'));
}

TEST_F(HistoryTest, BuffersZeroToTwo) {
  SelectHistBuffer(7);
  EXPECT_EQ(CurrentHistBuffer, 2);
  AddHistInt(0, kVar, 2);
  SelectHistBuffer(-1);
  EXPECT_EQ(CurrentHistBuffer, 0);
  AddHistInt(0, kVar, 1);
  EXPECT_EQ(Decode(Bytes(0)), "13369:1");
  EXPECT_EQ(Bytes(1), "");
  EXPECT_EQ(Decode(Bytes(2)), "13369:2");
  EXPECT_EQ(PersonSlots[0].ownedFiles[0]->Capacity(), kHistoryBufferSize);
}

// Under a plan other than 0 only a return after a bankruptcy feeds buffer 0.
TEST_F(HistoryTest, PlanKeepsOnlyThePostBankruptcyRecord) {
  testsupport::TempStore store;
  ASSERT_EQ(store.initResult(), 0);
  GiveStream(StreamItem(100, "1"));
  PlanNumber = 1;
  // An earlier record of this client and plan.
  std::string earlier = StreamItem(kVar, "1.00^");
  uint32_t size = static_cast<uint32_t>(earlier.size());
  ASSERT_TRUE(AccessDB3(kFlatStore, kFileHistory, earlier.data(), &size, kClient, 1));

  EXPECT_EQ(AddHistInt(0, kVar, 5), 0);
  SelectHistBuffer(2);
  EXPECT_EQ(AddHistInt(0, kVar, 6), 4);
  SelectHistBuffer(0);
  EXPECT_EQ(Bytes(0), "");
  EXPECT_EQ(Decode(Bytes(2)), "13369:6");
  SaveHistBuffer();
  EXPECT_EQ(testsupport::ReadStoredRecord(kFileHistory, kClient, 1), earlier) << "an empty record stores nothing";

  PersonSlots[0].bankruptcyStatus = 2;
  EXPECT_EQ(AddHistInt(0, kVar, 5), 4);
  SaveHistBuffer();
  EXPECT_EQ(testsupport::ReadStoredRecord(kFileHistory, kClient, 1), StreamItem(kVar, "5"));
}

// A write the buffer cannot take leaves the buffer as it was: no variable
// number without its text, no amount without its 9951 companion.
TEST_F(HistoryTest, AnAppendIsAllOrNothing) {
  PersonSlots[0].QuebecReturn = 1;
  SetMemFileLimitForTesting(kHistoryBufferSize);
  const std::string text(kHistoryBufferSize - 3 - 10, 'x');
  ASSERT_EQ(AddHistRecord(0, kVar, text.c_str()), static_cast<int32_t>(kHistoryBufferSize - 10));
  // 10 bytes left: the amount entry (2 + 8) fits, its companion would not.
  EXPECT_EQ(AddHistAmount(0, kVar, 0, 9951, 5), 0);
  EXPECT_EQ(AddHistRecord(0, kVar, "0123456789"), 0);
  EXPECT_EQ(Bytes().size(), kHistoryBufferSize - 10);
  EXPECT_EQ(AddHistRecord(0, kVar, "0.05^"), 8) << "what fits is still written";
  EXPECT_EQ(Decode(Bytes()), "13369:" + text + "|13369:0.05^");
}

TEST_F(HistoryTest, CopyHistCarriesFlaggedVariablesInTheirSections) {
  GiveStream(StreamItem(100, "1") +
                 // Section 49 with a flagged amount and its Quebec value.
                 StreamItem(9998, "49") + StreamItem(kNetIncomeH, "1234.56^") + StreamItem(9951, "1000.00^") +
                 StreamItem(9999, "\x7F") +
                 // Section 23 holds nothing flagged.
                 StreamItem(9998, "23") + StreamItem(kNameCc, "Jean") + StreamItem(9999, "\x7F") +
                 // Section 125: an unflagged sub-section, then a flagged item
                 // of the section itself; the tick byte is not carried.
                 StreamItem(9998, "125") + StreamItem(9988, "3") + StreamItem(kDistribNt, "2") +
                 StreamItem(9989, "\x7F") + StreamItem(kDebtNt, "\xFB" "500.00") + StreamItem(9999, "\x7F") +
                 // A flagged item outside sections; a text with a second part.
                 StreamItem(kStreetNt, "12 Rue Principale") +
                 // Section 120 with a flagged sub-section, cut off before its ends.
                 StreamItem(9998, "120") + StreamItem(9988, "2") + StreamItem(kStreetNt, "7 Elm"),
             true);
  CopyHist();
  EXPECT_EQ(Decode(Bytes()),
            "9998:49|12075:1234.56|9951:1000.00|9999:<end>|"
            "9998:125|13875:500.00|9999:<end>|"
            "14023:12 Rue Principale|"
            "9998:120|9988:2|14023:7 Elm|9989:<end>|9999:<end>");
}

TEST_F(HistoryTest, CopyHistWithoutClientDataCopiesNothing) {
  PersonSlots[0].pPersDBRec = nullptr;
  CopyHist();
  EXPECT_EQ(Bytes(), "");
  GiveStream("");
  CopyHist();
  EXPECT_EQ(Bytes(), "");
}

// N = 5, L = 2004: slots 2000..2004 and the current year 2005.  The 150.00
// used takes 2000's 100.00 whole and 50.00 of 2002's 200.00 (150.00 left);
// 1999 has expired, the input's 2005 entry gives way to the current 50.00,
// and the amount outside section 76 is not read.
TEST_F(HistoryTest, AgeCarryForwardByYearUsesTheOldestFirst) {
  GiveStream(StreamItem(100, "1") + StreamItem(kEquityCf, "999.00^ 2001") + StreamItem(9998, "76") +
             StreamItem(kEquityCf, "100.00^ 2000") + StreamItem(kEquityCf, "75.00^ 1999") +
             StreamItem(kEquityCf, "200.00^ 2002") + StreamItem(kEquityCf, "30.00^ 2005") + StreamItem(9999, "\x7F") +
             StreamItem(9998, "76") + StreamItem(kEquityCf, "20.00^ 2004") + StreamItem(9999, "\x7F"));
  AgeCarryForwardByYear(kEquityCf, 5000, 15000, 2004, 5, 76);
  EXPECT_EQ(Decode(Bytes()), "14306:150.00^ 2002|14306:20.00^ 2004|14306:50.00^ 2005");

  // The whole stream (section 0); everything used but the current year.
  SetUp();
  GiveStream(StreamItem(100, "1") + StreamItem(kEquityCf, "999.00^ 2001") + StreamItem(9998, "76") +
             StreamItem(kEquityCf, "100.00^ 2000") + StreamItem(9999, "\x7F"));
  AgeCarryForwardByYear(kEquityCf, 5000, 200000, 2004, 5, 0);
  EXPECT_EQ(Decode(Bytes()), "");
  AgeCarryForwardByYear(kEquityCf, 5000, 109900, 2004, 5, 0);
  EXPECT_EQ(Decode(Bytes()), "14306:50.00^ 2005");
}

TEST(CapAmountsByTotal, SharesTheTotalInListOrder) {
  int64_t total = 100, a = 70, b = 50;
  CapAmountsByTotal(&total, {&a, &b});
  EXPECT_EQ(a, 70);
  EXPECT_EQ(b, 30);
  EXPECT_EQ(total, 0);
  total = 200, a = 70, b = 50;
  int64_t c = 40;
  CapAmountsByTotal(&total, {&a, nullptr, &b});
  EXPECT_EQ(total, 130) << "the list ends at the null pointer";
  EXPECT_EQ(b, 50);
  total = 10;
  CapAmountsByTotal(&total, {&a, &c});
  EXPECT_EQ(a, 10);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(total, 0);
}

// The record stored under file 1006 is next year's input: read back and
// copied by CopyHist, it gives the same entries (the "^" marks aside).
TEST_F(HistoryTest, StoredRecordReadsBackAsNextYearsInput) {
  testsupport::TempStore store;
  ASSERT_EQ(store.initResult(), 0);
  GiveStream(StreamItem(100, "1") + StreamItem(9998, "49") + StreamItem(kNetIncomeH, "40000.00^") +
                 StreamItem(9951, "39000.00^") + StreamItem(9999, "\x7F"),
             true);
  CopyHist();
  AddHistGroup(0, 76);
  AgeCarryForwardByYear(kEquityCf, 5000, 0, 2004, 5, 0);
  AddHistGroup(0, -1);
  SaveHistBuffer();
  const std::string stored = testsupport::ReadStoredRecord(kFileHistory, kClient, 0);
  EXPECT_EQ(stored, Bytes());
  EXPECT_EQ(Decode(stored), "9998:49|12075:40000.00|9951:39000.00|9999:<end>|9998:76|14306:50.00^ 2005|9999:<end>");

  // Next year: the stored record is the input.
  ResetPersonSlot(0);
  GiveStream(StreamItem(100, "1") + stored, true);
  CopyHist();
  AgeCarryForwardByYear(kEquityCf, 1000, 2000, 2005, 5, 76);
  EXPECT_EQ(Decode(Bytes()),
            "9998:49|12075:40000.00|9951:39000.00|9999:<end>|14306:30.00^ 2005|14306:10.00^ 2006");
}

// A record over 65,535 bytes is stored whole, not cut at a 16-bit length.
TEST_F(HistoryTest, LongRecordIsStoredWhole) {
  testsupport::TempStore store;
  ASSERT_EQ(store.initResult(), 0);
  GiveStream(StreamItem(100, "1"));
  const std::string text(200, 't');
  for (int i = 0; i < 400; ++i) AddHistRecord(0, kVar, text.c_str());
  ASSERT_EQ(Bytes().size(), 400u * 203u);
  SaveHistBuffer();
  const std::string stored = testsupport::ReadStoredRecord(kFileHistory, kClient, 0);
  EXPECT_EQ(stored.size(), 400u * 203u);
  EXPECT_EQ(stored, Bytes());
}

}  // namespace
