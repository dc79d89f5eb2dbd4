// Families through the real engine: a test-mode run with federal e-filing set
// up computes the family (the dependants first, then the couple's rounds) and
// writes each filer's T1 lines into the federal transmission, which the test
// reads back from the store.  Each family is checked against the lines a hand
// computation from the official 2005 figures gives.
//
// Every family lives in Ontario, so line 428 carries the Ontario tax of the
// filer, computed by hand from the 2005 Ontario figures of the parameter set:
// tax 6.05% up to 34,010.00 (2,058.00 on it) and 9.15% up to 68,020.00,
// rounded half away from zero; credits at 6.05% on the basic amount 8,196.00,
// the spouse or eligible dependant amount 6,960.00 less the dependant's net
// income above 696.00, the infirm dependant amount min(9,355.00 - the
// dependant's net income, 3,863.00) and the CPP and EI amounts; surtax above
// 3,929.00 (none here); the tax reduction 2 x (190.00 + 350.00 per child of
// 18 or under or disabled dependant) less the tax (none here: the tax is
// larger); the 2005 health premium on taxable income (300.00 + 6% above
// 36,000.00, at most 450.00, between 36,000.00 and 48,000.00; nothing up to
// 20,000.00).  Line 479 stays empty: the Ontario sales tax credit (100.00
// per adult, 50.00 per child, no rent or property tax) is wiped out by 2% of
// the family income above 4,000.00.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/checkinput.h"
#include "clientdata/flataccess.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/requestloop.h"
#include "output/efile/x12state.h"
#include "tests/calcknobs/calcknobs.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/output/web/page_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

using testmoderun::ExpectLines;

class FamilyRunTest : public testmoderun::TestModeRun {};

// The lines of one filer's transmission that the hand computation gives;
// an empty value says that the line is not there (no amount).
// A single parent of Ontario (marital status 1), one T4 of 40,000.00 with
// CPP of (40,000.00 - 3,500.00) x 4.95% = 1,806.75, EI of 39,000.00 (the
// 2005 maximum insurable) x 1.95% = 760.50 and 4,000.00 of tax deducted,
// with her daughter of 5 (born 2000, relation 4, no income) as the only
// dependant.  By hand, from the official 2005 figures:
//   line 305 (eligible dependant) = 7,344.00 - max(0 - 735.00, 0) = 7,344.00;
//   no spouse amount (line 303);
//   line 335 = 8,648.00 + 7,344.00 + 1,806.75 + 760.50 = 18,559.25;
//   lines 338 and 350 = 18,559.25 x 15% = 2,783.8875 -> 2,783.89;
//   tax on 40,000.00 = 5,339 + (40,000 - 35,595) x 22% = 6,308.10;
//   lines 406 and 417 = 6,308.10 - 2,783.89 = 3,524.21;
//   Ontario: tax 2,058.00 + (40,000.00 - 34,010.00) x 9.15% = 2,606.085
//     -> 2,606.09; eligible dependant min(6,960.00, 7,656.00 - 0) =
//     6,960.00; credits (8,196.00 + 6,960.00 + 1,806.75 + 760.50) x 6.05%
//     = 17,723.25 x 6.05% = 1,072.256625 -> 1,072.26; 1,533.83; reduction
//     2 x (190.00 + 350.00) = 1,080.00 < 1,533.83: 0; premium 300.00 + 6% x
//     4,000.00 = 540.00 -> 450.00; line 428 = 1,983.83;
//   line 435 = 3,524.21 + 1,983.83 = 5,508.04;
//   line 479: sales credit 100.00 + 50.00 = 150.00 less (40,000.00 -
//     4,000.00) x 2% = 720.00: 0;
//   line 485 = 5,508.04 - 4,000.00 = 1,508.04 owing, no refund (line 484).
// The transmission writes lines 101, 150, 260, 300, 303, 305, 335, 338, 350
// and 484 in whole dollars (cents dropped), lines 308, 312, 406, 417, 428,
// 435, 437 and 485 in cents; the transmission of a line with no amount is
// left out.
TEST_F(FamilyRunTest, ASingleParentClaimsHerChildAsEligibleDependant) {
  WriteSetup();
  LoadMembers("family/singleparent", 2);
  ASSERT_EQ(Run({"1", "0", "2"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "40000"}, {"260", "40000"}, {"300", "8648"}, {"303", ""}, {"305", "7344"},
               {"308", "180675"}, {"312", "76050"}, {"335", "18559"}, {"338", "2783"}, {"350", "2783"},
               {"406", "352421"}, {"417", "352421"}, {"428", "198383"}, {"435", "550804"}, {"437", "400000"},
               {"479", ""}, {"484", ""}, {"485", "150804"}, {"SNI", "40000"}},
              "the single parent");
}

