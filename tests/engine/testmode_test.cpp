// The engine in test mode: one family from the command line, through the
// list file "ZK#L" in the current folder and the setup file of the test
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;
using testsupport::MemberRecord;

namespace {

// Runs the engine as a separate process with two folders kept apart: the current folder holds the
// list file, and the test folder named on the command line holds the setup file, the store and a
// log. A test first prepares these files, then starts the engine and waits for its exit, and only
// then checks exit code, log lines, standard error and leftover files.
class TestModeTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_.path() + "/log"); }

  bool ListFileExists() const { return std::filesystem::exists(work_.File("ZK#L")); }

  // A failed ASSERT here returns from this helper only, so the calling test would still go on to
  // start the engine.
  void WriteTestSetup(setupblock::Builder b) { ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP"))); }

  // Cuts each log line down to what follows the ten characters of the marker, so a line ending in
  // "~M=calcs:322" gives "322". A line without the marker is kept whole and shows up in the
  // comparison.
  static std::vector<std::string> Messages(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      size_t at = l.find(" ~M=calcs:");
      out.push_back(at == std::string::npos ? l : l.substr(at + 10));
    }
    return out;
  }

  // The two texts searched for are those of sanitizer reports; other output on standard error is
  // let through, since some runs are meant to leave a message there.
  static void ExpectCleanStderr(const EngineProcess& engine) {
    std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  }

  testsupport::TempDir work_;  // the engine's current folder
  testsupport::TempDir dir_;   // the test folder of the command line
};

TEST_F(TestModeTest, WritesAndConsumesTheListFile) {
  WriteTestSetup(testsupport::ServerSetup(dir_.path()));
  {
    // The couple and their two children.
    familystore::Store store(dir_.path());
    store.PutMember(1, 0, familystore::Markup("Marc", "Tremblay", {{familystore::kMaritalStatus, "2"}}));
    store.PutMember(2, 0, familystore::Markup("Julie", "Roy", {{familystore::kMaritalStatus, "2"}}));
    store.PutMember(3, 0, familystore::Markup("Lea", "Tremblay", {{familystore::kRelation, "4"}}));
    store.PutMember(4, 0, familystore::Markup("Max", "Tremblay", {{familystore::kRelation, "3"}}));
  }
  // The block above has ended, so the test holds no store object while the engine runs.
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartArgs({"TEST", dir_.path(), "1", "2", "3", "4"}));
  EXPECT_EQ(engine.WaitExit(), 0);
  EXPECT_FALSE(ListFileExists()) << "the list file goes with the process";
  // The list file was read whole and the setup file without a failure:
  // nothing was logged.
  EXPECT_TRUE(engine.LogLines().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.File("clientdata.sqlite"))) << "the store opens in the test folder";
  ExpectCleanStderr(engine);
}

TEST_F(TestModeTest, AnExistingListFileIsReadWithAtAndTheLogLineHasItsExactForm) {
  // The setup file names other folders and another year: the command line
  // and 2005 win.
  auto setup = testsupport::ServerSetup(work_.File("elsewhere"));
  setup.Set("TaxYear", "2004");
  WriteTestSetup(setup);
  // The count takes two bytes, low byte first, here 3 for the three records. The explicit length 5
  // is needed because the literal contains a zero byte, at which the string would otherwise end.
  std::string list = std::string("\x03\x00xx ", 5) + MemberRecord('D', 1, 3) + MemberRecord('?', 1, 2) +
                     MemberRecord('A', 1, 1) + "Z";
  testsupport::WriteFileBytes(work_.File("ZK#L"), list);
  EngineProcess engine(work_.path());
  // "@1" in place of member numbers makes the engine read the list file already there. The fixed
  // clock makes the log line predictable: 10:00:07 on 1 March 2006 appears as 06/03/01-10:00,
  // without the seconds.
  ASSERT_TRUE(engine.StartArgs({"test", dir_.path(), "@1"}, {{"CALCENGINE_NOW", "2006-03-01T10:00:07"}}));
  EXPECT_EQ(engine.WaitExit(), 0);
  EXPECT_FALSE(ListFileExists());
  const std::string expected =
      "~D=06/03/01-10:00 ~U=TST1 ~Y=2005 ~V=1001 ~T=1 ~C=0       ~F=" + dir_.path() + " ~M=calcs:322";
  EXPECT_EQ(engine.LogLines(), std::vector<std::string>{expected});
  EXPECT_EQ(testsupport::ReadLogLines(dir_.File("log/ZK#EVENT.TXT")), std::vector<std::string>{expected});
  // Comparing the raw bytes also proves the CR LF ending and that nothing else was logged.
  EXPECT_EQ(testsupport::ReadFileBytes(work_.File("log/ZK#EVENT.TXT")), expected + "\r\n");
  ExpectCleanStderr(engine);
}

