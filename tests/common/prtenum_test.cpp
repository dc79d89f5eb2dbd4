/*
 * Checks the lookup of texts by group, key and language in a pair of files, one English and one
 * French. A test writes both files into its own temporary folder and then builds the reader, whose
 * constructor opens them by name; OpenResult tells how that went. Damaged files are made by
 * changing single bytes of a good one, and neither opening them nor looking up a text may then
 * report a false success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "common/prtenum.h"
#include "tests/support/test_support.h"
#include "tests/support/textfile_builder.h"

using testsupport::BuildTextFile;
using testsupport::TextFileEntry;

namespace {

// Runs the test inside a temporary folder, where the engine looks for its files.
class PrtEnumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : ".";
    // The file names are relative, so the folder must be entered before a file is written. A
    // failed ASSERT here keeps the test body from running elsewhere.
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  // Runs before the members are destroyed, so the process has left the folder when dir_ goes away.
  // The "!" is there because a plain cast to void does not silence every unused-result warning.
  void TearDown() override { (void)!chdir(old_.c_str()); }
  // The names are those for number 1 and year 2005, so a reader built for another year would not
  // find these files.
  void WritePair(const std::string& english, const std::string& french) {
    testsupport::WriteFileBytes("ZK1W1_05.ZKE", english);
    testsupport::WriteFileBytes("ZK1W1_05.ZKF", french);
  }
  testsupport::TempDir dir_;
  std::string old_;
};

std::string Text(cEnumTexts& texts, int32_t group, uint32_t key, uint32_t max, int32_t language = 0) {
  char* t = texts.GetText(group, key, max, language);
  // A null result is given its own text so that it cannot pass for an empty one. The characters
  // are copied before the block from GetText is freed.
  std::string s = t ? t : "<null>";
  std::free(t);
  return s;
}

}  // namespace

TEST_F(PrtEnumTest, TextsOfBothLanguages) {
  // Each entry is group, key and text. Leading digits and blanks go, ~p marks are dropped but
  // their text stays, and ~e drops its text too: "12 ~pOntario~/p" becomes "Ontario". Without a
  // closing mark, ~E drops everything to the end.
  std::vector<TextFileEntry> english = {{1, 7, "12 ~pOntario~/p"},
                                        {1, 8, "Both ~eEnglish only~/elanguages"},
                                        {2, 7, ""},
                                        {2, 9, "Cut ~Eat the end"},
                                        {3, 1, "1234567 long text here"}};
  std::vector<TextFileEntry> french = {{1, 7, "12 ~p\x90l\x8Ave~/p"}};
  WritePair(BuildTextFile(5, english, 4), BuildTextFile(5, french, 2));
  cEnumTexts texts(2005);
  ASSERT_EQ(texts.Files().OpenResult(), 0);
  EXPECT_EQ(CurrentEnumTexts, &texts);
  EXPECT_EQ(Text(texts, 1, 7, 40), "Ontario");
  EXPECT_EQ(Text(texts, 1, 8, 40), "Both languages");
  EXPECT_EQ(Text(texts, 2, 7, 40), "") << "a length byte of 1 is the empty text";
  EXPECT_EQ(Text(texts, 2, 9, 40), "Cut ");
  EXPECT_EQ(Text(texts, 3, 1, 4), "long") << "leading digits and blanks skipped, cut to the maximum";
  EXPECT_EQ(Text(texts, 1, 7, 40, 1), "\xC9l\xE8ve") << "code page 850 becomes Latin-1";
  EXPECT_EQ(Text(texts, 1, 99, 40), "");
  EXPECT_EQ(Text(texts, 0, 7, 40), "") << "group 0 is never looked up";
  EXPECT_EQ(Text(texts, 4, 7, 40), "");

  char out[8];
  uint32_t size = sizeof out - 1;
  EXPECT_EQ(texts.Files().Lookup(out, &size, 2, 7, 0), cPrtEnum::kFound);
  EXPECT_EQ(size, 0u);
  // Lookup has set size to the length found, 0, so the room must be given again.
  size = sizeof out - 1;
  EXPECT_EQ(texts.Files().Lookup(out, &size, 9, 7, 0), cPrtEnum::kBadGroup);
  EXPECT_EQ(texts.Files().Lookup(out, &size, 1, 99, 0), cPrtEnum::kNotFound);
}

TEST_F(PrtEnumTest, OldVersionsWithNarrowEntries) {
  std::vector<TextFileEntry> entries = {{1, 3, "Yukon"}};
  WritePair(BuildTextFile(3, entries, 2), BuildTextFile(3, entries, 2));
  cEnumTexts texts(2005);
  ASSERT_EQ(texts.Files().OpenResult(), 0);
  EXPECT_EQ(Text(texts, 1, 3, 20), "Yukon");
}

TEST_F(PrtEnumTest, MissingAndCorruptedFiles) {
  {
    // The message is printed by the constructor, so the capture has to surround it. No pair has
    // been written yet, which is why the open fails.
    testing::internal::CaptureStdout();
    cPrtEnum missing(1, 2005);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing.OpenResult(), cPrtEnum::kOpenFailed);
    EXPECT_EQ(said, "cPrtEnum: Could not open TxENUM file [ZK1W1_05.ZKE] errno[2][No exist]\n");
  }
  std::string good = BuildTextFile(5, {{1, 1, "x"}}, 2);
  // Only the English file is damaged; the French one stays good, so the result comes from the
  // damage named.
  struct Case {
    const char* name;
    std::string file;
    int32_t result;
  } cases[] = {
      {"shorter than the header", good.substr(0, 50), cPrtEnum::kShortGroups},
      {"index offset past the end", [&] { std::string f = good; f[36] = '\x7F'; f[37] = '\x7F'; return f; }(),
       cPrtEnum::kShortGroups},
      {"huge group count", [&] { std::string f = good; f[96] = '\xFF'; f[97] = '\xFF'; return f; }(),
       cPrtEnum::kShortGroups},
      {"entry table past the end", [&] { std::string f = good; f[40] = '\x7F'; f[42] = '\x7F'; return f; }(),
       cPrtEnum::kShortEntries},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePair(c.file, good);
    cPrtEnum files(1, 2005);
    EXPECT_EQ(files.OpenResult(), c.result);
    char out[16];
    uint32_t size = 15;
    EXPECT_NE(files.Lookup(out, &size, 1, 1, 0), cPrtEnum::kFound);
  }
  // A group whose entries run past the table, and a text past the end.
  std::string f = BuildTextFile(5, {{1, 1, "x"}}, 2);
  f[96 + 8 + 8 + 2] = '\x10';  // group 1 claims 16 entries
  size_t entry = 96 + 8 + 16;
  f[entry + 6] = '\xFF';  // text position far past the end
  WritePair(f, good);
  cPrtEnum files(1, 2005);
  // Opening succeeds because this damage only shows at lookup: key 2 must not be searched for past
  // the table, nor the text of key 1 read past the end.
  ASSERT_EQ(files.OpenResult(), 0);
  char out[16];
  uint32_t size = 15;
  EXPECT_EQ(files.Lookup(out, &size, 1, 2, 0), cPrtEnum::kNotFound);
  EXPECT_NE(files.Lookup(out, &size, 1, 1, 0), cPrtEnum::kFound);
}

TEST(PrtEnumNames, FileNamesByYearAndLanguage) {
  char name[32];
  // The year gives its last two digits, 2005 becoming "05", and the language picks the last
  // letter: 0 for E, 1 for F.
  cPrtEnum::FileName(name, sizeof name, 1, 2005, 0);
  EXPECT_STREQ(name, "ZK1W1_05.ZKE");
  cPrtEnum::FileName(name, sizeof name, 1, 2005, 1);
  EXPECT_STREQ(name, "ZK1W1_05.ZKF");
}