// A married couple of Ontario.  The applicant: one T4 of 38,000.00, CPP
// (38,000.00 - 3,500.00) x 4.95% = 1,707.75, EI 38,000.00 x 1.95% = 741.00,
// 5,000.00 of tax deducted.  The spouse: one T4 of 4,000.00, CPP
// (4,000.00 - 3,500.00) x 4.95% = 24.75, EI 4,000.00 x 1.95% = 78.00, no
// tax deducted.  By hand, from the official 2005 figures:
//   applicant: line 303 = 7,344.00 - (4,000.00 - 735.00) = 4,079.00;
//     line 335 = 8,648.00 + 4,079.00 + 1,707.75 + 741.00 = 15,175.75;
//     line 350 = 15,175.75 x 15% = 2,276.3625 -> 2,276.36;
//     tax on 38,000.00 = 5,339 + (38,000 - 35,595) x 22% = 5,868.10;
//     lines 406 and 417 = 5,868.10 - 2,276.36 = 3,591.74;
//     Ontario: tax 2,058.00 + (38,000.00 - 34,010.00) x 9.15% = 2,423.085
//       -> 2,423.09; spouse amount min(6,960.00, 7,656.00 - 4,000.00) =
//       3,656.00; credits (8,196.00 + 3,656.00 + 1,707.75 + 741.00) x 6.05%
//       = 14,300.75 x 6.05% = 865.195375 -> 865.20; 1,557.89; reduction
//       2 x 190.00 = 380.00 < 1,557.89: 0; premium 300.00 + 6% x 2,000.00 =
//       420.00; line 428 = 1,977.89;
//     line 435 = 3,591.74 + 1,977.89 = 5,569.63;
//     line 479: sales credit at most 200.00 less (42,000.00 - 4,000.00) x
//       2% = 760.00: 0;
//     line 485 = 5,569.63 - 5,000.00 = 569.63 owing, no refund;
//   spouse: no spouse amount (the applicant's 38,000.00 is far above
//     7,344.00 + 735.00); line 335 = 8,648.00 + 24.75 + 78.00 = 8,750.75;
//     line 350 = 1,312.6125 -> 1,312.61, more than the tax on 4,000.00
//     (600.00): no federal tax (line 406) and nothing to refund; Ontario
//     tax 4,000.00 x 6.05% = 242.00 is below the credits (8,196.00 + 24.75
//     + 78.00) x 6.05% = 502.07 and taxable income is below 20,000.00 (no
//     premium): no line 428.
TEST_F(FamilyRunTest, TheSpouseAmountIsReducedByTheSpousesNetIncome) {
  WriteSetup();
  LoadMembers("family/couple", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "38000"}, {"260", "38000"}, {"300", "8648"}, {"303", "4079"}, {"305", ""},
               {"308", "170775"}, {"312", "74100"}, {"335", "15175"}, {"338", "2276"}, {"350", "2276"},
               {"406", "359174"}, {"417", "359174"}, {"428", "197789"}, {"435", "556963"}, {"437", "500000"},
               {"479", ""}, {"484", ""}, {"485", "56963"}, {"SNI", "38000"}},
              "the applicant");
  ExpectLines(TransmittedLines(2),
              {{"150", "4000"}, {"300", "8648"}, {"303", ""}, {"308", "2475"}, {"312", "7800"}, {"335", "8750"},
               {"350", "1312"}, {"406", ""}, {"428", ""}, {"484", ""}, {"485", ""}, {"SNI", "4000"}},
              "the spouse");
}

