// Support paid to a former spouse, through the real engine: a test-mode run
// of a divorced Ontario payer with federal e-filing set up loads the
// ex-spouse record (section 3), deducts the support on line 220 and writes
// the return's lines into the federal transmission, which the test reads
// back from the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/family_store.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;

namespace {

constexpr size_t kHeaderSize = 100;  // the print header in front of a stored record

bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

class SupportPaidRunTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_.path() + "/log"); }

  // Test transmissions of federal returns on channel 1.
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

  int Run() {
    EngineProcess engine(work_.path());
    EXPECT_TRUE(engine.StartArgs({"TEST", dir_.path(), "1"}, {{"CALCENGINE_NOW", "2006-03-01T10:00:07"}}));
    const int code = engine.WaitExit(30000);
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }

  std::string Stored(int32_t fileId, uint32_t key) {
    familystore::Store store(dir_.path());
    return store.Get(FlatFileNumber(fileId), key, 0);
  }

  // The numeric TIA amounts of the federal transmission by line, and the
  // net income (SNI).
  std::map<std::string, std::string> TransmittedLines() {
    std::map<std::string, std::string> lines;
    const std::string efile = Stored(kFileFederalEfile, 1);
    EXPECT_GT(efile.size(), kHeaderSize) << "the federal e-file record is stored";
    if (efile.size() <= kHeaderSize) return lines;
    const x12check::Interchange x = x12check::CheckBare(efile.substr(kHeaderSize));
    EXPECT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      const std::string code = x12check::Element(s, 1);
      if (s[0] != "TIA" || (!IsDigits(code) && code != "SNI")) continue;
      const std::string value = x12check::Element(s, 2).empty() ? x12check::Element(s, 3) : x12check::Element(s, 2);
      lines[code] = value;
    }
    return lines;
  }

  testsupport::TempDir work_;  // the engine's current folder
  testsupport::TempDir dir_;   // the store and the setup file
};

// A divorced Ontario resident (marital status 4) aged 40 with one T4 of
// 60,000.00 (CPP 1,861.20 and EI 760.50 at their 2005 maxima, 9,000.00 of
// tax deducted) pays 12,000.00 of deductible support (code 4) to the former
// spouse entered as a related party of kind 2.  By hand, from the official
// 2005 figures:
//   line 220 = 12,000.00 (the ex-spouse's own record is not a second record
//     of the same person, so the support is not held back for the spouse
//     amount test); line 230 = 12,000.00 (gross support paid);
//   lines 236 and 260 = 60,000.00 - 12,000.00 = 48,000.00;
//   line 300 = 8,648.00; line 308 = 1,861.20; line 312 = 760.50;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70;
//   line 338 = line 350 = 11,269.70 x 15% = 1,690.455 -> 1,690.46;
//   tax on 48,000.00 by the 2005 chart: 5,339 + (48,000 - 35,595) x 22%
//     = 5,339 + 2,729.10 = 8,068.10;
//   lines 406, 417 and 435 (no provincial tax yet) = 8,068.10 - 1,690.46
//     = 6,377.64;
//   line 437 = 9,000.00; line 484 = 9,000.00 - 6,377.64 = 2,622.36.
// The transmission writes lines 220, 230, 260, 335, 338, 350 and 484 in
// whole dollars (cents dropped), lines 308, 312, 406, 417, 435 and 437 in
// cents, and the net income of line 236 as SNI.
TEST_F(SupportPaidRunTest, ADivorcedPayerDeductsTheSupportOnLine220) {
  WriteSetup();
  LoadMember("efile/divorcedpayer");
  ASSERT_EQ(Run(), 0);
  std::map<std::string, std::string> lines = TransmittedLines();
  const std::map<std::string, std::string> expected = {
      {"101", "60000"},  {"150", "60000"},  {"220", "12000"},  {"230", "12000"},  {"260", "48000"},
      {"300", "8648"},   {"308", "186120"}, {"312", "76050"},  {"335", "11269"},  {"338", "1690"},
      {"350", "1690"},   {"406", "637764"}, {"417", "637764"}, {"435", "637764"}, {"437", "900000"},
      {"484", "2622"},   {"SNI", "48000"},
  };
  for (const auto& [line, value] : expected) EXPECT_EQ(lines[line], value) << "line " << line;
}

}  // namespace
