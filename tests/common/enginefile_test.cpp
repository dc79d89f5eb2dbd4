// The engine's own access to its files: the test list file and the setup
// stream.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "common/enginefile.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

// Follows the list file through its whole life, from a missing file to one closed again. An offset
// of -1 reads on from the current position, and failures add up in a total.
TEST(EngineFile, TheListFileIsReadInSequenceAndGoneOnceOpened) {
  testsupport::EventLogSandbox sandbox;
  ResetEngineFilesForTesting();
  char buf[8];
  // No list file: every operation fails and counts.
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), kFileNotOpen);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 2), kFileNotOpen);
  // The query itself tries to open the missing file, so the total covers three failures: the open,
  // the read and this call.
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), -3);
  EXPECT_EQ(AccessEngineFile(4711, kFileRead, 0, buf, 1), kFileNotOpen);

  // Clears the failures counted so far; without it the sum checked further down would include
  // them.
  ResetEngineFilesForTesting();
  testsupport::WriteFileBytes("ZK#L", "abcdef");
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), kFileDone);
  EXPECT_NE(access("ZK#L", F_OK), 0) << "the name is gone while the engine holds the file";
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 4), kFileDone);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  // Only ef is left of the six bytes, fewer than the four asked for.
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 4), kFileShortRead);
  // An explicit offset moves the position back, so a short read does not end the use of the file.
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, 1, buf, 2), kFileDone);
  EXPECT_EQ(std::string(buf, 2), "bc");
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileWrite, -1, buf, 2), kFileWriteFailed) << "opened for reading";
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), kFileShortRead + kFileWriteFailed);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileClose, -1, nullptr, 0), kFileDone);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), kFileNotOpen)
      << "closed and forgotten: the next use tries to open it again";
  ResetEngineFilesForTesting();
}

// The setup stream is not opened by name: the caller passes the decimal text of a descriptor that
// is already open.
TEST(EngineFile, TheSetupStreamIsReadAtOffsetsAndItsErrorsAddUp) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.File("setup"), "0123456789");
  int fd = open(dir.File("setup").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  struct Case {
    const char* name;
    std::string handleText;
    int32_t openResult;
  } cases[] = {
      {"a file", std::to_string(fd), kFileDone},
      {"a pipe", std::to_string(p[0]), kFileSeekFailed},
      {"not a number", "x7", kFileNotOpen},
      {"not open", "987", kFileSeekFailed},
  };
  // A pipe has a descriptor but cannot seek, and 987 is a number without an open file, so both
  // fail at the seek. Text that is no number fails earlier.
  for (const auto& c : cases) {
    ResetEngineFilesForTesting();
    std::string text = c.handleText;
    EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileOpen, 0, text.data(), static_cast<uint32_t>(text.size())),
              c.openResult)
        << c.name;
  }

  ResetEngineFilesForTesting();
  std::string text = std::to_string(fd);
  ASSERT_EQ(AccessEngineFile(kSetupFileId, kFileOpen, 0, text.data(), static_cast<uint32_t>(text.size())), 0);
  char buf[8] = {0};
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 7, buf, 2), kFileDone);
  EXPECT_EQ(std::string(buf, 2), "78");
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 9, buf, 4), kFileShortRead);
  // Seeking past the end of a file is allowed; it is the read that finds no bytes and reports
  // itself short.
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 50, buf, 4), kFileShortRead);
  // The two short reads add 6 each.
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileErrorTotal, -1, nullptr, 0), 12);
  // A second open keeps the stream; only a reset clears its total.
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileOpen, 0, const_cast<char*>("5"), 1), kFileDone);
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 0, buf, 1), kFileDone);
  // The 0 is the first byte of the original file, so the handle text 5 of the second open was
  // ignored.
  EXPECT_EQ(buf[0], '0');
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileReset, -1, nullptr, 0), kFileDone);
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileErrorTotal, -1, nullptr, 0), 0);
  ResetEngineFilesForTesting();
  close(fd);
  close(p[0]);
  close(p[1]);
}

}  // namespace