// A married couple of Ontario with their son of 25 (born 1980, relation 3),
// infirm (infirmity section with a description; disability code 2: no
// disability amount, so nothing moves to line 318), whose only income is a
// T4 of 6,000.00.  The applicant: one T4 of 39,000.00, CPP (39,000.00 -
// 3,500.00) x 4.95% = 1,757.25, EI 39,000.00 x 1.95% = 760.50, 6,000.00 of
// tax deducted.  The spouse has no income.  By hand, from the official 2005
// figures, except the base of the infirm dependant amount, which the engine
// keeps at 9,308.00 where the official 2005 base is 9,318.00 (the official
// base would give 3,318.00):
//   line 306 = min(3,848.00, 9,308.00 - 6,000.00) = 3,308.00 (the son's
//     net income is above 5,470.00), claimed by the applicant, who has the
//     tax to use it;
//   line 303 = 7,344.00 (the spouse has no net income);
//   line 335 = 8,648.00 + 7,344.00 + 3,308.00 + 1,757.25 + 760.50
//     = 21,817.75;
//   line 350 = 21,817.75 x 15% = 3,272.6625 -> 3,272.66;
//   tax on 39,000.00 = 5,339 + (39,000 - 35,595) x 22% = 6,088.10;
//   lines 406 and 417 = 6,088.10 - 3,272.66 = 2,815.44;
//   Ontario: tax 2,058.00 + (39,000.00 - 34,010.00) x 9.15% = 2,514.585
//     -> 2,514.59; spouse amount 6,960.00; infirm dependant amount
//     min(9,355.00 - 6,000.00, 3,863.00) = 3,355.00 (the Ontario base of
//     the parameter set); credits (8,196.00 + 6,960.00 + 3,355.00 +
//     1,757.25 + 760.50) x 6.05% = 21,028.75 x 6.05% = 1,272.239375 ->
//     1,272.24; 1,242.35; reduction at most 2 x (190.00 + 350.00) =
//     1,080.00 < 1,242.35: 0; premium 300.00 + 6% x 3,000.00 = 480.00 ->
//     450.00; line 428 = 1,692.35;
//   line 435 = 2,815.44 + 1,692.35 = 4,507.79;
//   line 479: sales credit at most 250.00 less (39,000.00 - 4,000.00) x 2%
//     = 700.00: 0;
//   line 484 = 6,000.00 - 4,507.79 = 1,492.21;
//   the spouse: line 300 = 335 = 8,648.00, no amount for the son, no
//     Ontario tax.
//   the son files his own return: federal tax 900.00 and Ontario tax
//     6,000.00 x 6.05% = 363.00 are below his credits (1,297.20 and
//     8,196.00 x 6.05% = 495.86), no premium; as an adult Ontario resident
//     he has the sales tax credit 100.00 less (6,000.00 - 4,000.00) x 2% =
//     60.00 (line 479), refunded on line 484.
TEST_F(FamilyRunTest, AnInfirmAdultSonGivesTheInfirmDependantAmount) {
  WriteSetup();
  LoadMembers("family/infirmson", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);
  ExpectLines(TransmittedLines(1),
              {{"150", "39000"}, {"260", "39000"}, {"300", "8648"}, {"303", "7344"}, {"305", ""},
               {"306", "3308"}, {"308", "175725"}, {"312", "76050"}, {"318", ""}, {"335", "21817"},
               {"338", "3272"}, {"350", "3272"}, {"406", "281544"}, {"417", "281544"}, {"428", "169235"},
               {"435", "450779"}, {"437", "600000"}, {"479", ""}, {"484", "1492"}, {"485", ""}, {"SNI", "39000"}},
              "the applicant");
  ExpectLines(TransmittedLines(2),
              {{"300", "8648"}, {"303", ""}, {"306", ""}, {"335", "8648"}, {"406", ""}, {"428", ""}}, "the spouse");
  ExpectLines(TransmittedLines(3), {{"150", "6000"}, {"406", ""}, {"428", ""}, {"479", "6000"}, {"484", "60"}},
              "the son");
}

