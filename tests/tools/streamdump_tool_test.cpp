// streamdump: a member's input markup translated as the engine does, read
// from the store with the arguments in the tools' one order (DIR, KEY...,
// PLAN), its Latin-1 texts shown readable on a UTF-8 terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/family_store.h"
#include "tests/support/test_support.h"

using testsupport::ProgramResult;
using testsupport::TempDir;

namespace {

std::string StreamdumpPath() {
  return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "streamdump").string();
}

ProgramResult Streamdump(const std::vector<std::string>& args) {
  return testsupport::RunProgram(StreamdumpPath(), args);
}

TEST(StreamdumpTool, ReadsKeysThenPlanAndShowsLatin1Readable) {
  if (!std::filesystem::exists(StreamdumpPath())) GTEST_SKIP() << "streamdump is not built";
  TempDir dir;
  {
    familystore::Store store(dir.path());
    store.PutMember(1, 2, familystore::Markup("H\xE9l\xE8ne", "Ouellet"));
    store.PutMember(3, 2, familystore::Markup("Lo\xEF" "c", "Ouellet"));
    store.PutMember(2, 1, familystore::Markup("Autre", "Plan"));
  }
  ProgramResult r = Streamdump({dir.path(), "1", "3", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("member 1: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("member 3: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("H\xC3\xA9l\xC3\xA8ne"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Lo\xC3\xAF" "c"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\xE9'), std::string::npos) << "no raw Latin-1 byte reaches the terminal";
  EXPECT_EQ(r.out.find("Autre"), std::string::npos) << "member 2 is in plan 1 only";
}

TEST(StreamdumpTool, AccessCodesAreMasked) {
  if (!std::filesystem::exists(StreamdumpPath())) GTEST_SKIP() << "streamdump is not built";
  TempDir dir;
  {
    familystore::Store store(dir.path());
    // Field 14366 is the Quebec access code.
    store.PutMember(1, 0, "~VEfile~UT,T00E~I1,1~UR,G38~K14366~DQC-7781-SECRET~/K~/V");
  }
  ProgramResult r = Streamdump({dir.path(), "1", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Que-Access-Code  ********"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SECRET"), std::string::npos) << r.out;
}

TEST(StreamdumpTool, WrongArgumentsAndAMissingStore) {
  if (!std::filesystem::exists(StreamdumpPath())) GTEST_SKIP() << "streamdump is not built";
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{}, 2, "usage: streamdump DIR KEY [KEY ...] PLAN - DIR, KEY and PLAN are missing"},
      {{dir.path(), "1"}, 2, "usage: streamdump DIR KEY [KEY ...] PLAN - PLAN is missing"},
      {{dir.path(), "1", "7"}, 2, "usage: streamdump DIR KEY [KEY ...] PLAN - PLAN is wrong: '7' (plans are 0 to 6)"},
      {{dir.path(), "x", "0"}, 2, "usage: streamdump DIR KEY [KEY ...] PLAN - KEY is wrong: 'x'"},
      {{dir.path(), "1", "0"}, 1, "streamdump: no store in " + dir.path()},
  };
  for (const auto& c : cases) {
    ProgramResult r = Streamdump(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no store is made";
}

}  // namespace
