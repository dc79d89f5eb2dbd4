// Start-up pieces in-process: the command line's test word, the list file,
// the run date and time, the engine's file access and the settings of the
// engine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/enginefile.h"
#include "engine/settings.h"
#include "engine/start.h"
#include "platform/os/os.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::MemberRecord;

namespace {

TEST(Start, TestWordAndPlanLetter) {
  struct Case {
    const char* arg;
    bool test;
    char plan;
  } cases[] = {
      {"TEST", true, ' '}, {"test", true, ' '}, {"testb", true, 'B'}, {"TeStZ9", true, 'Z'},
      {"TES", false, ' '}, {"XTEST", false, 'T'}, {"", false, ' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTestModeArgument(c.arg), c.test) << c.arg;
    EXPECT_EQ(TestPlanLetter(c.arg), c.plan) << c.arg;
  }
  EXPECT_FALSE(IsTestModeArgument(nullptr));
}

std::string Head(int16_t count, char plan) {
  std::string out;
  out.push_back(static_cast<char>(static_cast<uint16_t>(count) & 0xFF));
  out.push_back(static_cast<char>(static_cast<uint16_t>(count) >> 8));
  return out + "xx" + plan;
}

TEST(Start, TheListFileByteForByte) {
  testsupport::EventLogSandbox sandbox;  // a current folder of its own
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"dependants and spouse",
       {"calcengine", "testb", "dir", "1", "2", "3", "4"},
       Head(4, 'B') + MemberRecord('D', 1, 3) + MemberRecord('D', 1, 4) + MemberRecord('S', 1, 2) +
           MemberRecord('A', 1, 1) + "Z"},
      {"spouse 0", {"calcengine", "TEST", "dir", "5", "0"}, Head(2, ' ') + MemberRecord('A', 5, 5) + "Z"},
      {"applicant alone", {"calcengine", "TEST", "dir", "70000"}, Head(1, ' ') + MemberRecord('A', 70000, 70000) + "Z"},
      {"numbers as the C library reads them",
       {"calcengine", "TEST", "dir", " 12abc", "x"},
       Head(2, ' ') + MemberRecord('A', 12, 12) + "Z"},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    WriteListFile(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(testsupport::ReadFileBytes("ZK#L"), c.expected) << c.name;
    EXPECT_EQ(PendingRecords, static_cast<int16_t>(argv.size() - 3)) << c.name;
  }

  // 40 dependants: only the first 30 are listed.
  std::vector<std::string> args = {"calcengine", "TEST", "dir", "1", "2"};
  for (int i = 0; i < 40; ++i) args.push_back(std::to_string(100 + i));
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  WriteListFile(static_cast<int>(argv.size()), argv.data());
  std::string expected = Head(42, ' ');
  for (int i = 0; i < 30; ++i) expected += MemberRecord('D', 1, static_cast<uint32_t>(100 + i));
  expected += MemberRecord('S', 1, 2) + MemberRecord('A', 1, 1) + "Z";
  EXPECT_EQ(testsupport::ReadFileBytes("ZK#L"), expected);
  std::remove("ZK#L");
}

TEST(Start, RunDateAndTimeTexts) {
  ASSERT_TRUE(os::SetClockOverride("2006-03-05T09:07:03"));
  SetRunDateTime();
  EXPECT_STREQ(RunDateText, "05-03-2006");
  EXPECT_STREQ(RunTimeText, "09:07:03");
  EXPECT_EQ(RunClock.year, 2006);
  ASSERT_TRUE(os::SetClockOverride("2005-12-31T23:59:59"));
  SetRunDateTime();
  EXPECT_STREQ(RunDateText, "31-12-2005");
  EXPECT_STREQ(RunTimeText, "23:59:59");
  os::SetClockOverride(nullptr);
}

TEST(EngineFile, TheListFileIsReadInSequenceAndGoneOnceOpened) {
  testsupport::EventLogSandbox sandbox;
  ResetEngineFilesForTesting();
  char buf[8];
  // No list file: every operation fails and counts.
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), kFileNotOpen);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 2), kFileNotOpen);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), -3);
  EXPECT_EQ(AccessEngineFile(4711, kFileRead, 0, buf, 1), kFileNotOpen);

  ResetEngineFilesForTesting();
  testsupport::WriteFileBytes("ZK#L", "abcdef");
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), kFileDone);
  EXPECT_NE(access("ZK#L", F_OK), 0) << "the name is gone while the engine holds the file";
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 4), kFileDone);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, buf, 4), kFileShortRead);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileRead, 1, buf, 2), kFileDone);
  EXPECT_EQ(std::string(buf, 2), "bc");
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileWrite, -1, buf, 2), kFileWriteFailed) << "opened for reading";
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), kFileShortRead + kFileWriteFailed);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileClose, -1, nullptr, 0), kFileDone);
  EXPECT_EQ(AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0), kFileNotOpen)
      << "closed and forgotten: the next use tries to open it again";
  ResetEngineFilesForTesting();
}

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
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 50, buf, 4), kFileShortRead);
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileErrorTotal, -1, nullptr, 0), 12);
  // A second open keeps the stream; only a reset clears its total.
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileOpen, 0, const_cast<char*>("5"), 1), kFileDone);
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileRead, 0, buf, 1), kFileDone);
  EXPECT_EQ(buf[0], '0');
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileReset, -1, nullptr, 0), kFileDone);
  EXPECT_EQ(AccessEngineFile(kSetupFileId, kFileErrorTotal, -1, nullptr, 0), 0);
  ResetEngineFilesForTesting();
  close(fd);
  close(p[0]);
  close(p[1]);
}

