// A family with child care expenses through the real engine: a test-mode run
// with federal e-filing set up computes the family and writes each filer's
// T1 lines into the federal transmission, read back from the store and
// checked against a hand computation from the official 2005 figures.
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
#include "tests/support/test_support.h"

using testsupport::EngineProcess;

namespace {

constexpr size_t kHeaderSize = 100;  // the print header in front of a stored record

bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

class ChildCareRunTest : public ::testing::Test {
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

  void LoadMembers(const std::string& folder, int members) {
    familystore::Store store(dir_.path());
    for (int member = 1; member <= members; ++member) {
      const std::string path =
          std::string(FIXTURES_DIR) + "/childcare/" + folder + "/member" + std::to_string(member) + ".markup";
      const std::string markup = testsupport::ReadFileBytes(path);
      ASSERT_FALSE(markup.empty()) << path;
      store.PutMember(static_cast<uint32_t>(member), 0, markup);
    }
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

  // The numeric TIA amounts of member's federal transmission by line, and
  // the net income (SNI).
  std::map<std::string, std::string> TransmittedLines(uint32_t member) {
    std::map<std::string, std::string> lines;
    familystore::Store store(dir_.path());
    const std::string efile = store.Get(FlatFileNumber(kFileFederalEfile), member, 0);
    EXPECT_GT(efile.size(), kHeaderSize) << "the federal e-file record of member " << member << " is stored";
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

  testsupport::TempDir work_;
  testsupport::TempDir dir_;
};

void ExpectLines(const std::map<std::string, std::string>& lines,
                 const std::map<std::string, std::string>& expected, const char* who) {
  for (const auto& [line, value] : expected) {
    const auto it = lines.find(line);
    EXPECT_EQ(it == lines.end() ? "" : it->second, value) << who << ", line " << line;
  }
}

// A married couple of Ontario with their son of 4 (born 2001, relation 3,
// no income), whose record holds one child care provider paid 8,000.00 for
// 50 weeks.  The applicant: one T4 of 38,000.00, CPP (38,000.00 - 3,500.00)
// x 4.95% = 1,707.75, EI 38,000.00 x 1.95% = 741.00, 5,000.00 of tax
// deducted.  The spouse, the lower earner: one T4 of 9,000.00, CPP
// (9,000.00 - 3,500.00) x 4.95% = 272.25, EI 9,000.00 x 1.95% = 175.50, no
// tax deducted.  By hand, from the official 2005 figures:
//   spouse: line 214 = min(8,000.00 paid, 7,000.00 for one child under 7,
//     2/3 x 9,000.00 earned income = 6,000.00) = 6,000.00;
//     net income (SNI) and line 260 = 9,000.00 - 6,000.00 = 3,000.00;
//     line 335 = 8,648.00 + 272.25 + 175.50 = 9,095.75, credits 1,364.36
//     above the tax on 3,000.00 (450.00): no federal tax;
//   applicant (no situation of the spouse: nothing to claim): line 214
//     none; line 303 = 7,344.00 - (3,000.00 - 735.00) = 5,079.00;
//     line 335 = 8,648.00 + 5,079.00 + 1,707.75 + 741.00 = 16,175.75;
//     line 350 = 16,175.75 x 15% = 2,426.3625 -> 2,426.36;
//     tax on 38,000.00 = 5,339 + (38,000 - 35,595) x 22% = 5,868.10;
//     lines 406, 417 and 435 = 5,868.10 - 2,426.36 = 3,441.74;
//     line 484 = 5,000.00 - 3,441.74 = 1,558.26.
// Whole-dollar lines drop the cents; lines 308, 312, 406, 417, 435 and 437
// are written in cents; a line with no amount is left out.
TEST_F(ChildCareRunTest, TheLowerEarnerDeductsChildCareWithinTwoThirdsOfEarnedIncome) {
  WriteSetup();
  LoadMembers("couple", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);
  ExpectLines(TransmittedLines(2),
              {{"150", "9000"}, {"214", "6000"}, {"260", "3000"}, {"300", "8648"},
               {"303", ""}, {"308", "27225"}, {"312", "17550"}, {"335", "9095"}, {"406", ""}, {"484", ""},
               {"SNI", "3000"}},
              "the spouse");
  ExpectLines(TransmittedLines(1),
              {{"150", "38000"}, {"214", ""}, {"260", "38000"}, {"300", "8648"}, {"303", "5079"},
               {"308", "170775"}, {"312", "74100"}, {"335", "16175"}, {"350", "2426"}, {"406", "344174"},
               {"417", "344174"}, {"435", "344174"}, {"437", "500000"}, {"484", "1558"}, {"SNI", "38000"}},
              "the applicant");
}

}  // namespace
