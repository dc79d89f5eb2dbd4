#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

using testsupport::ProgramResult;
using testsupport::RunProgram;
using testsupport::TempDir;

namespace {
ProgramResult Flat(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProgram(FLATDATA_PATH, args, input);
}
}  // namespace

TEST(FlatDataTool, PutGetListAcrossProcesses) {
  TempDir dir;
  std::string store = dir.File("store");
  std::string bytes("\0\xFF~K=100\0tail\xFF", 14);
  testsupport::WriteFileBytes(dir.File("in.bin"), bytes);

  EXPECT_EQ(Flat({store, "put", "22", "1", "0", dir.File("in.bin")}).exitCode, 0);
  EXPECT_EQ(Flat({store, "put", "30", "1", "0"}, "from standard input").exitCode, 0);
  EXPECT_EQ(Flat({store, "put", "10", "1", "0"}, "").exitCode, 0) << "a 0-byte put";
  EXPECT_EQ(Flat({store, "put", "22", "4294967295", "6"}, "high key").exitCode, 0);

  ProgramResult get = Flat({store, "get", "22", "1", "0"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, bytes);
  EXPECT_EQ(Flat({store, "get", "30", "1", "0"}).out, "from standard input");
  ProgramResult empty = Flat({store, "get", "10", "1", "0"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(Flat({store, "get", "22", "4294967295", "6"}).out, "high key");

  ProgramResult list = Flat({store, "list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "22 1 0 14\n22 4294967295 6 8\n30 1 0 19\n");
}

TEST(FlatDataTool, TwoMegabyteRecordRoundTrips) {
  TempDir dir;
  std::string big(2 * 1024 * 1024 + 3, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) & 0xFF);
  EXPECT_EQ(Flat({dir.path(), "put", "31", "9", "1"}, big).exitCode, 0);
  ProgramResult get = Flat({dir.path(), "get", "31", "9", "1"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_TRUE(get.out == big) << "size " << get.out.size();
}

TEST(FlatDataTool, WrongArgumentsGiveAUsageLineNamingTheWrongOne) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    std::string named;  // what the usage line says was wrong
  } cases[] = {
      {{}, "DIR and a command are missing"},
      {{dir.path()}, "the command is missing"},
      {{dir.path(), "frobnicate"}, "unknown command 'frobnicate'"},
      {{dir.path(), "put", "22", "1"}, "PLAN is missing"},
      {{dir.path(), "put", "7", "1", "0"}, "FILE is wrong: '7' is not a file number of the store"},
      {{dir.path(), "get", "22", "x1", "0"}, "KEY is wrong: 'x1'"},
      {{dir.path(), "get", "22", "1", "7"}, "PLAN is wrong: '7' (plans are 0 to 6)"},
      {{dir.path(), "get", "22", "1", "0", "extra"}, "'extra' is one argument too many"},
      {{dir.path(), "list", "extra"}, "'extra' is one argument too many"},
      {{dir.path(), "vars", "1"}, "PLAN is missing"},
      {{dir.path(), "vars", "1\n2", "0"}, "KEY is wrong: '1?2'"},
  };
  for (const auto& c : cases) {
    ProgramResult r = Flat(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_EQ(r.err.rfind("usage: flatdata ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is made for a wrong command line";
}

TEST(FlatDataTool, ReadingAFolderWithoutAStoreSaysSoAndMakesNothing) {
  TempDir dir;
  const std::string missing = dir.File("not-there");
  for (const std::string& folder : {dir.path(), missing}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{folder, "list"},
                                                 std::vector<std::string>{folder, "get", "22", "1", "0"},
                                                 std::vector<std::string>{folder, "vars", "1", "0"}}) {
      ProgramResult r = Flat(args);
      EXPECT_EQ(r.exitCode, 1) << args[1];
      EXPECT_EQ(r.err.rfind("flatdata: no store in " + folder, 0), 0u) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no store and no folder were made";
}

TEST(FlatDataTool, LibraryFailureNamesTheCode) {
  TempDir dir;
  testsupport::WriteFileBytes(dir.File("afile"), "x");
  ProgramResult r = Flat({dir.File("afile"), "put", "22", "1", "0"}, "markup");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "BADOPEN\n");
  r = Flat({std::string(300, 'd'), "put", "22", "1", "0"}, "markup");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "BADINIT\n");
  // A store file that is not a database.
  testsupport::WriteFileBytes(dir.File(RYLFLAT_DatabaseName), std::string(4096, 'x'));
  r = Flat({dir.path(), "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "BADOPEN\n");
}

TEST(FlatDataTool, VarsListsAMembersVariables) {
  TempDir dir;
  {
    testsupport::TempStore unused;  // keeps the library state of this process apart
  }
  RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir.path());
  ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);
  unsigned char b = 0;
  uint32_t got;
  RYLFLAT_GetRec(nullptr, 1, 22, 2, &b, 1, &got);  // plan 2 is the request's plan
  RYLFLAT_SetVarValue(1, "rese", "0");
  RYLFLAT_SetVarValue(1, "resw", "3");
  RYLFLAT_Close();
  ProgramResult r = Flat({dir.path(), "vars", "1", "2"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "rese=0\nresw=3\n");
  EXPECT_EQ(Flat({dir.path(), "vars", "1", "0"}).out, "");
}