TEST_F(TestModeTest, MissingOrShortFilesAreLoggedAndTheRunGoesOn) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    bool setupFile;
    bool listFile;
    std::string listBytes;
    // The messages expected, in order; an empty list means that nothing may be logged, as for the
    // file cut within a record.
    std::vector<std::string> messages;
  } cases[] = {
      {"no setup file", false, true, "\x01\x00xx "s + MemberRecord('A', 1, 1) + "Z", {"396"}},
      {"no list file", true, false, "", {"323"}},
      {"list file cut in its count", true, true, "\x01"s, {"323"}},
      {"list file cut in a record", true, true, "\x01\x00xx A\x01\x00"s, {}},
  };
  for (const auto& c : cases) {
    // Each case gets fresh folders, so no log line, setup file or list file of one case can reach
    // the next.
    testsupport::TempDir work, dir;
    std::filesystem::create_directories(dir.path() + "/log");
    if (c.setupFile) {
      ASSERT_TRUE(testsupport::ServerSetup(dir.path()).WriteFile(dir.File("ZK#SETUP")));
    }
    familystore::Store(dir.path()).PutMember(1, 0, familystore::Markup("Marc", "Tremblay"));
    if (c.listFile) testsupport::WriteFileBytes(work.File("ZK#L"), c.listBytes);
    EngineProcess engine(work.path());
    ASSERT_TRUE(engine.StartArgs({"TEST", dir.path(), "@1"})) << c.name;
    EXPECT_EQ(engine.WaitExit(), 0) << c.name;
    EXPECT_EQ(Messages(engine.LogLines()), c.messages) << c.name;
    // The list file must be gone even when it was cut short.
    EXPECT_FALSE(std::filesystem::exists(work.File("ZK#L"))) << c.name;
    ExpectCleanStderr(engine);
  }
}

