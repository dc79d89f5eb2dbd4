// A student through the real engine: a test-mode run with federal e-filing
// set up computes her return and writes her T1 lines into the federal
// transmission, which the test reads back from the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "engine/enginefile.h"
#include "tests/engine/family_store.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;

namespace {

constexpr size_t kHeaderSize = 100;  // the print header in front of a stored record

bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

class StudentRunTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_.path() + "/log"); }

  void WriteSetup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    ASSERT_TRUE(b.Set("SetupFlags", "1"));
    ASSERT_TRUE(b.Set("EfileChannel", "1"));
    ASSERT_TRUE(b.Set("TestTransmission", "T"));
    ASSERT_TRUE(b.Set("FederalEfileSetUp", "1"));
    ASSERT_TRUE(b.Set("DefaultFederalFiling", "1"));
    ASSERT_TRUE(b.Set("FederalTransmitterId", "FT001"));
    ASSERT_TRUE(b.Set("SecondFederalId", "SF002"));
    ASSERT_TRUE(b.Set("ThirdFederalId", "TF000003"));
    ASSERT_TRUE(b.Set("FilerNumberText", "00123"));
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  void LoadMember(const std::string& folder) {
    familystore::Store store(dir_.path());
    const std::string path = std::string(FIXTURES_DIR) + "/" + folder + "/member1.markup";
    const std::string markup = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(markup.empty()) << path;
    store.PutMember(1, 0, markup);
  }

  int Run(const std::vector<std::string>& members) {
    EngineProcess engine(work_.path());
    std::vector<std::string> args = {"TEST", dir_.path()};
    args.insert(args.end(), members.begin(), members.end());
    EXPECT_TRUE(engine.StartArgs(args, {{"CALCENGINE_NOW", "2006-03-01T10:00:07"}}));
    const int code = engine.WaitExit(30000);
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }

  // The numeric TIA amounts of member's federal transmission by line.
  std::map<std::string, std::string> TransmittedLines(uint32_t member) {
    std::map<std::string, std::string> lines;
    familystore::Store store(dir_.path());
    const std::string efile = store.Get(FlatFileNumber(kFileFederalEfile), member, 0);
    EXPECT_GT(efile.size(), kHeaderSize) << "the federal e-file record is stored";
    if (efile.size() <= kHeaderSize) return lines;
    const x12check::Interchange x = x12check::CheckBare(efile.substr(kHeaderSize));
    for (const auto& s : x.segments) {
      const std::string code = x12check::Element(s, 1);
      if (s[0] != "TIA" || (!IsDigits(code) && code != "SNI")) continue;
      const std::string value = x12check::Element(s, 2).empty() ? x12check::Element(s, 3) : x12check::Element(s, 2);
      lines[code] = value;
    }
    return lines;
  }

  // The amounts of page code of member's printed return, by field.
  std::map<uint16_t, int64_t> PageAmounts(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, 0);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::map<uint16_t, int64_t> amounts;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.field != 0) amounts[r.field] = r.amount;
    }
    return amounts;
  }

  testsupport::TempDir work_;
  testsupport::TempDir dir_;
};

// A single student of Ontario, born 1985: a part-time T4 of 12,000.00 with
// CPP (12,000.00 - 3,500.00) x 4.95% = 420.75, EI 12,000.00 x 1.95% =
// 234.00 and 300.00 of tax deducted; tuition fees of 5,000.00 and 8
// full-time months.  By hand, from the official 2005 figures:
//   other credit amounts = 8,648.00 + 420.75 + 234.00 = 9,302.75;
//   room = taxable income 12,000.00 - 9,302.75 = 2,697.25;
//   amounts of the year = 5,000.00 + 8 x 400.00 = 8,200.00, nothing carried
//     in: line 323 = 2,697.25;
//   transferable = min(8,200.00, 5,000.00) - 2,697.25 = 2,302.75, but there
//     is no spouse or parent to take it: nothing transferred and 8,200.00
//     - 2,697.25 = 5,502.75 carried forward to next year;
//   line 335 = 9,302.75 + 2,697.25 = 12,000.00; lines 338 and 350 =
//     1,800.00, as much as the tax on 12,000.00 (15%): line 406 = 0;
//   line 484 = the 300.00 deducted.
TEST_F(StudentRunTest, TuitionClaimedWithinTheTaxAndTheRestCarriedForward) {
  WriteSetup();
  LoadMember("student");
  ASSERT_EQ(Run({"1"}), 0);
  const auto lines = TransmittedLines(1);
  const std::map<std::string, std::string> expected = {
      {"150", "12000"}, {"260", "12000"}, {"300", "8648"}, {"308", "42075"}, {"312", "23400"},
      {"323", "2697"},  {"335", "12000"}, {"338", "1800"}, {"350", "1800"}, {"406", ""},
      {"437", "30000"}, {"484", "300"}};
  for (const auto& [line, value] : expected) {
    const auto it = lines.find(line);
    EXPECT_EQ(it == lines.end() ? "" : it->second, value) << "line " << line;
  }
  // Page S20: fees, education amounts, the amount claimed, the part not
  // claimed, nothing transferred and the amount carried forward.
  auto s20 = PageAmounts(1, "S20");
  EXPECT_EQ(s20[320], 5'000'00);
  EXPECT_EQ(s20[322], 3'200'00);
  EXPECT_EQ(s20[13], 2'697'25);
  EXPECT_EQ(s20[160], 5'502'75);
  EXPECT_EQ(s20[17], 2'302'75);
  EXPECT_EQ(s20[327], 0);
  EXPECT_EQ(s20[19], 5'502'75);
}

}  // namespace