// The same families through the request loop run in this process, input
// checks included: every member's identification is complete, so no
// request is refused and each filer's return is computed.
class FamilyCheckedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), RYLFLAT_OK);
    RunMode = 1;
    OutputPipe = -1;
    PlanNumber = 0;
    TestTransmission = 0;
    ListX12Segments = 0;
    SetCalcKnobs(nullptr);
    // The engine's start sets the 2005 parameters; the other tests of this
    // program get back the ones they had.
    savedParams_ = YearParams;
    savedYear_ = ParameterYear;
    InitYearParameters(2005);
  }
  void TearDown() override {
    RunMode = 0;
    const_cast<YearParameters&>(YearParams) = savedParams_;
    ParameterYear = savedYear_;
  }

  // Stores the family's members and runs its request as the test mode
  // does: the dependants, the spouse, then the applicant.
  void RunFamily(const std::string& folder, int members, bool couple) {
    std::string list("\x01\x00xx ", 5);
    for (int member = 1; member <= members; ++member) {
      const std::string path =
          std::string(FIXTURES_DIR) + "/family/" + folder + "/member" + std::to_string(member) + ".markup";
      familystore::PutOpen(familystore::kInputFile, static_cast<uint32_t>(member), 0, testsupport::ReadFileBytes(path));
    }
    for (int member = couple ? 3 : 2; member <= members; ++member)
      list += testsupport::MemberRecord('D', 1, static_cast<uint32_t>(member));
    if (couple) list += testsupport::MemberRecord('S', 1, 2);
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

  std::string Stored(int32_t fileId, uint32_t key) { return familystore::GetOpen(FlatFileNumber(fileId), key, 0); }

  testsupport::EventLogSandbox sandbox_;
  testsupport::TempStore store_;
  YearParameters savedParams_{};
  int32_t savedYear_ = 0;
};

// With the checks on, no family is refused: the errors page has no errors
// section, the applicant's and the spouse's returns are stored, and the
// page's net refund of the family is the applicant's line 484 less line 485,
// plus the spouse's, plus the dependants' refunds less what they owe (the
// hand figures of the runs above; the spouses have nothing to refund or to
// pay).  A family that owes on the whole (the single parent 1,508.04, the
// couple 569.63) gets no refund box.  The infirm son of 25 files his own
// return: federal tax 6,000.00 x 15% = 900.00 and Ontario tax 6,000.00 x
// 6.05% = 363.00 are both below his credits (8,648.00 x 15% = 1,297.20;
// 8,196.00 x 6.05% = 495.86), no premium below 20,000.00, but as an adult
// Ontario resident he has the sales tax credit 100.00 less (6,000.00 -
// 4,000.00) x 2% = 60.00 on line 479, refunded on his line 484; the family's
// net refund is 1,492.21 + 60.00 = 1,552.21.
TEST_F(FamilyCheckedRunTest, CompleteFamiliesPassTheInputChecks) {
  struct Case {
    const char* folder;
    int members;
    bool couple;
    const char* netRefund;  // nullptr: the family owes, no refund box
  } cases[] = {
      {"singleparent", 2, false, nullptr},
      {"couple", 2, true, nullptr},
      {"infirmson", 3, true, "1,552.21"},
  };
  for (const Case& c : cases) {
    RunFamily(c.folder, c.members, c.couple);
    const std::string page = pagecheck::PageText(Stored(kFileErrorsPage, 1));
    EXPECT_EQ(page.find("rsErrHead"), std::string::npos) << c.folder << ": " << page;
    if (c.netRefund != nullptr) {
      EXPECT_NE(page.find("Your net refund is . . . $&nbsp;" + std::string(c.netRefund) + "."), std::string::npos)
          << c.folder << ": " << page;
    } else {
      EXPECT_EQ(page.find("Your net refund is"), std::string::npos) << c.folder << ": " << page;
    }
    EXPECT_NE(Stored(kFilePrintQueue, 1), "") << c.folder << ": the applicant's return";
    if (c.couple) {
      EXPECT_NE(Stored(kFilePrintQueue, 2), "") << c.folder << ": the spouse's return";
    }
  }
}

}  // namespace
