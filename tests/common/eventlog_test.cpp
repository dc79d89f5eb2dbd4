// The event log line, its two files, internal errors and memory blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/eventlog.h"
#include "common/settings.h"
#include "person/personslots.h"
#include "platform/os/os.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

// Fixes what the log line is built from, so that its text can be compared exactly: the clock, the
// station code, the tax year, the version and the client number in slot 0. TearDown releases the
// clock, clears the person slots and lifts the allocation limit, because these outlive the test.
class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seconds do not reach the line: 09:05:07 is logged as 09:05.
    ASSERT_TRUE(os::SetClockOverride("2006-03-01T09:05:07"));
    std::strcpy(StationCode, "AB1");
    TaxYear = 2005;
    VersionNumber = 1001;
    SelectPerson(0);
    PersonSlots[0].clientNumber = 42;
  }
  void TearDown() override {
    os::SetClockOverride(nullptr);
    std::memset(PersonSlots, 0, sizeof PersonSlots);
    SetAllocLimitForTesting(0);
  }
  // GoogleTest builds a new fixture object for each test, so this is in place before SetUp runs.
  testsupport::EventLogSandbox sandbox_;
};

TEST_F(EventLogTest, TheLineHasItsExactForm) {
  EXPECT_EQ(FormatEventLine("hello"), "~D=06/03/01-09:05 ~U=AB1  ~Y=2005 ~V=1001 ~T=1 ~C=42      ~F=" +
                                          sandbox_.logDirectory() + " ~M=calcs:hello");
  EventLog("hello");
  const std::string line = FormatEventLine("hello");
  EXPECT_EQ(sandbox_.Lines(), std::vector<std::string>{line});
  EXPECT_EQ(sandbox_.SecondLines(), std::vector<std::string>{line});
  EXPECT_EQ(testsupport::ReadFileBytes(sandbox_.cwd() + "/log/ZK#EVENT.TXT"), line + "\r\n");
}

TEST_F(EventLogTest, UnprintableBytesBecomeBlanksAndLongLinesAreCut) {
  // The length of a line with empty text gives the length of the prefix, so only the message is
  // compared. The literals are split after \xE9 and \x7F because the d and e that follow would be
  // read as further hex digits.
  EXPECT_EQ(FormatEventLine("a\tb\nc\xE9" "d\x7F" "e\r").substr(FormatEventLine("").size()), "a b c d e ");
  std::string longText(3000, 'w');
  std::string line = FormatEventLine(longText.c_str());
  EXPECT_EQ(line.size(), 997u) << "1000 bytes with the line end and the NUL";
  EventLog(longText.c_str());
  std::string file = testsupport::ReadFileBytes(sandbox_.cwd() + "/log/ZK#EVENT.TXT");
  // 997 characters of line plus CR and LF; the NUL is not written to the file.
  EXPECT_EQ(file.size(), 999u);
  EXPECT_EQ(file.substr(997), "\r\n");
}

TEST_F(EventLogTest, EachFileIsWrittenWhenItCanBeAndEveryLineIsCounted) {
  // Without this folder the first file cannot be written, and the line must still reach the second
  // one.
  std::filesystem::remove_all(sandbox_.cwd() + "/log");
  LogErrorNumber(322);
  EXPECT_TRUE(sandbox_.Lines().empty());
  ASSERT_EQ(sandbox_.SecondLines().size(), 1u);
  EXPECT_NE(sandbox_.SecondLines()[0].find(" ~M=calcs:322"), std::string::npos);

  // Now the other way round: the first file can be written again and the second cannot.
  std::filesystem::create_directories(sandbox_.cwd() + "/log");
  std::filesystem::remove_all(sandbox_.logDirectory() + "/log");
  GetErrorLog()->LogNumber(630);
  GetErrorLog()->Log("text");
  // 322 is missing here because the folder was gone when it was logged.
  EXPECT_EQ(sandbox_.Messages(), (std::vector<std::string>{"630", "text"}));
  EXPECT_TRUE(sandbox_.SecondLines().empty());
  // The counter goes up for 322, 630 and "text" alike, although each reached only one of the
  // files.
  EXPECT_EQ(PersonSlots[0].NoteCounters[32], 3);
  EXPECT_EQ(GetErrorLog(), GetErrorLog());
}

