// The GST/HST credit estimate (results 504, 74 and 1118; page N50).
//
// The engine's 2005 parameter set: adult 232.00, child 123.00 (also the cap
// of the supplement and the single-parent extra), supplement 2% of the
// family income over 7,539.00, reduction 5% of the family income over
// 30,270.00.  (The official July 2005 - June 2006 figures are 232.00,
// 122.00, 2% over 7,529.00 and 5% over 30,270.00; the cases below use the
// engine's figures and say where they differ.)
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "calc/gstcredit.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr int kIdValueMaritalStatus = 49;
constexpr int kIdValueGstDependants = 24;

void ResetPerson(int32_t s) {
  ResetPersonSlot(s);
  SelectPerson(s);
  ResetReturnLines();
  PersonRecord& p = PersonSlots[s];
  p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
  p.IdNumbers[kIdValueProvResidence] = 6;
  p.IdNumbers[kIdValueMaritalStatus] = 1;
  p.age = 40;
  p.coupleCategory = 1;
  p.personType = s == 0 ? kPersonApplicant : kPersonSpouse;
}

class GstCredit : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedYear_ = TaxYear;
    TaxYear = 2005;
    ResetPerson(0);
    ResetPerson(1);
    CoupleFlag = 0;
    LastPass = 0;
    HasFamilyMembers = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = nullptr;
    MemberCount = 0;
    EligibleDependantIndex = -1;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    MemberBlocks = nullptr;
    MemberCount = 0;
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    TaxYear = savedYear_;
    SelectPerson(0);
  }
  // Children living at the family address, in Canada for the year.
  void Children(int n) {
    for (int k = 0; k < n; ++k) {
      blocks_[k].AgeYears = 5 + k;
      blocks_[k].LivesAtFamilyAddress = 1;
      blocks_[k].ResidenceFactor = 1.0;
      blocks_[k].ProvinceCode = 6;
    }
    MemberBlocks = blocks_;
    MemberCount = n;
    HasFamilyMembers = 1;
  }
  static int64_t* R(int32_t s) { return PersonSlots[s].results; }
  MemberBlock blocks_[3];
  int32_t savedYear_ = 0;
};

struct Case {
  const char* name;
  int64_t income;
  int children;
  int64_t quarterly, annual, apply;
};

TEST_F(GstCredit, SinglePersonCases) {
  const Case cases[] = {
      // Supplement min(2% x (20,000 - 7,539) = 249.22, 123.00) = 123.00;
      // 232.00 + 123.00 = 355.00, a quarter 88.75.
      {"income 20,000.00", 20'000'00, 0, 88'75, 355'00, 1},
      // Supplement 2% x 2,461.00 = 49.22: 281.22, a quarter 70.30.
      {"supplement phasing in", 10'000'00, 0, 70'30, 281'22, 1},
      // 355.00 - 5% x (37,350.20 - 30,270.00) = 355.00 - 354.01 = 0.99:
      // under a dollar nothing is paid, but the person should apply.
      {"credit of 0.99", 37'350'20, 0, 0, 0, 1},
      // 355.00 - 5% x 19,730.00 = -631.50; above 34,000.00: no need to apply.
      {"no credit", 50'000'00, 0, 0, 0, 0},
      // Single parent of two: 232.00 + 2 x 123.00 + extra 123.00 = 601.00,
      // no supplement with children; a quarter 150.25.
      {"single parent of two", 20'000'00, 2, 150'25, 601'00, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.children) Children(c.children);
    R(0)[kResNetIncomeFloored0] = c.income;
    CalcGstCreditEstimate();
    EXPECT_EQ(R(0)[kResGstCreditQuarterlyAmount], c.quarterly) << c.name;
    EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], c.annual) << c.name;
    EXPECT_EQ(R(0)[kResGstCreditBase], c.apply) << c.name;
  }
}

// A couple with 33,270.00 of family net income (20,000.00 + 13,270.00):
// 232.00 + 232.00 = 464.00 less 5% x 3,000.00 = 150.00: 314.00, a quarter
// 78.50, for each spouse.  With a status change the spouse neither adds its
// income nor its amount: the applicant gets the single amount 355.00.
TEST_F(GstCredit, CoupleCountsTheSpouseWithoutStatusChange) {
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) PersonSlots[s].coupleCategory = 2;
  R(0)[kResNetIncomeFloored0] = 20'000'00;
  R(1)[kResNetIncomeFloored0] = 13'270'00;
  for (int32_t s = 0; s < 2; ++s) {
    SelectPerson(s);
    CalcGstCreditEstimate();
    EXPECT_EQ(R(s)[kResGstCreditAnnualEstimate], 314'00) << s;
    EXPECT_EQ(R(s)[kResGstCreditQuarterlyAmount], 78'50) << s;
  }

  // The limited-inclusion capital gains do not count: 20,000.00 - 3,000.00.
  SelectPerson(0);
  R(0)[kResCapGainsLimitedInclusion] = 3'000'00;
  CalcGstCreditEstimate();
  EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], 464'00);

  R(0)[kResCapGainsLimitedInclusion] = 0;
  PersonSlots[1].status = 2;
  CalcGstCreditEstimate();
  EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], 355'00);
}

