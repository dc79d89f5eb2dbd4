// Foreign income through the engine in server mode: eleven applicants with
// foreign income entries, a slip with foreign amounts and foreign business
// tax carried from earlier years are computed in one batch, and a twelfth,
// refused by the input checks after its foreign records were loaded, sits
// among them.  The country blocks are made again in every round and freed
// at its end and by the person reset, so the engine leaks nothing: under
// the sanitizer build the engine runs with leak detection on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::BatchBytes;
using testsupport::EngineProcess;
using testsupport::HeaderBytes;
using testsupport::RequestBytes;

namespace {

constexpr int kApplicants = 12;
constexpr uint32_t kRefused = 6;  // the applicant without a province

// Turns leak detection on for the engines started while it lives (the
// engine inherits the environment); the sanitizer of a plain build ignores
// it.
class LeakDetection {
 public:
  LeakDetection() {
    const char* old = std::getenv("ASAN_OPTIONS");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 1);
  }
  ~LeakDetection() {
    if (had_)
      setenv("ASAN_OPTIONS", old_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }
  LeakDetection(const LeakDetection&) = delete;
  LeakDetection& operator=(const LeakDetection&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

class ForeignBlocksRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(store_.path() + "/log");
    setupPath_ = work_.File("setup.bin");
    setupblock::Builder b = testsupport::ServerSetup(store_.path());
    ASSERT_TRUE(b.Set("SetupFlags", "1"));
    ASSERT_TRUE(b.Set("EfileChannel", "1"));
    ASSERT_TRUE(b.Set("TestTransmission", "T"));
    ASSERT_TRUE(b.Set("FederalEfileSetUp", "1"));
    ASSERT_TRUE(b.Set("DefaultFederalFiling", "1"));
    ASSERT_TRUE(b.Set("FederalTransmitterId", "FT001"));
    ASSERT_TRUE(b.Set("FilerNumberText", "00123"));
    ASSERT_TRUE(b.WriteFile(setupPath_));
  }

  std::string Stored(int32_t fileId, uint32_t key) {
    familystore::Store store(store_.path());
    return store.Get(FlatFileNumber(fileId), key, 0);
  }

  testsupport::TempDir work_;
  testsupport::TempDir store_;
  std::string setupPath_;
};

TEST_F(ForeignBlocksRunTest, ABatchWithForeignIncomeAndARefusalLeaksNothing) {
  const std::string markup =
      testsupport::ReadFileBytes(std::string(FIXTURES_DIR) + "/foreignblocks/member1.markup");
  ASSERT_FALSE(markup.empty());
  const std::string province = "~K703~D6~/K";
  std::string refused = markup;
  ASSERT_NE(refused.find(province), std::string::npos);
  refused.erase(refused.find(province), province.size());
  {
    familystore::Store store(store_.path());
    for (uint32_t key = 1; key <= kApplicants; ++key) store.PutMember(key, 0, key == kRefused ? refused : markup);
  }

  LeakDetection leaks;
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  // The computed applicants in one batch, then the refused one (a refusal
  // ends its batch).
  std::string batch = BatchBytes(kApplicants - 1);
  std::vector<std::string> expected;
  for (uint32_t key = 1; key <= kApplicants; ++key) {
    if (key == kRefused) continue;
    batch += RequestBytes(' ', {{'A', key}});
    expected.push_back("2:Claire Moreau");
    expected.push_back("3:" + std::to_string(key));
  }
  expected.push_back("98");
  ASSERT_TRUE(engine.Send(batch));
  EXPECT_EQ(engine.ReadFrameTexts(static_cast<int>(expected.size())), expected);
  ASSERT_TRUE(engine.Send(BatchBytes(1) + RequestBytes(' ', {{'A', kRefused}})));
  EXPECT_EQ(engine.ReadFrameTexts(3),
            (std::vector<std::string>{"2:Claire Moreau", "3:" + std::to_string(kRefused), "99"}));
  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(30000), 1) << "the last errors page lists an error";
  const std::string err = engine.StdErr();
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;

  // The refusal was the input checks' (its errors page names the province).
  EXPECT_NE(Stored(kFileErrorsPage, 1).find("province of residence"), std::string::npos);
}

// The same person in test mode: the results block carries the foreign
// amounts.  By hand: investment income (kind 2) of the France entry
// 1,000.00 and of the T5 (country 10) 500.00 = 1,500.00 (T1 line 121
// part); the first-country pension of type 1, 1,000.00 US dollars without
// a rate of its own, is taken at the person's 2005 US dollar rate 1.2116:
// 1,211.60, of which 15% = 181.74 is exempt (part of T1 line 256).
class ForeignBlocksTestMode : public testmoderun::TestModeRun {};

TEST_F(ForeignBlocksTestMode, ForeignAmountsReachTheResults) {
  WriteSetup();
  LoadMembers("foreignblocks", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  const auto at = [&r](int entry) { return r.count(entry) ? r.at(entry) : 0; };
  EXPECT_EQ(at(kResForeignPropertyIncome), 1500'00);
  EXPECT_EQ(at(kResForeignKind7Income), 100'00);
  EXPECT_EQ(at(kResPensionTreatyDeduction), 181'74);
  EXPECT_EQ(at(kResForeignPension12), 1211'60);
}

}  // namespace
