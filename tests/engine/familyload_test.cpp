/*
 * Checks how LoadFamDB turns stored input markup into the item streams of FamilyTable. A test puts
 * markup into a temporary store under a client number, writes that number into a table entry,
 * calls LoadFamDB and compares the entry's stream with items built by StreamItem. FamilyTable,
 * PersonSlots, PlanNumber and the log hook are globals shared by the tests, so state must be reset
 * between loads. The cases that end the process run as death tests in a child process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "engine/familyload.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_support.h"

namespace {

class FamilyLoad : public ::testing::Test {
 protected:
  // The store must be open before any Put. PlanNumber goes back to 0, the default plan of Put,
  // because PlanSelectsTheRecords leaves it at 2.
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), RYLFLAT_OK);
    FreeFamily();
    PlanNumber = 0;
  }
  // Runs before store_ is destroyed, so the family is released while the store still exists.
  void TearDown() override { FreeFamily(); }
  void Put(uint32_t key, const std::string& markup, int32_t plan = 0) {
    ASSERT_EQ(RYLFLAT_SetRec(nullptr, static_cast<int32_t>(key), 22, plan, markup.data(),
                             static_cast<uint32_t>(markup.size())),
              RYLFLAT_OK);
  }
  // streamSize counts the closing NUL, which is checked here and left out of the returned text;
  // loadedLength does not count it.
  std::string Stream(int entry) {
    const PersDBRec& e = FamilyTable[entry];
    EXPECT_GE(e.streamSize, 1u);
    EXPECT_EQ(e.stream[e.streamSize - 1], '\0');
    return std::string(e.stream, e.streamSize - 1);
  }
  testsupport::TempStore store_;
};

using testsupport::StreamItem;

}  // namespace

TEST_F(FamilyLoad, EveryMemberIsTranslated) {
  Put(1, "~VId~UT,Txx1~I1,1~K102~DTremblay~/K~/V");
  Put(2, "~VId~UT,Txx1~I1,1~K102~DRoy~/K~/V");
  // Member 3 has no input record.
  FamilyTable[0].clientNumber = 1;
  FamilyTable[1].clientNumber = 2;
  FamilyTable[2].clientNumber = 3;
  // This entry has a client number but no record, so it gets a one-byte stream holding just the
  // NUL, without even item 100. An entry with client number 0 keeps a null stream.
  FamilyTable[2].state = 3;
  FamilyTable[3].clientNumber = 0;  // an empty dependant entry is skipped
  ASSERT_TRUE(LoadFamDB());
  EXPECT_EQ(Stream(0), StreamItem(100, "1") + StreamItem(102, "Tremblay"));
  EXPECT_EQ(FamilyTable[0].loadedLength, Stream(0).size());
  EXPECT_EQ(Stream(1), StreamItem(100, "2") + StreamItem(102, "Roy"));
  EXPECT_EQ(Stream(2), "") << "a missing record gives an empty stream";
  EXPECT_EQ(FamilyTable[2].streamSize, 1u);
  EXPECT_EQ(FamilyTable[3].stream, nullptr);
}

TEST_F(FamilyLoad, PlanSelectsTheRecords) {
  Put(1, "~VId~UT,Txx1~I1,1~K102~DPlanTwo~/K~/V", 2);
  // Both records have key 1 and differ by plan; plan 0 is written last, so picking the latest
  // record would fail the test.
  Put(1, "~VId~UT,Txx1~I1,1~K102~DPlanZero~/K~/V", 0);
  FamilyTable[0].clientNumber = 1;
  PlanNumber = 2;
  ASSERT_TRUE(LoadFamDB());
  EXPECT_EQ(Stream(0), StreamItem(100, "1") + StreamItem(102, "PlanTwo"));
}

TEST_F(FamilyLoad, ApplicantNeedsNineBytesOfStream) {
  // Client number 123456: the stream's first item alone is 9 bytes.
  Put(123456, " ");
  FamilyTable[0].clientNumber = 123456;
  EXPECT_TRUE(LoadFamDB());
  // The 9 bytes are 6 digits and 3 bytes around them; the NUL makes 10 and does not count towards
  // the minimum.
  EXPECT_EQ(FamilyTable[0].streamSize, 10u);
}

using FamilyLoadDeathTest = FamilyLoad;

TEST_F(FamilyLoadDeathTest, ApplicantWithoutUsableInputEndsWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Eight bytes of stream: the applicant has no usable input.
  Put(12345, " ");
  FamilyTable[0].clientNumber = 12345;
  // Five digits give 3 + 5 = 8 bytes, one short. The exit happens in the child, so this process
  // goes on to the next case.
  EXPECT_EXIT(LoadFamDB(), ::testing::ExitedWithCode(1), "");
  FamilyTable[0].clientNumber = 77;  // no record at all
  EXPECT_EXIT(LoadFamDB(), ::testing::ExitedWithCode(1), "");
}

TEST_F(FamilyLoadDeathTest, ReadDBOfAnUnknownClientEndsWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Put(1, "~VId~UT,Txx1~I1,1~K102~DTremblay~/K~/V");
  FamilyTable[0].clientNumber = 1;
  ASSERT_TRUE(LoadFamDB());
  ReadDB(0, 1);
  EXPECT_EQ(PersonSlots[0].pPersDBRec, &FamilyTable[0]);
  // No entry has client 99. An exit status keeps its low 8 bits, so -1 is seen as 255.
  EXPECT_EXIT(ReadDB(1, 99), ::testing::ExitedWithCode(255), "");
}

TEST_F(FamilyLoad, FailedTranslationIsAnError) {
  // A markup whose translation does not fit the largest stream.
  std::string markup = "~VId~UT,Txx1~I1,1";
  // The values alone come to 40 x 1,500 = 60,000 bytes.
  for (int i = 0; i < 40; ++i) markup += "~K" + std::to_string(1000 + i) + "~D" + std::string(1500, 'x') + "~/K";
  markup += "~/V";
  Put(1, markup);
  FamilyTable[0].clientNumber = 1;
  EXPECT_FALSE(LoadFamDB());
  EXPECT_LE(FamilyTable[0].streamSize, kMaxStreamSize);
}

namespace {

int LoggedLines = 0;
void CountLine() { ++LoggedLines; }

}  // namespace

TEST_F(FamilyLoad, RepeatedInputGivesTheSameStreamsAsAFreshTranslation) {
  // Each load is a request of its own; a member's stream must be what its
  // input translates to, whatever the load before it read.
  struct Load {
    uint32_t applicant;
    std::string markup;
    std::string stream;
  };
  // Neighbouring loads differ in one respect at most: nothing, one letter at equal length, a
  // trailing tilde added and then removed, and last the applicant with unchanged markup, which
  // must still change item 100.
  const Load loads[] = {
      {1, "~VId~UT,Txx1~I1,1~K102~DTremblay~/K~/V", StreamItem(100, "1") + StreamItem(102, "Tremblay")},
      {1, "~VId~UT,Txx1~I1,1~K102~DTremblay~/K~/V", StreamItem(100, "1") + StreamItem(102, "Tremblay")},
      {1, "~VId~UT,Txx1~I1,1~K102~DTremblaz~/K~/V", StreamItem(100, "1") + StreamItem(102, "Tremblaz")},
      {1, "~VId~UT,Txx1~I1,1~K102~DTremblaz~/K~/V~", StreamItem(100, "1") + StreamItem(102, "Tremblaz")},
      {1, "~VId~UT,Txx1~I1,1~K102~DTremblaz~/K~/V", StreamItem(100, "1") + StreamItem(102, "Tremblaz")},
      {2, "~VId~UT,Txx1~I1,1~K102~DTremblaz~/K~/V", StreamItem(100, "2") + StreamItem(102, "Tremblaz")},
  };
  for (const Load& load : loads) {
    SCOPED_TRACE(load.markup);
    FreeFamily();
    Put(load.applicant, load.markup);
    FamilyTable[0].clientNumber = load.applicant;
    ASSERT_TRUE(LoadFamDB());
    EXPECT_EQ(Stream(0), load.stream);
    EXPECT_EQ(FamilyTable[0].loadedLength, load.stream.size());
  }
}

TEST_F(FamilyLoad, ATranslationThatLogsLogsAgainAtEveryLoad) {
  // Code 9999 is structural: the translation logs it and writes no item.
  Put(1, "~VId~UT,Txx1~I1,1~K102~DRoy~/K~K9999~Dx~/K~/V");
  LoggedLines = 0;
  EventLogLineHook = CountLine;
  // The record is stored once and loaded twice; the count must go 1, 2, so the second load has to
  // translate again and not reuse the first result.
  for (int load = 1; load <= 2; ++load) {
    FreeFamily();
    FamilyTable[0].clientNumber = 1;
    ASSERT_TRUE(LoadFamDB());
    EXPECT_EQ(LoggedLines, load);
    EXPECT_EQ(Stream(0), StreamItem(100, "1") + StreamItem(102, "Roy"));
  }
  EventLogLineHook = nullptr;
}
