// The dump tool reads a stored print queue back as lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clientdata/flataccess.h"
#include "output/pagewriter.h"
#include "tests/output/output_fixture.h"

namespace {

std::string PqdumpPath() { return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "pqdump").string(); }

class PqdumpTest : public outputtest::OutputTest {};

TEST_F(PqdumpTest, PrintsTheChainAndNamesAFault) {
  if (!std::filesystem::exists(PqdumpPath())) GTEST_SKIP() << "pqdump is not built";
  PersonSlots[0].IdTexts[31] = "Tremblay";
  PersonSlots[0].IdTexts[30] = "Jean";
  const int32_t slot = OpenQueue();
  BeginPage("S01", 0, 0);
  PutAmountAlways(150, 4500000);
  PutText(3, "MAIN");
  CloseOutputSlot(slot, 1);

  auto run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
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
  stored.pop_back();
  uint32_t size = static_cast<uint32_t>(stored.size());
  stored[96] = static_cast<char>(size & 0xFF);
  stored[97] = static_cast<char>(size >> 8);
  AccessDB3(kFlatStore, 1100, stored.data(), &size, outputtest::kClient, 0);
  run = testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("  page end\n"), std::string::npos);
  EXPECT_NE(run.err.find("no end-of-stream byte in chunk 0"), std::string::npos) << run.err;

  EXPECT_EQ(testsupport::RunProgram(PqdumpPath(), {store_.path(), "7"}).exitCode, 2);
  EXPECT_EQ(testsupport::RunProgram(PqdumpPath(), {store_.path(), "7", "9"}).exitCode, 2);
}

}  // namespace