// The ends of a test run that no command line reaches yet: an errors page
// that listed an error, and an internal error.  Each says why in one line;
// an orderly end says nothing.
TEST(StartDeathTest, ATestRunThatEndsBadlySaysWhyInOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testsupport::EventLogSandbox sandbox;
  struct Case {
    const char* name;
    int32_t code;
    bool errorsFlag;
    bool logFolder;
    int exitCode;
    std::string pattern;
  } cases[] = {
      {"errors page", kExitDone, true, true, 1,
       "^calcengine: the errors and warnings page lists an error; read it with: flatdata [^ ]+ get 10 1 2\n$"},
      {"internal error", kExitFailure, false, true, 255,
       "^calcengine: the run ended on an internal error .exit 255.; the event log [^ ]+/log/ZK#EVENT.TXT says "
       "which\n$"},
      {"internal error, no log folder", kExitFailure, false, false, 255,
       "^calcengine: the run ended on an internal error .exit 255.; make the folder [^ ]+/log and run again"},
      {"orderly end", kExitDone, false, true, 0, "^$"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          RunMode = 1;
          PlanNumber = 2;
          std::snprintf(LibraryDirectory, sizeof LibraryDirectory, "%s", sandbox.logDirectory().c_str());
          ErrorsFlag = c.errorsFlag;
          if (!c.logFolder) {
            std::filesystem::remove_all(sandbox.logDirectory() + "/log");
            std::filesystem::remove_all("log");
          }
          ExitEngine(c.code);
        },
        testing::ExitedWithCode(c.exitCode), c.pattern)
        << c.name;
  }
}

TEST(Settings, TheSettingsOfTheEngineComeFromTheEnvironment) {
  setenv("CALCENGINE_EFILE_TRANSMITTER_ID", "TRX12", 1);
  setenv("CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID", "123456789", 1);  // cut to 7 digits
  unsetenv("CALCENGINE_EFILE_BATCH_ID");
  setenv("CALCENGINE_CERT_QUEBEC_ALT_2005", "QC0000005", 1);
  setenv("CALCENGINE_LAUNCH_PASSWORD", "k042", 1);
  LoadEngineSettings();
  EXPECT_STREQ(TransmitterIdSetting, "TRX12");
  EXPECT_STREQ(FederalChannel5IdSetting, "1234567");
  EXPECT_STREQ(BatchIdSetting, "KERVO00000");
  EXPECT_STREQ(QuebecCertificationAlt2005, "QC0000005");
  EXPECT_STREQ(QuebecMode5SenderSetting, "");
  EXPECT_TRUE(MatchesLaunchPassword("K042"));
  EXPECT_TRUE(MatchesLaunchPassword("k042"));
  EXPECT_FALSE(MatchesLaunchPassword("K0421"));
  EXPECT_FALSE(MatchesLaunchPassword("K04"));
  EXPECT_FALSE(MatchesLaunchPassword(nullptr));

  setenv("CALCENGINE_EFILE_BATCH_ID", "OTHER00001", 1);
  unsetenv("CALCENGINE_LAUNCH_PASSWORD");
  LoadEngineSettings();
  EXPECT_STREQ(BatchIdSetting, "OTHER00001");
  EXPECT_FALSE(MatchesLaunchPassword("")) << "no password configured: nothing matches";
  EXPECT_FALSE(MatchesLaunchPassword("K042"));
  setenv("CALCENGINE_LAUNCH_PASSWORD", "", 1);
  LoadEngineSettings();
  EXPECT_FALSE(MatchesLaunchPassword(""));
}

}  // namespace