// What a person at a terminal sees: every refused command line and every
// test run that does not end with 0 leaves one line on standard error that
// says what was wrong, and never a password, access code or e-filing
// identifier of the settings.
TEST_F(TestModeTest, TheCommandLineAtATerminal) {
  // Only member 1 under plan 0 is stored, which the last case needs to end with 0, while applicant
  // 9 has to fail. No setup file is written, which by itself does not change the exit code.
  familystore::Store(dir_.path()).PutMember(1, 0, familystore::Markup("Marc", "Tremblay"));
  const testsupport::EnvList secrets = {
      {"CALCENGINE_LAUNCH_PASSWORD", "Q777"},
      {"CALCENGINE_EFILE_TRANSMITTER_ID", "TRXSEC"},
      {"CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID", "7654321"},
      {"CALCENGINE_EFILE_QUEBEC_MODE5_ID", "QMSEC5"},
      {"CALCENGINE_EFILE_QUEBEC_MODE5_SENDER", "QSSEC5"},
      {"CALCENGINE_CERT_FEDERAL_2005", "CERTF2005"},
      {"CALCENGINE_CERT_QUEBEC_2005", "CERTQ2005"},
      {"CALCENGINE_CERT_QUEBEC_ALT_2005", "CERTA2005"},
  };
  const std::string missing = dir_.File("not-there");
  struct Case {
    std::vector<std::string> args;
    // The exit status keeps only the low eight bits, so -1 is seen as 255 and -2 as 254.
    int exitCode;
    std::string word;  // a word of the message; empty: nothing on standard error
    std::string calcSettings = "";
  } cases[] = {
      {{}, 255, "no arguments"},
      {{"Q777", "3", "4", "5", "6"}, 255, "six arguments"},
      {{"Q778", "3", "4", "5", "6", "7"}, 255, "launch password"},
      {{"q777", "abc", "4", "5", "6", "7"}, 255, "setup stream"},
      {{"TEST"}, 255, "TEST needs a store folder and an applicant number"},
      {{"TEST", dir_.path()}, 255, "TEST needs a store folder and an applicant number"},
      {{"TEST", "", "1"}, 255, "TEST needs a store folder and an applicant number"},
      {{"TEST", dir_.path(), "abc"}, 255, "applicant"},
      {{"TEST", "/" + std::string(300, 'd'), "1"}, 255, "256 characters"},
      {{"TEST", missing, "1"}, 1, "no store in " + missing + " (BADOPEN)"},
      {{"TEST", dir_.path(), "9"}, 1, "applicant 9 has no stored input"},
      {{"TESTG", dir_.path(), "1"}, 1, "plan 7"},
      {{"TEST", dir_.path(), "1"}, 254, "quit", "rounds=2;quit=1"},
      {{"TEST", dir_.path(), "1"}, 0, ""},
  };
  for (const auto& c : cases) {
    std::string name;
    // Long arguments are shortened for the failure messages only; the engine gets them in full.
    for (const auto& a : c.args) name += (a.size() > 40 ? a.substr(0, 40) + "..." : a) + " ";
    testsupport::EnvList env = secrets;
    if (!c.calcSettings.empty()) env.emplace_back("CALCENGINE_TEST_CALC", c.calcSettings);
    EngineProcess engine(work_.path());
    ASSERT_TRUE(engine.StartArgs(c.args, env)) << name;
    EXPECT_EQ(engine.WaitExit(), c.exitCode) << name;
    const std::string err = engine.StdErr();
    if (c.word.empty()) {
      // A successful run must leave standard error wholly empty, so the checks of the message
      // below are skipped.
      EXPECT_EQ(err, "") << name;
      continue;
    }
    EXPECT_EQ(err.rfind("calcengine: ", 0), 0u) << name << err;
    EXPECT_NE(err.find(c.word), std::string::npos) << name << err;
    // The first newline must be the last character. With empty output both sides would be npos and
    // agree, but the prefix check above fails then.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << name << err;
    for (const auto& [setting, value] : secrets)
      EXPECT_EQ(err.find(value), std::string::npos) << setting << " shown by " << name;
    // A first argument other than TEST stands in the password's place. Q778 and q777 are not among
    // the secrets searched for above, so they need this check of their own.
    if (!c.args.empty() && c.args[0].rfind("TEST", 0) != 0) {
      EXPECT_EQ(err.find(c.args[0]), std::string::npos) << "the password given is not echoed: " << err;
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing is made for a folder that is not there";
  }
}

TEST_F(TestModeTest, ABadCommandLineEndsTheEngineWithMinusOne) {
  // A folder name longer than the engine keeps is refused, not cut.
  {
    EngineProcess engine(work_.path());
    // The name has 301 characters with its slash, over the limit of 256.
    ASSERT_TRUE(engine.StartArgs({"TEST", "/" + std::string(300, 'd'), "1"}));
    EXPECT_EQ(engine.WaitExit(), 255);
    EXPECT_NE(engine.StdOut().find("review command line arguments"), std::string::npos);
    EXPECT_FALSE(ListFileExists());
  }
  // A list file that cannot be written.
  {
    // A folder of the same name stops the engine from creating the file, whatever rights the test
    // runs with.
    std::filesystem::create_directories(work_.File("ZK#L"));
    EngineProcess engine(work_.path());
    ASSERT_TRUE(engine.StartArgs({"TEST", dir_.path(), "1", "2"}));
    EXPECT_EQ(engine.WaitExit(), 255);
    EXPECT_EQ(engine.StdOut(), "Trouble creating the list file - review command line arguments\a\n");
    EXPECT_NE(engine.StdErr().find("calcengine: cannot write the list file ZK#L"), std::string::npos)
        << engine.StdErr();
  }
}

}  // namespace
