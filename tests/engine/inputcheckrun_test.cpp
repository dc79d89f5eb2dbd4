// The input checks through the engine in server mode, fed as the web server
// does: a refused applicant gets its errors page and no return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/family_store.h"
#include "tests/output/web/page_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::BatchBytes;
using testsupport::EngineProcess;
using testsupport::HeaderBytes;
using testsupport::RequestBytes;

namespace {

class InputCheckRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(store_.path() + "/log");
    setupPath_ = work_.File("setup.bin");
    // Federal e-filing is set up, so that a computed return leaves its
    // transmission record.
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

  // Computes applicant 1 alone in a request of its own; returns the frames
  // of the request and the engine's exit status.
  std::vector<std::string> RunApplicant(int* exitCode) {
    EngineProcess engine(work_.path());
    EXPECT_TRUE(engine.StartServer(setupPath_));
    EXPECT_TRUE(engine.Send(BatchBytes(1) + RequestBytes(' ', {{'A', 1}})));
    std::vector<std::string> frames = engine.ReadFrameTexts(3);
    EXPECT_TRUE(engine.Send(HeaderBytes(0)));
    *exitCode = engine.WaitExit();
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return frames;
  }

  std::string Stored(int32_t fileId) {
    familystore::Store store(store_.path());
    return store.Get(FlatFileNumber(fileId), 1, 0);
  }

  std::string ErrorsPage() { return pagecheck::CheckPage(pagecheck::PageText(Stored(kFileErrorsPage))).text; }

  testsupport::TempDir work_;
  testsupport::TempDir store_;
  std::string setupPath_;
};

TEST_F(InputCheckRunTest, AnApplicantWithoutAProvinceOfResidenceGetsNoReturn) {
  const std::string kProvinceMessage = "You did not indicate your province of residence on December 31";

  // Complete, the applicant is computed: the return's pages and its
  // transmission are stored.
  familystore::Store(store_.path()).PutMember(1, 0, familystore::Markup("Marc", "Tremblay"));
  int exitCode = -1;
  EXPECT_EQ(RunApplicant(&exitCode), (std::vector<std::string>{"2:Marc Tremblay", "3:1", "98"}));
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(Stored(kFilePrintQueue), "") << "the complete applicant's return";
  EXPECT_NE(Stored(kFileResultsPage), "");
  EXPECT_NE(Stored(kFileFederalEfile), "") << "the complete applicant's transmission";
  ASSERT_NE(Stored(kFileErrorsPage), "");
  EXPECT_EQ(ErrorsPage().find(kProvinceMessage), std::string::npos) << ErrorsPage();

  // Without the province the request is refused: the errors page names the
  // missing province, the return's print pages, results page and
  // transmissions of the run before are gone, and none is written.
  familystore::Store(store_.path()).PutMember(1, 0, familystore::Markup("Marc", "Tremblay", {{703, ""}}));
  EXPECT_EQ(RunApplicant(&exitCode), (std::vector<std::string>{"2:Marc Tremblay", "3:1", "99"}));
  EXPECT_EQ(exitCode, 1) << "the last errors page lists an error";
  EXPECT_NE(ErrorsPage().find(kProvinceMessage), std::string::npos) << ErrorsPage();
  EXPECT_EQ(Stored(kFilePrintQueue), "");
  EXPECT_EQ(Stored(kFileResultsPage), "");
  EXPECT_EQ(Stored(kFileFederalEfile), "");
  EXPECT_EQ(Stored(kFileFederalBarcode), "");
  EXPECT_EQ(Stored(kFileQuebecEfile), "");
}

}  // namespace
