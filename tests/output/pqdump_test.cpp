// The dump tool reads a stored print queue back as lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clientdata/flataccess.h"
#include "output/pagewriter.h"
#include "tests/output/output_fixture.h"

namespace {

// The tool is looked for in the directory of the program at CALCENGINE_PATH, by swapping the last
// path component for pqdump.
std::string PqdumpPath() { return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "pqdump").string(); }

class PqdumpTest : public outputtest::OutputTest {};

TEST_F(PqdumpTest, PrintsTheChainAndNamesAFault) {
  // A build without the tool skips the test instead of failing it; the queue reader has its own
  // tests.
  if (!std::filesystem::exists(PqdumpPath())) GTEST_SKIP() << "pqdump is not built";
  PersonSlots[0].IdTexts[31] = "Tremblay";
  PersonSlots[0].IdTexts[30] = "Jean";
  const int32_t slot = OpenQueue();
  BeginPage("S01", 0, 0);
  PutAmountAlways(150, 4500000);
  PutText(3, "MAIN");
  // The slot must be closed before the tool runs: pqdump is a separate process and sees only what
  // has reached the store.
  CloseOutputSlot(slot, 1);

  auto run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Length 187 is the 164-byte header plus 23 body bytes: page start 6, amount 7 (tag, 2-byte
  // code, 4-byte value), text 8 (tag, 2-byte code, MAIN and its NUL), page end 1, end of stream 1.
  EXPECT_NE(run.out.find("chunk 0: header 164, length 187, continuation 0, client 7, \"Tremblay, Jean\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  page S01 0 0\n  amount 150 45000.00\n  text 3 \"MAIN\"\n  page end\n  end of stream\n"),
            std::string::npos)
      << run.out;

  run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "8", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no print queue"), std::string::npos);

  // A chunk cut short: the lines before the fault, then the fault.
  std::string stored = Stored(1100);
  // The last byte is the end-of-stream tag. The length field at 96 is then lowered from 187 to
  // 186, low byte first, so that the missing tag is the only fault and not a length mismatch.
  stored.pop_back();
  uint32_t size = static_cast<uint32_t>(stored.size());
  stored[96] = static_cast<char>(size & 0xFF);
  stored[97] = static_cast<char>(size >> 8);
  AccessDB3(kFlatStore, 1100, stored.data(), &size, outputtest::kClient, 0);
  run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("  page end\n"), std::string::npos);
  EXPECT_NE(run.err.find("no end-of-stream byte in chunk 0"), std::string::npos) << run.err;

  // Exit code 2 is for wrong arguments; 1, as above, is for a queue that is absent or damaged.
  EXPECT_EQ(testsupport::RunProgram(PqdumpPath(), {store_.path(), "7"}).exitCode, 2);
  EXPECT_EQ(testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "9"}).exitCode, 2);
}

TEST_F(PqdumpTest, ShowsClientTextsReadableAndNamesAWrongArgument) {
  if (!std::filesystem::exists(PqdumpPath())) GTEST_SKIP() << "pqdump is not built";
  PersonSlots[0].IdTexts[31] = "B\xE9langer";
  // The literal is split because a hex escape takes every hex digit after it, and the following e
  // would be read as part of the number.
  PersonSlots[0].IdTexts[30] = "Ren\xE9" "e";
  const int32_t slot = OpenQueue();
  BeginPage("S01", 0, 0);
  PutText(3, "MONTR\xC9" "AL \"NORD\"\x01");
  CloseOutputSlot(slot, 1);

  auto run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Latin-1 in UTF-8; quotes and control bytes stay escaped.
  EXPECT_NE(run.out.find("\"B\xC3\xA9langer, Ren\xC3\xA9" "e\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  text 3 \"MONTR\xC3\x89" "AL \\x22NORD\\x22\\x01\"\n"), std::string::npos) << run.out;

  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{store_.path(), "7"}, "usage: pqdump DIR KEY PLAN - PLAN is missing"},
      {{store_.path(), "7", "9"}, "usage: pqdump DIR KEY PLAN - PLAN is wrong: '9' (plans are 0 to 6)"},
      {{store_.path(), "-7", "0"}, "usage: pqdump DIR KEY PLAN - KEY is wrong: '-7'"},
      {{store_.path(), "7", "0", "1"}, "usage: pqdump DIR KEY PLAN - '1' is one argument too many"},
  };
  for (const auto& c : cases) {
    run = testsupport::RunProgram(PqdumpPath(), c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // error output begins with the message.
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

}  // namespace
