#include <gtest/gtest.h>

#include <string>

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

TEST(FlatDataTool, WrongArgumentsGiveUsageAndStatusTwo) {
  TempDir dir;
  const std::vector<std::vector<std::string>> bad = {
      {},
      {dir.path()},
      {dir.path(), "frobnicate"},
      {dir.path(), "put", "22", "1"},
      {dir.path(), "put", "7", "1", "0"},        // not a file number of the store
      {dir.path(), "get", "22", "x1", "0"},
      {dir.path(), "get", "22", "1", "7"},        // plans are 0 to 6
      {dir.path(), "get", "22", "1", "0", "extra"},
      {dir.path(), "list", "extra"},
      {dir.path(), "vars", "1"},
  };
  for (const auto& args : bad) {
    ProgramResult r = Flat(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage: flatdata"), std::string::npos);
  }
}

TEST(FlatDataTool, LibraryFailureNamesTheCode) {
  TempDir dir;
  testsupport::WriteFileBytes(dir.File("afile"), "x");
  ProgramResult r = Flat({dir.File("afile"), "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "BADOPEN\n");
  r = Flat({std::string(300, 'd'), "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "BADINIT\n");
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
