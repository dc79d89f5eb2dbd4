#include "common/memfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/eventlog.h"
#include "common/settings.h"
#include "tests/support/test_support.h"

namespace {

// Sends the event log into a folder of its own, so that a test can read the
// lines its file wrote.
class MemFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedLogDirectory_, LogDirectory, sizeof savedLogDirectory_);
    std::snprintf(LogDirectory, sizeof LogDirectory, "%s", dir_.path().c_str());
    std::string logFolder = dir_.File("log");
    ASSERT_TRUE(std::filesystem::create_directory(logFolder));
  }
  void TearDown() override {
    SetMemFileLimitForTesting(0);
    std::memcpy(LogDirectory, savedLogDirectory_, sizeof savedLogDirectory_);
  }
  std::string LogText() const { return testsupport::ReadFileBytes(dir_.File("log/ZK#EVENT.TXT")); }

  // Everything written so far, read back from the start.
  static std::string Contents(cMemFile& file) {
    std::vector<char> buf(file.Size() + 1);
    int32_t n = file.Read(buf.data(), 0, static_cast<uint32_t>(buf.size()), static_cast<uint32_t>(buf.size()));
    return n < 0 ? std::string("<error>") : std::string(buf.data(), static_cast<size_t>(n));
  }

  testsupport::TempDir dir_;
  char savedLogDirectory_[sizeof LogDirectory];
};

TEST_F(MemFileTest, FirstWriteOpensTheFile) {
  cMemFile file;
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Write("0123456789", 0, 10), 10);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Capacity(), 8192u);
  EXPECT_EQ(file.Size(), 10u);
  EXPECT_EQ(file.Position(), 10u);
  EXPECT_EQ(Contents(file), "0123456789");
}

TEST_F(MemFileTest, OffsetsAddressTheStartThePositionAndTheEnd) {
  cMemFile file;
  ASSERT_EQ(file.Open(64), 64u);
  EXPECT_EQ(file.Write("abcdef", 0, 6), 6);
  EXPECT_EQ(file.Write("XY", 2, 2), 2);  // overwrite inside: position 4, size stays 6
  EXPECT_EQ(file.Position(), 4u);
  EXPECT_EQ(file.Size(), 6u);
  EXPECT_EQ(file.Write("-", cMemFile::kAtPosition, 1), 1);  // continues at the position
  EXPECT_EQ(file.Write("gh", cMemFile::kAtEnd, 2), 2);      // appends at the size
  EXPECT_EQ(Contents(file), "abXY-fgh");

  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 1, 3, sizeof buf), 3);
  EXPECT_EQ(std::string(buf, 3), "bXY");
  EXPECT_EQ(file.Read(buf, cMemFile::kAtPosition, 2, sizeof buf), 2);  // continues after the read
  EXPECT_EQ(std::string(buf, 2), "-f");
  EXPECT_EQ(file.Position(), 6u);
  EXPECT_EQ(file.Read(buf, cMemFile::kAtEnd, 4, sizeof buf), 0);  // nothing past the size
  EXPECT_EQ(file.Read(buf, 100, 4, sizeof buf), 0);
  EXPECT_EQ(file.Position(), 6u);  // an empty read leaves the position

  // A write past the size leaves zero bytes in between.
  EXPECT_EQ(file.Write("Z", 10, 1), 1);
  EXPECT_EQ(Contents(file), std::string("abXY-fgh\0\0Z", 11));
}

TEST_F(MemFileTest, ReadsAreBoundedByTheBufferAndTheSize) {
  cMemFile file;
  file.Write("0123456789", 0, 10);
  char buf[8];
  std::memset(buf, '~', sizeof buf);
  EXPECT_EQ(file.Read(buf, 0, 6, 4), 4);  // the buffer size limits the count
  EXPECT_EQ(std::string(buf, 5), "0123~");
  EXPECT_EQ(file.Read(buf, 7, 8, 8), 3);  // the size limits it
  EXPECT_EQ(std::string(buf, 3), "789");
  EXPECT_EQ(file.Read(buf, 0, 0, 8), 0);
}

