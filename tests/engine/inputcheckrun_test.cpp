// The input checks through the request loop run in this process, in test
// mode: a refused applicant gets its errors page and result variables, and
// no return.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calc/checkinput.h"
#include "calc/testing.h"
#include "clientdata/flataccess.h"
#include "engine/enginefile.h"
#include "engine/requestloop.h"
#include "engine/settings.h"
#include "output/efile/x12state.h"
#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

// A single applicant of Ontario with everything the input checks ask for;
// province gives the province of residence (empty: none).
std::string Applicant(const std::string& province) {
  std::string m = "~VIdentification~UT,T00A~I1,1~K102~DTremblay~/K~K103~DMarc~/K~K107~D046 454 286~/K"
                  "~K108~D14-03-1970~/K~K701~D1~/K~K702~D1~/K~K704~D1~/K~K12921~D2~/K~K" +
                  std::to_string(kItemGstCreditAnswer) + "~D1~/K";
  if (!province.empty()) m += "~K703~D" + province + "~/K";
  m += "~/V~VAddress~UT,T00B~I1,1~UR,G73~K1016~D125 Rideau St~/K~K1017~DOttawa~/K~K7001~D6~/K"
       "~K1019~DK1N 5X1~/K~/V";
  return m;
}

class InputCheckRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), RYLFLAT_OK);
    RunMode = 1;
    OutputPipe = -1;
    PlanNumber = 0;
    TestTransmission = 0;
    ListX12Segments = 0;
    SetCalcKnobs(nullptr);
  }
  void TearDown() override {
    RunMode = 0;
  }

  // Runs one request of applicant 1 as the test mode does.
  void RunApplicant() {
    std::string list("\x01\x00xx ", 5);
    list += testsupport::MemberRecord('A', 1, 1);
    list.push_back('Z');
    testsupport::WriteFileBytes("ZK#L", list);
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), 0);
    unsigned char head[4];
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, head, 4), 0);
    RunRequests();
    AccessEngineFile(kListFileId, kFileClose, -1, nullptr, 0);
    std::remove("ZK#L");
  }

  std::string Stored(int32_t fileId) { return familystore::GetOpen(FlatFileNumber(fileId), 1, 0); }

  testsupport::EventLogSandbox sandbox_;
  testsupport::TempStore store_;
};

TEST_F(InputCheckRunTest, AnApplicantWithoutAProvinceOfResidenceGetsNoReturn) {
  // With the province the return is computed and its pages stored.
  familystore::PutOpen(familystore::kInputFile, 1, 0, Applicant("6"));
  RunApplicant();
  EXPECT_NE(Stored(kFilePrintQueue), "") << "the complete applicant's return";
  const std::string accepted = Stored(kFileErrorsPage);
  ASSERT_NE(accepted, "");
  EXPECT_EQ(accepted.find("province of residence"), std::string::npos) << accepted;

  // Without it the request is refused: the errors page names the missing
  // province, and no print page nor transmission is left.
  familystore::PutOpen(familystore::kInputFile, 1, 0, Applicant(""));
  RunApplicant();
  const std::string errors = Stored(kFileErrorsPage);
  EXPECT_NE(errors.find("You did not indicate your province of residence on December 31"), std::string::npos)
      << errors;
  EXPECT_EQ(Stored(kFilePrintQueue), "");
  EXPECT_EQ(Stored(kFileResultsPage), "");
  EXPECT_EQ(Stored(kFileFederalEfile), "");
  EXPECT_EQ(Stored(kFileQuebecEfile), "");
}

}  // namespace
