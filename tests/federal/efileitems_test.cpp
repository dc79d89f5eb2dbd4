// The federal e-filing items written after the T1 General (X12 elements of
// the transmission) and the direct deposit request (page S59 and the
// deposit fields of T1 page 4).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "clientdata/lineoverride.h"
#include "common/settings.h"
#include "federal/efileitems.h"
#include "output/outputmode.h"
#include "outputphase/efile/fedtransmission.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

class EfileItemsTest : public efiletest::EfileTest {
 protected:
  void TearDown() override {
    SetupLineOV(0, 0);
    EfileChannel = 0;
    efiletest::EfileTest::TearDown();
  }

  // Client data for the applicant (the line overrides read from it).
  void Data(const std::string& stream, std::vector<int> sections = {}) {
    LoadClientData(StreamItem(100, "1") + stream, std::move(sections));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    SelectPerson(0);
    SetupLineOV(0, 1);
  }

  // The TIA segments of outFedEfilePages(8) whose code is in codes.
  Strings Items(const std::set<std::string>& codes) {
    Strings out;
    for (const std::string& s : SegmentsOf([] { outFedEfilePages(8); })) {
      if (s.rfind("TIA*", 0) != 0) continue;
      const size_t end = s.find('*', 4);
      if (codes.count(s.substr(4, end == std::string::npos ? std::string::npos : end - 4))) out.push_back(s);
    }
    return out;
  }

  // The print records outFedDirectDeposit(flags) writes, as "page S59",
  // "mark N" and "N text" lines for the fields of the deposit and the
  // first identification field.
  Strings Deposit(uint32_t flags) {
    SetOutputMode(kModePrint);
    const std::string bytes = Written([flags] { outFedDirectDeposit(flags); });
    std::string error;
    Strings out;
    const std::set<uint16_t> kept = {1, 2, 100, 460, 461, 462, 463, 471, 472, 473, 700, 7011};
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) out.push_back("page " + r.page);
      if (!kept.count(r.field)) continue;
      if (r.tag == kTagMark) out.push_back("mark " + std::to_string(r.field));
      if (r.tag == kTagText) out.push_back(std::to_string(r.field) + " " + r.text);
    }
    EXPECT_EQ(error, "");
    return out;
  }

  int64_t& R(int entry) { return CurResults[entry]; }
};

// ---- outFedEfilePages ----

