// Social benefits repayment (T1 lines 235, 236, 422), the employment
// insurance benefit repayment and the age amount (line 301).  Expected
// amounts are computed by hand from the 2005 figures: EI benefits repaid at
// 30% of the smaller of the benefits less what was repaid and the net
// income above $48,750.00; old age security repaid at 15% of the net income
// above $60,806.00, at most the benefits; age amount $3,979.00 less 15% of
// the net income above $29,619.00, both prorated by proration factor 1,
// the result by proration factor 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "common/memfile.h"
#include "federal/benefitrepay.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Written into result 479 first, to see whether the routine stored it.
constexpr int64_t kUntouched = 12'34;

// An employment insurance benefit slip (section 92, kind 18): the rate code
// (none when null), then the items given.
std::string EISlip(const char* rate, const std::string& items) {
  std::string slip = StreamItem(9998, "92") + StreamItem(12461, "18");
  if (rate) slip += StreamItem(14097, rate);
  return slip + items + StreamItem(9999, "");
}
std::string Benefits(const char* amountAndCode) { return StreamItem(13086, amountAndCode); }

class BenefitRepay : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    PersonSlots[0].age = 40;
    ReturnJurisdiction = 0;
    Give("");
  }
  void TearDown() override {
    ResetPersonSlot(0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
  }
  // The person's client data: slips, sections and line overrides.
  void Give(const std::string& items, int sections92 = 0, int sections15 = 0) {
    testsupport::ReleasePersonData(0);
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.sectionCounts[92] = static_cast<uint8_t>(sections92);
    p.sectionCounts[15] = static_cast<uint8_t>(sections15);
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(BenefitRepay, EmploymentInsuranceRepayment) {
  const struct {
    const char* what;
    std::string slips;
    uint32_t bankruptcy;
    int64_t netIncome;
    int64_t expected;  // result 479; kUntouched when not stored
  } cases[] = {
      // A = 10,000.00, T = 50,000 - 48,750 = 1,250.00; 30% = 375.00.
      {"regular benefits at rate 1", EISlip("1", Benefits("10000.00 2")), 0, 50'000'00, 375'00},
      // Rate 9, or no rate code: the slip is not read.
      {"rate code 9", EISlip("9", Benefits("10000.00 2")), 0, 50'000'00, kUntouched},
      {"no rate code", EISlip(nullptr, Benefits("10000.00 2")), 0, 50'000'00, kUntouched},
      // A = 10,000 - 2,000 repaid = 8,000.00 (the code-1 item is not a
      // benefit counted), T = 11,250.00; 30% of 8,000.00 = 2,400.00.
      {"repaid benefits and a skipped code",
       EISlip("1", Benefits("10000.00 2") + Benefits("4000.00 1") + StreamItem(13515, "2000.00")), 0, 60'000'00,
       2'400'00},
      // Net income under 48,750.00: T = 0, the repayment is 0 and stored.
      {"net income under the threshold", EISlip("1", Benefits("10000.00 2")), 0, 40'000'00, 0},
      // Other benefits only: the base is 0, so is the repayment.
      {"other benefits only", EISlip("1", Benefits("5000.00 3")), 0, 60'000'00, 0},
      // Regular benefits at another rate code and no other benefits.
      {"regular benefits at rate 2", EISlip("2", Benefits("10000.00 2")), 0, 60'000'00, kUntouched},
      // The return before a bankruptcy reads no slips.
      {"pre-bankruptcy return", EISlip("1", Benefits("10000.00 2")), 1, 60'000'00, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Give(c.slips, 1);
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    R(kLine234NetIncomeBefore) = c.netIncome;
    R(kResEmploymentInsuranceBenefitRepayment) = kUntouched;
    CalcEIBenefitRepayment(0);
    EXPECT_EQ(R(kResEmploymentInsuranceBenefitRepayment), c.expected);
  }
}

// The return after a bankruptcy adds the benefits the return before it
// kept, and takes the repayment it kept once however often it runs.
TEST_F(BenefitRepay, PostBankruptcyReturnAddsTheKeptAmounts) {
  const std::string kept = StreamItem(9998, "15") + StreamItem(13999, "12") + StreamItem(9988, "50") +
                           StreamItem(13997, "4000.00 72") + StreamItem(9989, "") + StreamItem(13999, "6") +
                           StreamItem(9988, "50") + StreamItem(13997, "250.00 87") + StreamItem(9989, "") +
                           StreamItem(9999, "");
  Give(kept + EISlip("1", Benefits("6000.00 2")), 1, 1);
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 2;
  R(kLine234NetIncomeBefore) = 50'000'00;
  CalcEIBenefitRepayment(0);
  CalcEIBenefitRepayment(0);
  // B = 6,000 + 4,000 = 10,000.00; T = 1,250.00; 30% = 375.00.
  EXPECT_EQ(R(kResEmploymentInsuranceBenefitRepayment), 375'00);
  EXPECT_EQ(R(kResPreBankruptcyStoredAmountCode), 250'00);
}

struct SocialCase {
  const char* what;
  int32_t age = 66;
  int64_t netIncome = 0;  // line 234
  int64_t oas = 0;        // line 113
  int64_t supplements = 0;  // line 146
  int64_t line250 = 0;      // as the benefit lines left it
  int64_t capGains = 0;     // result 723
  int64_t subtracted1921 = 0;
  int64_t subtracted1644 = 0;
  double factor1 = 1.0;
  double factor2 = 1.0;
  uint8_t residency = 0;
  uint32_t bankruptcy = 0;
  // Expected.
  int64_t repayment = 0;  // P, result 766
  int64_t line236 = 0;
  int64_t line301 = 0;
  int64_t line250After = 0;
};

TEST_F(BenefitRepay, OldAgeSecurityRepaymentAndAgeAmount) {
  const SocialCase cases[] = {
      // t2 = 70,000 - 60,806 = 9,194.00; t3 = 1,379.10 < 5,000: P = 1,379.10;
      // line 236 = 68,620.90.  Age amount: 15% of 68,620.90 - 29,619 =
      // 5,850.29 is above 3,979.00, so nothing is left.
      {.what = "old age security repaid", .netIncome = 70'000'00, .oas = 5'000'00, .repayment = 1'379'10,
       .line236 = 68'620'90},
      // Excess 40,000 - 29,619 = 10,381.00; D = 1,557.15; 3,979 - D = 2,421.85.
      {.what = "age amount reduced", .age = 65, .netIncome = 40'000'00, .line236 = 40'000'00, .line301 = 2'421'85},
      {.what = "under 65", .age = 64, .netIncome = 20'000'00, .line236 = 20'000'00},
      {.what = "full age amount", .age = 70, .netIncome = 20'000'00, .line236 = 20'000'00, .line301 = 3'979'00},
      // 15% of 60,000 - 29,619 = 4,557.15 reaches G = 3,979.00.
      {.what = "reduction reaches the maximum", .age = 70, .netIncome = 60'000'00, .line236 = 60'000'00},
      {.what = "trustee's return", .age = 70, .netIncome = 20'000'00, .bankruptcy = 3, .line236 = 20'000'00},
      {.what = "non-resident", .age = 70, .netIncome = 20'000'00, .residency = 0x01, .line236 = 20'000'00},
      // Half a year: H = 14,809.50, G = 1,989.50; excess 4,000.00, D = 600.00;
      // 1,389.50, then by factor 2.
      {.what = "part year", .age = 70, .netIncome = 18'809'50, .factor1 = 0.5, .line236 = 18'809'50,
       .line301 = 1'389'50},
      {.what = "part year and bankruptcy period", .age = 70, .netIncome = 18'809'50, .factor1 = 0.5,
       .factor2 = 0.5, .line236 = 18'809'50, .line301 = 694'75},
      // Tested on 70,000 - 10,000 = 60,000.00, under the threshold: no
      // repayment; the age amount falls away on 60,000.00 too.
      {.what = "capital gains amount left out of the test", .netIncome = 70'000'00, .oas = 5'000'00,
       .capGains = 10'000'00, .line236 = 70'000'00},
      // X = 5,000 - 3,000 - 1,000 = 1,000.00 < t3 = 1,379.10.
      {.what = "repaid benefits subtracted", .netIncome = 70'000'00, .oas = 5'000'00, .subtracted1921 = 3'000'00,
       .subtracted1644 = 1'000'00, .repayment = 1'000'00, .line236 = 69'000'00},
      // Supplements only: t3 = 15% of 80,000 - 60,806 = 2,879.10 > X =
      // 2,000.00, so P = 2,000.00, all of it above the old age security:
      // line 250 = 2,000 - 2,000 = 0.
      {.what = "supplements repaid leave line 250", .netIncome = 80'000'00, .supplements = 2'000'00,
       .line250 = 2'000'00, .repayment = 2'000'00, .line236 = 78'000'00},
      // X = 6,000.00, P = 2,879.10 is within the old age security: line 250
      // keeps 1,000.00.
      {.what = "repayment within the old age security", .netIncome = 80'000'00, .oas = 5'000'00,
       .supplements = 1'000'00, .line250 = 1'000'00, .repayment = 2'879'10, .line236 = 77'120'90,
       .line250After = 1'000'00},
  };
  for (const SocialCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonRecord& p = PersonSlots[0];
    p.age = c.age;
    p.ProrationFactor1 = c.factor1;
    p.ProrationFactor2 = c.factor2;
    p.ResidencyFlags = c.residency;
    p.IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    R(kLine234NetIncomeBefore) = c.netIncome;
    R(kLine113OldAgeSecurity) = c.oas;
    R(kLine146NetSupplements) = c.supplements;
    R(kLine250OtherPaymentsDeduction) = c.line250;
    R(kResCapGainsLimitedInclusion) = c.capGains;
    R(kResOtherDeductionsComponentSubtractedBenefits) = c.subtracted1921;
    R(kResRepaidAmountCode3) = c.subtracted1644;
    CalcSocialBenefitsRepayment(0);
    EXPECT_EQ(R(kResOldAgeSecurityRepayment), c.repayment);
    EXPECT_EQ(R(kLine235SocialBenefitsRepayment), c.repayment);
    EXPECT_EQ(R(kLine236NetIncome), c.line236);
    EXPECT_EQ(R(kResNetIncomeFloored0), c.line236);
    EXPECT_EQ(R(kLine301Age), c.line301);
    EXPECT_EQ(R(kLine250OtherPaymentsDeduction), c.line250After);
  }
}

// Both repayments together: the EI repayment comes off the income tested
// for the old age security, and every copy of line 235 holds the sum.
TEST_F(BenefitRepay, EmploymentInsuranceAndOldAgeSecurityTogether) {
  Give(EISlip("1", Benefits("10000.00 2")), 1);
  PersonSlots[0].age = 66;
  R(kLine234NetIncomeBefore) = 70'000'00;
  R(kLine113OldAgeSecurity) = 5'000'00;
  CalcSocialBenefitsRepayment(0);
  // E: T = 21,250.00, A = 10,000.00: 3,000.00.  P: t1 = 67,000.00,
  // t2 = 6,194.00, t3 = 929.10.  Line 235 = 3,929.10; 236 = 66,070.90.
  EXPECT_EQ(R(kResEmploymentInsuranceBenefitRepayment), 3'000'00);
  EXPECT_EQ(R(kResCopyEmploymentInsuranceRepayment), 3'000'00);
  EXPECT_EQ(R(kResOldAgeSecurityRepayment), 929'10);
  EXPECT_EQ(R(kLine235SocialBenefitsRepayment), 3'929'10);
  EXPECT_EQ(R(kResLine235Copy), 3'929'10);
  EXPECT_EQ(R(kLine422SocialBenefitsRepayment), 3'929'10);
  EXPECT_EQ(R(kResOasRepaymentInLine235), 929'10);
  EXPECT_EQ(R(kLine236NetIncome), 66'070'90);
}

// The return before a bankruptcy tests the age amount on its own net
// income (result 406) when it is set.
TEST_F(BenefitRepay, PreBankruptcyNetIncomeForTheAgeAmount) {
  const struct {
    int64_t preBankruptIncome;
    int64_t line301;
  } cases[] = {
      {40'000'00, 2'421'85},      // as "age amount reduced" above
      {kEmptyAmount, 3'979'00},   // the 20,000.00 of line 234 instead
  };
  for (const auto& c : cases) {
    SetUp();
    PersonSlots[0].age = 70;
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 1;
    R(kLine234NetIncomeBefore) = 20'000'00;
    R(kResPreBankruptcyNetIncome) = c.preBankruptIncome;
    CalcSocialBenefitsRepayment(2);  // computes without storing
    EXPECT_EQ(R(kLine301Age), 0);
    CalcSocialBenefitsRepayment(0);
    EXPECT_EQ(R(kLine301Age), c.line301);
  }
}

// The return before a bankruptcy keeps the age amount's income for the
// return after it when the detail is printed, once; the calculation, which
// runs on every repeat, writes nothing.
TEST_F(BenefitRepay, AgeIncomeKeptForTheReturnAfterOnlyWhenPrinted) {
  PersonSlots[0].age = 70;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 1;
  R(kLine234NetIncomeBefore) = 20'000'00;
  R(kResPreBankruptcyNetIncome) = kEmptyAmount;
  auto historySize = [] {
    SelectHistBuffer(2);
    cMemFile* f = HistBuffer(0, false);
    SelectHistBuffer(0);
    return f ? f->Size() : 0u;
  };
  CalcSocialBenefitsRepayment(0);
  CalcSocialBenefitsRepayment(0);
  EXPECT_EQ(historySize(), 0u);
}

// Lines computed here take an added override once, however often the step
// runs; line 250 and TP-1 line 295, which went through their overrides
// before, take only a replacing one.
TEST_F(BenefitRepay, OverridesAppliedOnce) {
  const struct {
    const char* what;
    const char* overrides;
    int64_t line301, line250, quebec295;
  } cases[] = {
      {"added", "100.00 -301|300.00 -250|40.00 -20295", 4'079'00, 1'000'00, 500'00},
      {"replacing", "3000.00 301|700.00 250|45.00 20295", 3'000'00, 700'00, 45'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::string items;
    std::string list = c.overrides;
    for (size_t start = 0; start <= list.size();) {
      size_t bar = list.find('|', start);
      if (bar == std::string::npos) bar = list.size();
      items += StreamItem(14208, list.substr(start, bar - start));
      start = bar + 1;
    }
    Give(items);
    PersonSlots[0].age = 70;
    R(kLine234NetIncomeBefore) = 20'000'00;
    R(kLine250OtherPaymentsDeduction) = 1'000'00;
    R(kQueLine295) = 500'00;
    CalcSocialBenefitsRepayment(0);
    RecalcSocialBenefitsRepayment();
    EXPECT_EQ(R(kLine301Age), c.line301);
    EXPECT_EQ(R(kLine250OtherPaymentsDeduction), c.line250);
    EXPECT_EQ(R(kQueLine295), c.quebec295);
  }
}

// ---- The detail groups of the line-detail page ----

class BenefitRepayPage : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }
  void GiveSlips(const std::string& slips) {
    FamilyTable[0].stream = nullptr;  // the fixture's own, not on the heap
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + slips);
    ownStream_ = true;
    PersonSlots[0].sectionCounts[92] = 1;
    SelectPerson(0);
  }
  struct Page {
    int pageStarts = 0;                                     // pages "S45" begun
    std::map<uint16_t, std::map<uint16_t, int64_t>> groups;  // group -> field -> amount
  };
  static Page Read(const std::string& bytes) {
    Page page;
    std::string error;
    uint16_t group = 0;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart && r.page == "S45") ++page.pageStarts;
      if (r.tag == kTagGroupStart) group = r.number;
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page.groups[group][r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return page;
  }
  bool ownStream_ = false;
};

// Net income under the threshold: nothing is repaid, but the worksheet of
// the benefits is written, with the repayment of 0; nothing is stored.
// The old age security group follows on the same page.
TEST_F(BenefitRepayPage, RepaymentGroupsOnOnePage) {
  GiveSlips(EISlip("1", Benefits("10000.00 2")));
  PersonSlots[0].age = 66;
  ASSERT_GE(OpenQueue(), 0);
  CurResults[kLine234NetIncomeBefore] = 40'000'00;
  CurResults[kResEmploymentInsuranceBenefitRepayment] = kUntouched;
  CurResults[kLine235SocialBenefitsRepayment] = kUntouched;
  const Page ei = Read(Written([] { CalcEIBenefitRepayment(1); }));
  EXPECT_EQ(ei.pageStarts, 1);
  EXPECT_EQ(ei.groups.at(1100), (std::map<uint16_t, int64_t>{{621, 10'000'00}, {625, 10'000'00}, {626, 40'000'00},
                                                               {630, 0}}));
  EXPECT_EQ(CurResults[kResEmploymentInsuranceBenefitRepayment], kUntouched);

  // OAS 5,000.00 at 70,000.00 of net income: E = 30% of min(10,000.00,
  // 21,250.00) = 3,000.00; t1 = 67,000.00, t2 = 6,194.00, t3 = P = 929.10.
  CurResults[kLine234NetIncomeBefore] = 70'000'00;
  CurResults[kLine113OldAgeSecurity] = 5'000'00;
  const Page oas = Read(Written([] { CalcSocialBenefitsRepayment(1); }));
  EXPECT_EQ(oas.pageStarts, 0);  // the page is already open
  EXPECT_EQ(oas.groups.at(1101),
            (std::map<uint16_t, int64_t>{{558, 5'000'00}, {56, 5'000'00}, {563, 3'000'00}, {561, 5'000'00},
                                         {562, 70'000'00}, {564, 67'000'00}, {565, 6'194'00}, {566, 929'10},
                                         {567, 929'10}, {756, 3'000'00}, {1568, 3'929'10}}));
  EXPECT_EQ(CurResults[kLine235SocialBenefitsRepayment], kUntouched);
}

// The age amount group is written while the reduction is positive, also
// when it takes the whole amount.
TEST_F(BenefitRepayPage, AgeAmountGroup) {
  PersonSlots[0].age = 70;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  // 15% of 60,000 - 29,619 = 4,557.15, cut to G = 3,979.00.
  CurResults[kLine234NetIncomeBefore] = 60'000'00;
  const Page page = Read(Written([] { CalcSocialBenefitsRepayment(1); }));
  EXPECT_EQ(page.pageStarts, 1);
  EXPECT_EQ(page.groups.count(1101), 0u);
  EXPECT_EQ(page.groups.at(1102), (std::map<uint16_t, int64_t>{{572, 3'979'00}, {568, 60'000'00}, {573, 29'619'00},
                                                               {569, 30'381'00}, {570, 3'979'00}, {571, 0}}));
}

}  // namespace
