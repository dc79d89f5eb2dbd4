// Form 36000: the Quebec work premium (TP-1 line 456), from the 2005
// parameters: 7% of work income above 2,400.00 (single) or 3,600.00
// (couple), the work income taken up to 9,700.00 / 14,800.00, reduced by 10%
// of family income above that maximum; nothing in 2004.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/schedules/workpremium.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;

constexpr int64_t kUntouched = 123;

class WorkPremium : public provtest::ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    ReturnJurisdiction = 1;
    for (int p = 0; p < 2; ++p) {
      PersonSlots[p].IdNumbers[kIdValueProvResidence] = 1;
      PersonSlots[p].age = 40;
    }
  }
  void TearDown() override {
    ReturnJurisdiction = 0;
    TaxYear = 2005;
    InitYearParameters(2005);
    ProvincialTest::TearDown();
  }
  // A person with work income and family income (TP-1 line 275).
  void Person(int slot, int64_t work, int64_t family, const std::string& data = "") {
    Give(slot, data, {});
    PersonSlots[slot].results[kQueLine101EmploymentIncome] = work;
    PersonSlots[slot].results[kQueLine275NetIncome] = family;
    PersonSlots[slot].results[kQueLine456MemberCleared] = kUntouched;
  }
  int64_t Premium(int slot = 0) const { return PersonSlots[slot].results[kQueLine456MemberCleared]; }
};

