// Line-source records: stored byte for byte little-endian, names cut to 61
// characters, read back in order, appended at the end whatever a reader
// left, and gone with every slot reset.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/personstate.h"
#include "common/memfile.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "person/personslots.h"

namespace {

class LineSources : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
  }
  void TearDown() override {
    SetMemFileLimitForTesting(0);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
  }
  static cMemFile* List(int32_t person) { return PersonSlots[person].ownedFiles[kLineSourceFile]; }
  // The names of the person's records, walking as the readers do.
  static std::vector<std::string> Walk(int32_t person) {
    std::vector<std::string> names;
    for (const LineSource* r = NextLineSource(person, 1); r; r = NextLineSource(person, 2)) names.push_back(r->name);
    return names;
  }
  static int32_t Add(int32_t person, const char* name, int64_t amount1 = 100) {
    return AddLineSource(person, 0, 437, name, 131, 26, amount1, 0, 1.0f);
  }
};

TEST_F(LineSources, ARecordIsStoredLittleEndianAndReadBackFieldByField) {
  ASSERT_EQ(AddLineSource(0, 0, 437, "EMPLOYER INC", 131, 26, 0x0102030405060708, -2, 0.5f), 1);
  ASSERT_EQ(AddLineSource(0, 1, 1641, "CAFE", 0, 0, 1234567, -250000, 1.0f), 1);
  ASSERT_NE(List(0), nullptr);
  ASSERT_EQ(List(0)->Size(), 2 * kLineSourceRecordSize);

  // The stored bytes of the first record, field by field.
  uint8_t bytes[kLineSourceRecordSize];
  ASSERT_EQ(List(0)->Read(bytes, 0, sizeof bytes, sizeof bytes), static_cast<int32_t>(sizeof bytes));
  const uint8_t head[32] = {
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // amount1
      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // amount2 = -2
      0, 0, 0, 0,                                      // jurisdiction 0
      0xB5, 0x01, 0, 0,                                // line 437
      0x83, 0, 0, 0,                                   // code list 131
      0x1A, 0, 0, 0,                                   // code 26
  };
  EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
  uint8_t name[64] = "EMPLOYER INC";
  EXPECT_EQ(std::memcmp(bytes + 32, name, sizeof name), 0);
  const uint8_t tail[8] = {0x00, 0x00, 0x00, 0x3F, 0, 0, 0, 0};  // share 0.5f (0x3F000000), reserved 0
  EXPECT_EQ(std::memcmp(bytes + 96, tail, sizeof tail), 0);

  const LineSource* r = NextLineSource(0, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->amount1, 0x0102030405060708);
  EXPECT_EQ(r->amount2, -2);
  EXPECT_EQ(r->jurisdiction, 0u);
  EXPECT_EQ(r->line, 437u);
  EXPECT_EQ(r->codeList, 131u);
  EXPECT_EQ(r->code, 26u);
  EXPECT_STREQ(r->name, "EMPLOYER INC");
  EXPECT_EQ(r->share, 0.5f);
  EXPECT_EQ(r->reserved, 0u);
  r = NextLineSource(0, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->amount1, 1234567);
  EXPECT_EQ(r->amount2, -250000);
  EXPECT_EQ(r->jurisdiction, 1u);
  EXPECT_EQ(r->line, 1641u);
  EXPECT_EQ(r->codeList, 0u);
  EXPECT_STREQ(r->name, "CAFE");
  EXPECT_EQ(r->share, 1.0f);
  EXPECT_EQ(NextLineSource(0, 2), nullptr);
  EXPECT_EQ(NextLineSource(1, 1), nullptr) << "the other slot has no list";
}

TEST_F(LineSources, BothAmountsZeroStoreNothing) {
  EXPECT_EQ(AddLineSource(0, 0, 437, "PAYER", 131, 26, 0, 0, 1.0f), 0);
  EXPECT_EQ(List(0), nullptr) << "no list is made for nothing";
  EXPECT_EQ(AddLineSource(0, 1, 451, "PAYER", 131, 26, 0, 300, 1.0f), 1);
  EXPECT_EQ(AddLineSource(0, 0, 437, "PAYER", 131, 26, -300, 0, 1.0f), 1);
  EXPECT_EQ(Walk(0).size(), 2u);
}

TEST_F(LineSources, NamesAreCutTo61CharactersAndEndWithAZeroByte) {
  const std::string n61(61, 'A');
  const std::string n62 = std::string(61, 'B') + "C";
  const std::string n200(200, 'D');
  struct {
    const char* name;
    std::string expected;
  } cases[] = {{n61.c_str(), n61}, {n62.c_str(), std::string(61, 'B')}, {n200.c_str(), std::string(61, 'D')},
               {"", ""}, {nullptr, ""}};
  for (const auto& c : cases) ASSERT_EQ(Add(0, c.name), 1);
  uint8_t bytes[kLineSourceRecordSize];
  size_t i = 0;
  for (const LineSource* r = NextLineSource(0, 1); r; r = NextLineSource(0, 2), ++i) {
    ASSERT_LT(i, std::size(cases));
    EXPECT_EQ(std::string(r->name), cases[i].expected) << i;
    // This raw read leaves the shared position where the walk left it.
    ASSERT_EQ(List(0)->Read(bytes, static_cast<int32_t>(i * kLineSourceRecordSize), sizeof bytes, sizeof bytes),
              static_cast<int32_t>(sizeof bytes));
    for (int at = 32 + static_cast<int>(cases[i].expected.size()); at < 96; ++at)
      ASSERT_EQ(bytes[at], 0) << "record " << i << " name byte " << at - 32;
  }
  EXPECT_EQ(i, std::size(cases));
}

