// Start-up pieces in-process: the command line's test word, the list file
// and the ends of a test run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "engine/start.h"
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

}  // namespace