TEST_F(WorkPremium, SinglePersonTable) {
  struct Case {
    const char* what;
    int32_t year;
    int64_t work, family;
    std::string data;
    int64_t premium;
  } cases[] = {
      // (9,000 - 2,400) x 7% = 462.00; family income below 9,700.00.
      {"9,000 and 9,000", 2005, 9'000'00, 9'000'00, "", 462'00},
      // 462.00 - (12,000 - 9,700) x 10% = 462.00 - 230.00 = 232.00.
      {"9,000 and 12,000", 2005, 9'000'00, 12'000'00, "", 232'00},
      // Work income capped at 9,700.00: 7,300 x 7% = 511.00 - 230.00 = 281.00.
      {"12,000 and 12,000", 2005, 12'000'00, 12'000'00, "", 281'00},
      // An override of line 74 of 1,000 sets the rate to 10%: 660.00.
      {"rate overridden", 2005, 9'000'00, 9'000'00, Override("1000.00", 36074), 660'00},
      // Work income at the threshold: no premium, nothing stored.
      {"2,400 of work", 2005, 2'400'00, 2'400'00, "", kUntouched},
      // Family income above 31,600.00 without a child (test c).
      {"family above 31,600", 2005, 9'000'00, 31'600'01, "", kUntouched},
      // 2004: every figure is 0, so the family limit of test (a) refuses
      // any income: nothing is stored.
      {"2004", 2004, 9'000'00, 9'000'00, "", kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaxYear = c.year;
    InitYearParameters(c.year);
    Person(0, c.work, c.family, c.data);
    outQueAB0AB1(0);
    EXPECT_EQ(Premium(), c.premium);
  }
}

TEST_F(WorkPremium, CoupleAtOrBelowTheCoupleThresholdGetsNothing) {
  CoupleFlag = 1;
  Person(1, 1'600'00, 1'600'00);
  Person(0, 2'000'00, 2'000'00);
  outQueAB0AB1(0);
  EXPECT_EQ(Premium(), kUntouched);
  // 2,000 + 2,000 = 4,000: (4,000 - 3,600) x 7% = 28.00.
  PersonSlots[1].results[kQueLine101EmploymentIncome] = 2'000'00;
  outQueAB0AB1(0);
  EXPECT_EQ(Premium(), 28'00);
  CoupleFlag = 0;
}

TEST_F(WorkPremium, ReturnBeforeABankruptcyIsSkipped) {
  // The raw bankruptcy code 6 (a proposal) skips the form as code 1 does.
  for (uint8_t code : {1, 6}) {
    Person(0, 9'000'00, 9'000'00);
    CurrentRecord().bankruptcyStatus = code;
    outQueAB0AB1(0);
    EXPECT_EQ(Premium(), kUntouched) << int(code);
  }
}

TEST_F(WorkPremium, PagesMarkedBlankWithoutPremium) {
  Person(0, 9'000'00, 12'000'00);
  outQueAB0AB1(0);
  std::string error;
  const std::string bytes = [&] {
    if (CurrentRecord().printQueueSlot < 0) OpenQueue();
    return Written([] { outQueAB0AB1(1); });
  }();
  std::vector<std::string> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error))
    if (r.tag == kTagPageStart) pages.push_back(r.page + std::to_string(r.instance2));
  EXPECT_EQ(pages, (std::vector<std::string>{"AB00", "AB10"}));
  const auto fields = provtest::Pages(bytes);
  EXPECT_EQ(fields.at("AB1").amounts.at(172), 6'600'00);
  EXPECT_EQ(fields.at("AB1").amounts.at(182), 2'300'00);
  EXPECT_EQ(fields.at("AB1").amounts.at(184), 230'00);
  EXPECT_EQ(fields.at("AB1").amounts.at(190), 232'00);
  EXPECT_EQ(fields.at("AB1").texts.at(174), "7.0");

  // No premium: both pages still written, marked blank (second byte 1).
  PersonSlots[0].results[kQueLine456MemberCleared] = 0;
  pages.clear();
  for (const auto& r : testsupport::DecodeRecords(Written([] { outQueAB0AB1(1); }), &error))
    if (r.tag == kTagPageStart) pages.push_back(r.page + std::to_string(r.instance2));
  EXPECT_EQ(pages, (std::vector<std::string>{"AB01", "AB11"}));
  EXPECT_TRUE(Written([] { outQueAB0AB1(8); }).empty());
}

// A single parent whose child is designated for the premium: the rate is
// 30%, and the child's net income above the Quebec basic amount (6,365.00)
// joins the family income (form 36000 lines 56, 60 and 62).
//   child without income: (9,000 - 2,400) x 30% = 1,980.00, no reduction;
//   child with 8,000.00: line 60 = 1,635.00, line 62 = 10,635.00, reduced
//   by (10,635 - 9,700) x 10% = 93.50: 1,886.50.
// Page AB0 names the child ("last, first") in field 54, its SIN in 55 and
// its income in 56; the cover summary the same at 16054 to 16056.
TEST_F(WorkPremium, DesignatedChildRatesAndName) {
  MemberBlock child[1];
  std::memset(child, 0, sizeof child);
  std::strcpy(child[0].lastName, "Tremblay");
  std::strcpy(child[0].firstName, "Zoe");
  std::strcpy(child[0].Sin, "046 454 286");
  MemberBlock* blocks = MemberBlocks;
  const int32_t count = MemberCount;
  const int32_t premiumChild = QueWorkPremiumChild;
  MemberBlocks = child;
  MemberCount = 1;
  QueWorkPremiumChild = 0;
  struct Case {
    const char* what;
    int64_t childIncome, premium;
  } cases[] = {
      {"child without income", 0, 1'980'00},
      {"child with 8,000.00", 8'000'00, 1'886'50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    child[0].QueNetIncome = c.childIncome;
    Person(0, 9'000'00, 9'000'00);
    outQueAB0AB1(0);
    EXPECT_EQ(Premium(), c.premium);
  }
  if (CurrentRecord().printQueueSlot < 0) OpenQueue();
  const auto page = provtest::Pages(Written([] { outQueAB0AB1(1); })).at("AB0");
  EXPECT_EQ(page.texts.at(54), "Tremblay, Zoe");
  EXPECT_EQ(page.amounts.at(56), 8'000'00);
  EXPECT_EQ(page.amounts.at(60), 1'635'00);
  const auto cover = Written([] {
    BeginPage("Q01", 0, 0);
    outQueAB0AB1(4);
    EndPage();
  });
  const auto summary = provtest::Pages(cover).at("Q01");
  EXPECT_EQ(summary.texts.at(16054), "Tremblay, Zoe");
  EXPECT_EQ(summary.amounts.at(16056), 8'000'00);

  // A designation outside the member blocks is no child: the rate is 7%.
  QueWorkPremiumChild = 1;
  Person(0, 9'000'00, 9'000'00);
  outQueAB0AB1(0);
  EXPECT_EQ(Premium(), 462'00);

  MemberBlocks = blocks;
  MemberCount = count;
  QueWorkPremiumChild = premiumChild;
}

}  // namespace