TEST_F(LineSources, NoListAndSlotsOutsideRangeGiveNullAtOnce) {
  EXPECT_EQ(NextLineSource(0, 1), nullptr);
  EXPECT_EQ(NextLineSource(0, 2), nullptr);
  EXPECT_EQ(List(0), nullptr);
  EXPECT_EQ(Add(2, "X"), 0);
  EXPECT_EQ(Add(-1, "X"), 0);
  EXPECT_EQ(NextLineSource(2, 1), nullptr);
  EXPECT_EQ(NextLineSource(-1, 1), nullptr);
}

// A reader that stops halfway leaves the shared position inside the list:
// the next append must still land after the last record.
TEST_F(LineSources, AnAppendAfterAHalfReadLandsAtTheEnd) {
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(Add(0, name), 1);
  ASSERT_NE(NextLineSource(0, 1), nullptr);  // reads A and stops
  ASSERT_EQ(Add(0, "D"), 1);
  EXPECT_EQ(Walk(0), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(List(0)->Size(), 4 * kLineSourceRecordSize);
  // After a full walk, too.
  ASSERT_EQ(Add(0, "E"), 1);
  EXPECT_EQ(Walk(0), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

// Every round starts by resetting both slots (the request loop and the
// dependants' rounds): the sources of the last round go with them, so the
// next round's appends do not repeat rows.
TEST_F(LineSources, TheRoundResetEmptiesTheList) {
  for (int round = 0; round < 3; ++round) {
    SelectPerson(0);
    ResetPersonSlot(0);
    SelectPerson(1);
    ResetPersonSlot(1);
    EXPECT_EQ(NextLineSource(0, 1), nullptr) << round;
    EXPECT_EQ(NextLineSource(1, 1), nullptr) << round;
    ASSERT_EQ(Add(0, "SLIP"), 1);
    ASSERT_EQ(Add(1, "SPOUSE SLIP"), 1);
    EXPECT_EQ(Walk(0), (std::vector<std::string>{"SLIP"})) << round;
    EXPECT_EQ(Walk(1), (std::vector<std::string>{"SPOUSE SLIP"})) << round;
  }
}

TEST_F(LineSources, TheListGrowsBy2048BytesAndAFailedWriteLosesOnlyThatRecord) {
  // No block for the list: nothing stored, no list.
  SetMemFileLimitForTesting(1024);
  EXPECT_EQ(Add(0, "LOST"), 0);
  EXPECT_EQ(List(0), nullptr);

  // The list opens with 2048 bytes, room for 19 whole records; the 20th
  // needs the list to grow, which the limit refuses.
  SetMemFileLimitForTesting(2048);
  for (int i = 0; i < 19; ++i) ASSERT_EQ(Add(0, std::to_string(i).c_str()), 1) << i;
  EXPECT_EQ(List(0)->Capacity(), 2048u);
  EXPECT_EQ(Add(0, "19"), 0);
  std::vector<std::string> names = Walk(0);
  ASSERT_EQ(names.size(), 19u);
  EXPECT_EQ(names.back(), "18");

  SetMemFileLimitForTesting(0);
  EXPECT_EQ(Add(0, "19"), 1);
  EXPECT_EQ(List(0)->Capacity(), 4096u);
  EXPECT_EQ(Walk(0).size(), 20u);
}

TEST(SlipTypeLabels, FederalAndQuebecLabels) {
  struct {
    int32_t slipType;
    const char* federal;
    const char* quebec;
    const char* business;
  } cases[] = {
      {2, "", "RELEVE 1,2", ""},           {4, "T5013", "RELEVE 15", "T5013"},
      {13, "T5013", "RELEVE 15", "T5013"}, {7, "T4A", "RELEVE 1,2", ""},
      {8, "T4RSP", "RELEVE 2", ""},        {9, "T4RIF", "RELEVE 2", ""},
      {10, "T4A(P)", "RELEVE 2", ""},      {11, "T4A(OAS)", "T4A(OAS)", ""},
      {18, "T4E", "T4E", ""},              {26, "T4", "RELEVE 1", ""},
      {29, "T4A-RCA", "T4A-RCA", ""},      {1, "", "", "T3"},
      {6, "", "", "T3"},                   {0, "", "", ""},
      {99, "", "", ""},                    {-1, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(SlipTypeLabel(c.slipType, 0), c.federal) << c.slipType;
    EXPECT_STREQ(SlipTypeLabel(c.slipType, 1), c.quebec) << c.slipType;
    EXPECT_STREQ(BusinessSlipTypeLabel(c.slipType), c.business) << c.slipType;
  }
}

}  // namespace