// GSTDependOV replaces the children counted; a negative count is no child.
TEST_F(GstCredit, UsersChildCount) {
  const struct {
    int32_t given;
    int64_t annual;
  } cases[] = {
      // Two children counted, none given: the supplement comes back (123.00)
      // beside the single-parent extra: 232.00 + 123.00 + 123.00.
      {0, 478'00},
      {-3, 478'00},
      // Three given: 232.00 + 3 x 123.00 + 123.00 = 724.00.
      {3, 724'00},
  };
  for (const auto& c : cases) {
    SetUp();
    Children(2);
    R(0)[kResNetIncomeFloored0] = 20'000'00;
    PersonSlots[0].IdNumbers[kIdValueGstDependants] = static_cast<uint32_t>(c.given);
    PersonSlots[0].idNumberCounts[kIdValueGstDependants] = 1;
    CalcGstCreditEstimate();
    EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], c.annual) << c.given;
  }
}

// A young person alone is only told whether to apply: 18, or 17 and born
// in the first quarter; the annual estimate is left as it was.
TEST_F(GstCredit, YoungPersonAlone) {
  const struct {
    int32_t age;
    const char* birth;
    int64_t apply;
  } cases[] = {{17, "10-04-1988", 0}, {17, "31-03-1988", 1}, {18, "10-11-1987", 1}};
  for (const auto& c : cases) {
    SetUp();
    PersonSlots[0].age = c.age;
    PersonSlots[0].IdTexts[kIdTextBirthDate] = c.birth;
    R(0)[kResNetIncomeFloored0] = 5'000'00;
    R(0)[kResGstCreditAnnualEstimate] = 12'34;
    CalcGstCreditEstimate();
    EXPECT_EQ(R(0)[kResGstCreditBase], c.apply) << c.birth;
    EXPECT_EQ(R(0)[kResGstCreditQuarterlyAmount], 0) << c.birth;
    EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], 12'34) << c.birth;
  }
}

// No estimate at all: the results keep what they held.
TEST_F(GstCredit, NotEstimated) {
  const struct {
    const char* name;
    void (*set)(PersonRecord&);
  } cases[] = {
      {"non-resident", [](PersonRecord& p) { p.IdNumbers[kIdValueProvResidence] = 13; }},
      {"emigrated in the year", [](PersonRecord& p) { p.IdTexts[20] = "15-06-2005"; }},
      {"trustee return", [](PersonRecord& p) { p.IdNumbers[kIdValueBankruptcy] = 3; }},
      {"status change", [](PersonRecord& p) { p.status = 2; }},
      {"under 17 alone", [](PersonRecord& p) { p.age = 16; }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.set(PersonSlots[0]);
    R(0)[kResNetIncomeFloored0] = 20'000'00;
    R(0)[kResGstCreditQuarterlyAmount] = 1;
    CalcGstCreditEstimate();
    EXPECT_EQ(R(0)[kResGstCreditQuarterlyAmount], 1) << c.name;
    EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], 0) << c.name;
  }
  // Emigrating after the tax year does not stop the estimate.
  SetUp();
  PersonSlots[0].IdTexts[20] = "15-01-2006";
  R(0)[kResNetIncomeFloored0] = 20'000'00;
  CalcGstCreditEstimate();
  EXPECT_EQ(R(0)[kResGstCreditAnnualEstimate], 355'00);
}

// The worksheet page of the last pass, for the applicant of the couple
// with 33,270.00 of family net income.
class GstCreditPage : public outputtest::OutputTest {};

TEST_F(GstCreditPage, WorksheetOnTheLastPass) {
  HasFamilyMembers = 0;
  MemberBlocks = nullptr;
  MemberCount = 0;
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) {
    PersonRecord& p = PersonSlots[s];
    p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
    p.IdNumbers[kIdValueProvResidence] = 6;
    p.age = 40;
    p.coupleCategory = 2;
  }
  PersonSlots[0].results[kResNetIncomeFloored0] = 20'000'00;
  PersonSlots[1].results[kResNetIncomeFloored0] = 13'270'00;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  LastPass = 0;
  EXPECT_EQ(Written([] { CalcGstCreditEstimate(); }), "");
  LastPass = 1;
  const std::string bytes = Written([] { CalcGstCreditEstimate(); });
  LastPass = 0;
  std::map<uint16_t, int64_t> amounts;
  std::string page;
  std::string error;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) page = r.page + std::to_string(r.instance2);
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) amounts[r.field] = r.amount;
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(page, "N500");
  EXPECT_EQ(amounts[1], 20'000'00);
  EXPECT_EQ(amounts[2], 13'270'00);
  EXPECT_EQ(amounts[4], 33'270'00);
  EXPECT_EQ(amounts[6], 232'00);
  EXPECT_EQ(amounts[13], 464'00);
  EXPECT_EQ(amounts[16], 3'000'00);
  EXPECT_EQ(amounts[17], 150'00);
  EXPECT_EQ(amounts[118], 314'00);
  EXPECT_EQ(amounts[19], 78'50);
  EXPECT_EQ(amounts.count(12), 0u);  // no supplement for a couple
  EXPECT_EQ(PersonSlots[0].GstWorksheetPageCount, 1u);
}

}  // namespace