TEST_F(EfileItemsTest, PlanWithdrawalsAndSelfEmploymentEarnings) {
  Data("");
  // HBP: result 67 goes under 247 with mark 259; else result 64 alone.
  R(kResHbpWithdrawalA) = 1'500'00;
  R(kResHbpWithdrawalB) = 900'00;
  EXPECT_EQ(Items({"247", "259"}), (Strings{"TIA*247*1500", "TIA*259**1"}));
  R(kResHbpWithdrawalA) = 0;
  EXPECT_EQ(Items({"247", "259"}), (Strings{"TIA*247*900"}));

  // Field 371 (whole dollars in the elements).
  struct Case {
    const char* what;
    uint32_t province;
    int64_t earnings, partnership, business, queBusiness;
    Strings expected;
  } cases[] = {
      {"Ontario: earnings other than 122 + 70", 6, 3'000'00, 1'000'00, 1'000'00, 0, {"TIA*371*3000"}},
      {"Ontario: earnings equal to 122 + 70", 6, 2'000'00, 1'000'00, 1'000'00, 0, {}},
      {"Ontario: negative earnings floor at 0", 6, -5'00, 0, 0, 0, {}},
      {"Quebec: no earnings, partnership income", 1, 0, 10'00, 0, 0, {"TIA*371*1"}},
      {"Quebec: no earnings, business with a Quebec loss", 1, 0, 0, 40, -1'00, {"TIA*371*1"}},
      {"Quebec: no earnings, business without a Quebec loss", 1, 0, 0, 40, 0, {}},
      {"Quebec: earnings", 1, 2'500'00, 2'500'00, 0, 0, {"TIA*371*2500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    R(kResSelfEmploymentEarningsBeforeProration) = c.earnings;
    R(kLine122PartnershipIncome) = c.partnership;
    R(kResSelfEmploymentIncome) = c.business;
    R(kQueLine164BusinessIncomeTotal) = c.queBusiness;
    EXPECT_EQ(Items({"371"}), c.expected);
  }
}

TEST_F(EfileItemsTest, OverseasEmploymentAndChildCareItems) {
  Data("");
  // Nothing of the overseas employment credit or of the child care without
  // their lines.  (The TIA output leaves every 0 out, so the items written
  // "even when 0" show only with a value.)
  R(kResEntry366) = 2;
  R(kResCountChildrenUnder7) = 1;
  EXPECT_EQ(Items({"620", "621", "635", "9902", "9921", "9904", "5530"}), Strings{});

  R(kLine426OverseasEmploymentTax) = 250'00;
  R(kResEntry852) = 1'000'00;
  EXPECT_EQ(Items({"620", "621", "635"}), (Strings{"TIA*620**2", "TIA*621*1000", "TIA*635*250"}));

  // Line 214 present: the items in their order, and 5530 keeps a negative
  // sum (-300.00 + 100.00 + 50.00 = -150.00).
  R(kLine214ChildCare) = 1'000'00;
  R(kResChildCareExpensesChildrenUnder) = 1'000'00;
  R(kResCountChildrenDisability) = 1;
  R(kResChildCareExpensesChildrenDisability) = 2'000'00;
  R(kResEntry846) = 3;
  R(kResChildCareExpensesChildren7) = 500'00;
  R(kResEarnedIncomeComponent1653) = -300'00;
  R(kResEarnedIncomeComponent1539) = 100'00;
  R(kResEarnedIncomeBase) = 50'00;
  EXPECT_EQ(Items({"6798", "9902", "9903", "9921", "9972", "9904", "9971", "5530"}),
            (Strings{"TIA*9902**1", "TIA*9903*1000", "TIA*9921**1", "TIA*9972*2000", "TIA*9904**3", "TIA*9971*500",
                     "TIA*5530*-150"}));
  // 6798 only for the higher-income spouse's claim.
  R(kForm19000Line6798ChildCareWeeks) = 700'00;
  EXPECT_EQ(Items({"6798"}), Strings{});
  R(kResMarkHigherIncomeSpouseClaims) = 1;
  EXPECT_EQ(Items({"6798"}), (Strings{"TIA*6798*700"}));
}

TEST_F(EfileItemsTest, OverridesChangeTheWrittenValueOnly) {
  // 6485 adds 100.00, 6487 replaces with 40.00, 6810 adds 5.00.
  Data(StreamItem(14208, "100.00 -19485") + StreamItem(14208, "40.00 19487") + StreamItem(14208, "5.00 -19810"));
  R(kForm19000Line6485) = 1'000'00;
  R(kForm19000Line6487) = 70'00;
  R(kForm19000Line6810) = 20'00;
  const std::set<std::string> codes = {"6485", "6487", "6486", "6810"};
  const Strings expected = {"TIA*6810*25", "TIA*6485*1100", "TIA*6487*40"};
  EXPECT_EQ(Items(codes), expected);
  // A second output call writes the same: the results keep the pass's values.
  EXPECT_EQ(Items(codes), expected);
  EXPECT_EQ(R(kForm19000Line6485), 1'000'00);
  EXPECT_EQ(R(kForm19000Line6487), 70'00);
  EXPECT_EQ(R(kForm19000Line6810), 20'00);
}

TEST_F(EfileItemsTest, ReturnJurisdictionAndPersonAreRestored) {
  Data("");
  ReturnJurisdiction = 1;
  outFedEfilePages(8);
  EXPECT_EQ(ReturnJurisdiction, 0);
  EXPECT_EQ(CurrentPerson, 0);
}

// ---- outFedDirectDeposit ----

std::string DepositRecord(const char* kind, const char* branch, const char* institution, const char* account,
                          const char* ctb = nullptr) {
  testsupport::StreamBuilder b;
  b.Item(9998, "17").Item(12593, kind).Item(12572, branch).Item(12571, institution).Item(12573, account);
  if (ctb) b.Item(14290, ctb);
  b.Item(9999, "");
  return b.Bytes();
}

TEST_F(EfileItemsTest, DepositNeedsSection17AndThePrintBit) {
  Data("");
  EXPECT_EQ(Deposit(1), Strings{});
  Data(DepositRecord("1", "123", "4", "9876543"), {17});
  EXPECT_EQ(Deposit(8), Strings{});
  EXPECT_EQ(PersonSlots[0].DirectDepositPageCount, 0u);
}

TEST_F(EfileItemsTest, RefundDepositWithChildBenefitThenBenefitDeposit) {
  Data(DepositRecord("1", "123", "4", "9876543", "1") + DepositRecord("5", "22222", "333", "55"), {17, 17});
  PersonSlots[0].IdTexts[kIdTextFirstName] = "Ann";
  SelectPerson(0);
  EfileChannel = 3;
  const Strings expected = {
      // Pass 0, refund record: T1 page 4, then the request with its block.
      "460 00123", "461 004", "462 9876543", "mark 463", "page S59", "mark 700", "mark 463", "100 Ann",
      "460 00123", "461 004", "462 9876543",
      // Pass 0, benefit record: a second identification block.
      "100 Ann",
      // No New-Address answer.
      "mark 2",
      // Pass 1.
      "mark 700", "460 00123", "461 004", "462 9876543", "mark 7011", "471 22222", "472 333", "473 55", "mark 2"};
  EXPECT_EQ(Deposit(1), expected);
  EXPECT_EQ(PersonSlots[0].DirectDepositPageCount, 1u);
  // Channel 3: one reason per record and pass.
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonUsedStartChangeDirectDeposit], 4);
}

TEST_F(EfileItemsTest, RefundDepositWithoutChildBenefit) {
  Data(DepositRecord("2", "7", "10", "42"), {17});
  // Not claimed: the block is written, no second pass.
  EXPECT_EQ(Deposit(1), (Strings{"460 00007", "461 010", "462 42", "page S59", "mark 700", "460 00007", "461 010",
                                 "462 42", "mark 2"}));
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonUsedStartChangeDirectDeposit], 0);
}

TEST_F(EfileItemsTest, NumbersTooWideWriteNoDepositFields) {
  for (const auto& [branch, institution] : {std::pair{"100000", "4"}, std::pair{"123", "1000"},
                                           std::pair{"-1", "4"}}) {
    SCOPED_TRACE(std::string(branch) + " " + institution);
    Data(DepositRecord("1", branch, institution, "9876543"), {17});
    EXPECT_EQ(Deposit(1), (Strings{"page S59", "mark 700", "mark 2"}));
  }
  // The largest numbers still fit.
  Data(DepositRecord("1", "99999", "999", "1"), {17});
  EXPECT_EQ(Deposit(1)[0], "460 99999");
}

TEST_F(EfileItemsTest, TransmissionAccountsNeedNumbersThatFit) {
  Data(DepositRecord("1", "100000", "4", "9876543") + DepositRecord("5", "123", "1000", "55"), {17, 17});
  FederalReturnData d = GatherFederalReturnData();
  EXPECT_FALSE(d.firstAccount.present);
  EXPECT_FALSE(d.secondAccount.present);
  Data(DepositRecord("1", "99999", "999", "9876543"), {17});
  d = GatherFederalReturnData();
  EXPECT_TRUE(d.firstAccount.present);
}

}  // namespace
