// wiringcheck: the check of the test command that every results entry and
// person field the engine's code reads is written by it.  Each case builds
// a small source tree (a registry, a person record, the check's list and
// one source file) and runs the check on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

using testsupport::ProgramResult;
using testsupport::TempDir;

namespace {

std::string WiringcheckPath() {
  return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "wiringcheck").string();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Entries A (1), B (2) and C, a second name of A; a record with an amount
// and a flag.
constexpr const char* kRegistry =
    "#define CALCENGINE_RESULT_ENTRIES(ENTRY, ALIAS) \\\n"
    "  ENTRY(kResA, 1, kFormNone, 0) \\\n"
    "  ALIAS(kResC, kResA, kFormNone, 0) \\\n"
    "  ENTRY(kResB, 2, kFormNone, 0)\n";
constexpr const char* kPersonRecord = "struct PersonRecord {\n  int64_t amount;\n  uint8_t flag;\n};\n";

struct Case {
  const char* what;
  const char* list;    // tools/wiringcheck.txt
  const char* source;  // calc/form.cpp
  int exitCode;
  const char* output;  // a line the output must hold
};

TEST(WiringcheckTool, FindsWhatIsReadAndNeverWritten) {
  if (!std::filesystem::exists(WiringcheckPath())) GTEST_SKIP() << "wiringcheck is not built";
  const Case cases[] = {
      {"a write through the other name of the entry", "",
       "void F(int64_t* r, PersonRecord& p) {\n  r[kResC] += 5;\n  r[kResB] = r[kResA] + p.amount;\n"
       "  p.amount = 1;\n}\n",
       0, "read and never written: 0 (0 listed as inputs); written and never read: 1"},
      {"an entry read and never written", "",
       "void F(int64_t* r) {\n  r[kResB] = r[kResA];\n}\n", 1, "entry 1 kResA is read and never written"},
      {"the same entry listed as an input", "input kResA filled from the client data\n",
       "void F(int64_t* r) {\n  r[kResB] = r[kResA];\n}\n", 0, "read and never written: 1 (1 listed as inputs)"},
      {"a listed entry that is written", "input kResA filled from the client data\n",
       "void F(int64_t* r) {\n  r[kResA] = 1;\n  r[kResB] = r[kResA];\n}\n", 1,
       "entry kResA is listed as an input but is written: remove its line"},
      {"a write through a table the list names", "table kRows w\n",
       "constexpr int kRows[] = {kResA};\nvoid F(int64_t* r) {\n  for (int e : kRows) r[e] += 1;\n"
       "  r[kResB] = r[kResA];\n}\n",
       0, "read and never written: 0"},
      {"a table the list leaves out", "",
       "constexpr int kRows[] = {kResA};\nvoid F(int64_t* r) {\n  for (int e : kRows) r[e] += 1;\n"
       "  r[kResB] = r[kResA];\n}\n",
       1, "entry 1 kResA is read and never written (also named in: kRows)"},
      {"a write through a reference and a named constant",
       "",
       "constexpr int kEntry = kResA;\nvoid F(int64_t* r) {\n  int64_t& a = r[kEntry];\n  a = 2;\n"
       "  r[kResB] = r[kResA];\n}\n",
       0, "read and never written: 0"},
      {"a person field read and never set", "",
       "void F(int64_t* r, const PersonRecord& p) {\n  r[kResA] = p.flag;\n  r[kResB] = r[kResA];\n}\n", 1,
       "field PersonRecord::flag is read and never set"},
      {"comments and texts name nothing",
       "",
       "// r[kResA] is read here\nvoid F(int64_t* r) {\n  Log(\"r[kResA]\");\n  r[kResB] = 0;\n}\n", 0,
       "read and never written: 0"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::filesystem::path root = dir.path();
    WriteFile(root / "person" / "resultlines.h", kRegistry);
    WriteFile(root / "person" / "personslots.h", kPersonRecord);
    WriteFile(root / "tools" / "wiringcheck.txt", c.list);
    WriteFile(root / "calc" / "form.cpp", c.source);
    const ProgramResult r = testsupport::RunProgram(WiringcheckPath(), {root.string()});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.output), std::string::npos) << c.what << "\n" << r.out;
  }
}

TEST(WiringcheckTool, WrongArgumentsAndAMissingTreeExitWith2) {
  if (!std::filesystem::exists(WiringcheckPath())) GTEST_SKIP() << "wiringcheck is not built";
  TempDir dir;
  EXPECT_EQ(testsupport::RunProgram(WiringcheckPath(), {}).exitCode, 2);
  EXPECT_EQ(testsupport::RunProgram(WiringcheckPath(), {dir.path(), "--wrong"}).exitCode, 2);
  EXPECT_EQ(testsupport::RunProgram(WiringcheckPath(), {dir.path()}).exitCode, 2);
}

}  // namespace