TEST_F(MemFileTest, NegativeOffsetsOtherThanEndAndPositionAreRefused) {
  cMemFile file;
  file.Write("abc", 0, 3);
  char buf[4];
  for (int32_t offset : {-3, -100, INT32_MIN}) {
    EXPECT_EQ(file.Write("x", offset, 1), -1) << offset;
    EXPECT_EQ(file.Read(buf, offset, 1, sizeof buf), -1) << offset;
  }
  EXPECT_EQ(file.Position(), 3u);  // refused calls leave the position
  EXPECT_EQ(Contents(file), "abc");
}

TEST_F(MemFileTest, GrowsByItsStepOrAsFarAsAWriteNeeds) {
  cMemFile file;
  ASSERT_EQ(file.Open(16), 16u);
  std::string a(10, 'a'), b(10, 'b');
  EXPECT_EQ(file.Write(a.data(), cMemFile::kAtEnd, 10), 10);
  EXPECT_EQ(file.Write(b.data(), cMemFile::kAtEnd, 10), 10);
  EXPECT_EQ(file.Capacity(), 32u);  // one step
  std::string big(100, 'c');
  EXPECT_EQ(file.Write(big.data(), cMemFile::kAtEnd, 100), 100);
  EXPECT_EQ(file.Capacity(), 120u);  // more than one step: as far as needed
  EXPECT_EQ(Contents(file), a + b + big);
  // A write that would pass 2 GiB is refused.
  EXPECT_EQ(file.Write("x", INT32_MAX, 1), -1);
  EXPECT_EQ(file.Size(), 120u);
}

TEST_F(MemFileTest, SecondOpenChangesOnlyTheStep) {
  cMemFile file;
  ASSERT_EQ(file.Open(16), 16u);
  file.Write("abc", 0, 3);
  EXPECT_EQ(file.Open(100), 16u);
  EXPECT_EQ(Contents(file), "abc");
  std::string fill(20, 'f');
  file.Write(fill.data(), cMemFile::kAtEnd, 20);
  EXPECT_EQ(file.Capacity(), 116u);
}

TEST_F(MemFileTest, FailedGrowthKeepsWhatTheFileHeld) {
  cMemFile file;
  ASSERT_EQ(file.Open(16), 16u);
  file.Write("0123456789", 0, 10);
  SetMemFileLimitForTesting(20);
  std::string more(10, 'x');
  EXPECT_EQ(file.Write(more.data(), cMemFile::kAtEnd, 10), -1);
  EXPECT_NE(LogText().find("Could not realloc in cMemFile"), std::string::npos);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Capacity(), 16u);
  EXPECT_EQ(file.Size(), 10u);
  EXPECT_EQ(Contents(file), "0123456789");
  // Writes that fit still go through; once memory is back the file grows.
  EXPECT_EQ(file.Write("ab", cMemFile::kAtEnd, 2), 2);
  SetMemFileLimitForTesting(0);
  EXPECT_EQ(file.Write(more.data(), cMemFile::kAtEnd, 10), 10);
  EXPECT_EQ(Contents(file), "0123456789ab" + more);
}

TEST_F(MemFileTest, FailedOpenIsRetriedByTheNextWrite) {
  cMemFile file;
  SetMemFileLimitForTesting(100);
  EXPECT_EQ(file.Open(1000), 0u);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_NE(LogText().find("Could not open cMemFile"), std::string::npos);
  EXPECT_EQ(file.Write("abc", 0, 3), -1);  // 8192 bytes cannot be had either
  SetMemFileLimitForTesting(0);
  EXPECT_EQ(file.Write("abc", 0, 3), 3);
  EXPECT_EQ(file.Capacity(), 8192u);
}

TEST_F(MemFileTest, ReadBeforeOpenAndCloseLeaveTheFileClosed) {
  cMemFile file;
  char buf[4];
  EXPECT_EQ(file.Read(buf, 0, 4, sizeof buf), -1);
  EXPECT_NE(LogText().find("Read from cmemFile not yet open"), std::string::npos);
  file.Write("abc", 0, 3);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Capacity(), 0u);
  EXPECT_EQ(file.Read(buf, 0, 4, sizeof buf), -1);
  EXPECT_EQ(file.Close(), 0);  // closing twice is harmless
}

}  // namespace