TEST_F(EventLogTest, AllocBlockStepsDownBy256Bytes) {
  // The size tried first is the larger of size and minimum, then 256 less each time. With 10000
  // and a limit of 9500 that is 10000, 9744, 9488.
  struct Case {
    uint32_t size, minimum, limit;
    uint32_t obtained;  // 0: nothing
  } cases[] = {
      {10000, 9000, 9500, 9488},   // 10000 and 9744 cannot be had
      {10000, 9000, 0, 10000},
      {10000, 9700, 9500, 0},      // 9488 is below the minimum
      {100, 5000, 0, 5000},        // the minimum wins over a smaller size
      {300, 0, 100, 44},           // below 256 without wrapping round
      {300, 0, 10, 0},
      {0xFFFFFFF0u, 0xFFFFFF00u, 1000, 0},
  };
  for (const auto& c : cases) {
    SetAllocLimitForTesting(c.limit);
    // A value no case expects, so a failed call has to write the 0 itself.
    uint32_t obtained = 77;
    auto* block = static_cast<unsigned char*>(AllocBlock(c.size, c.minimum, &obtained, 3));
    EXPECT_EQ(obtained, c.obtained) << c.size << "/" << c.minimum;
    EXPECT_EQ(block != nullptr, c.obtained != 0);
    for (uint32_t i = 0; block && i < obtained; ++i) ASSERT_EQ(block[i], 0) << "zero-filled";
    EXPECT_EQ(FreeBlock(block), nullptr);
  }
  // Each failure was logged as internal error 333.
  EXPECT_EQ(sandbox_.Messages(), (std::vector<std::string>{"333", "333", "333"}));
  EXPECT_EQ(FreeBlock(nullptr), nullptr);
}

TEST_F(EventLogTest, ARecycledBlockComesBackZeroFilledForItsOwnSizeOnly) {
  uint32_t obtained = 0;
  auto* block = static_cast<unsigned char*>(AllocBlock(5000, 5000, &obtained, 3));
  ASSERT_NE(block, nullptr);
  // The 700 bytes dirtied here are the count given to RecycleBlock; the loop further down checks
  // all 5000 for zero.
  std::memset(block, 0xAB, 700);
  EXPECT_EQ(RecycleBlock(block, 5000, 700), nullptr);

  // Another size, or a size the limit refuses, does not take it.
  auto* other = static_cast<unsigned char*>(AllocBlock(4744, 4744, &obtained, 3));
  EXPECT_NE(other, block);
  FreeBlock(other);
  SetAllocLimitForTesting(4000);
  // A minimum of 0 lets the size step down under the limit: 5000, 4744, 4488, 4232, 3976.
  auto* limited = static_cast<unsigned char*>(AllocBlock(5000, 0, &obtained, 3));
  EXPECT_NE(limited, block);
  EXPECT_EQ(obtained, 3976u);
  FreeBlock(limited);
  SetAllocLimitForTesting(0);

  auto* again = static_cast<unsigned char*>(AllocBlock(5000, 5000, &obtained, 3));
  EXPECT_EQ(again, block);
  EXPECT_EQ(obtained, 5000u);
  for (uint32_t i = 0; i < obtained; ++i) ASSERT_EQ(again[i], 0) << i;
  // Taken once only: the next block of that size is another one.
  auto* second = static_cast<unsigned char*>(AllocBlock(5000, 5000, &obtained, 3));
  // The first block is still held, so equal addresses could only mean that it was handed out
  // twice.
  EXPECT_NE(second, again);
  FreeBlock(second);
  FreeBlock(again);
  EXPECT_EQ(RecycleBlock(nullptr, 5000, 0), nullptr);
  // Getting a smaller block than asked for is no failure, so the call that obtained 3976 bytes
  // logged nothing.
  EXPECT_TRUE(sandbox_.Messages().empty());
}

TEST_F(EventLogTest, RegisteredObjectsComeBackUnchanged) {
  void* object = std::malloc(16);
  EXPECT_EQ(RegisterForExit(object), object);  // released when the process ends
}

}  // namespace
