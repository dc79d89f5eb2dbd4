// Non-residents and part-year residents: world income, the 90% tests and the
// credit limits, non-resident benefit income and form NR5.  The limits use
// the 2005 lowest rates: federal 15%, Alberta 10% (its single rate, which
// has no bracket table).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/personload.h"
#include "common/money.h"
#include "investments/incomeslips.h"
#include "person/resultlines.h"
#include "specialforms/nonresident.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using testsupport::StreamItem;

constexpr uint8_t kWorldIncomeTest = 0x10;
constexpr uint8_t kBenefitIncome = 0x08;
constexpr uint8_t kTestFailed = 0x01;
constexpr uint8_t kTestMet = 0x02;

constexpr uint16_t kVarWorldInc = 13945;
constexpr uint16_t kVarAmountNr = 13849;
constexpr uint16_t kVarRuleOverride = 13881;
constexpr uint16_t kVarEligIncOv = 14447;
constexpr uint16_t kVarTaxTreaty = 14449;
constexpr uint16_t kVarWithholdRate = 14450;
constexpr uint16_t kVarTreatyIncome = 14451;
constexpr uint16_t kVarNonResident = 12174;
constexpr uint16_t kVarNr5 = 14448;
constexpr uint16_t kVarBenefitsOv = 14437;
constexpr uint16_t kVarAcctNumber = 14440;
constexpr uint16_t kVarTuitionFees = 13103;

std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}
std::string Group(const std::string& items) { return StreamItem(9988, "1") + items + StreamItem(9989, ""); }
// A World-Inc entry of value with its amounts ("amount kind").
std::string WorldInc(int value, const std::vector<std::string>& amounts) {
  std::string items;
  for (const auto& a : amounts) items += StreamItem(kVarAmountNr, a);
  return StreamItem(kVarWorldInc, std::to_string(value)) + Group(items);
}
std::string Slip(int kind, const std::string& items) {
  return Section(92, StreamItem(kSlipKindField, std::to_string(kind)) + items);
}

// What a writer put on its pages: amounts and texts by field, marks.
struct Page {
  std::vector<std::string> pages;
  std::multimap<uint16_t, int64_t> amounts;
  std::multimap<uint16_t, std::string> texts;
  std::vector<uint16_t> marks;
  int64_t Amount(uint16_t field) const {
    auto it = amounts.find(field);
    return it == amounts.end() ? 0 : it->second;
  }
  bool HasMark(uint16_t field) const {
    for (uint16_t m : marks)
      if (m == field) return true;
    return false;
  }
};

class NonResident : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PersonRecord& p = PersonSlots[0];
    for (auto& t : p.IdTexts) t = "";
    p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
    p.IdNumbers[kIdValueProvResidence] = 9;  // Alberta
  }
  void TearDown() override {
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }
  // Gives the applicant the records (section instances) of the stream.
  void Give(const std::string& records) {
    data_ = StreamItem(100, "7") + records + std::string(1, '\0');
    FamilyTable[0].stream = data_.data();
    FamilyTable[0].streamSize = static_cast<uint32_t>(data_.size());
    PersonRecord& p = PersonSlots[0];
    for (int s : {11, 79, 92, 169}) {
      p.sectionCounts[s] = 0;
      for (size_t at = 0; (at = records.find(StreamItem(9998, std::to_string(s)), at)) != std::string::npos; ++at)
        p.sectionCounts[s]++;
    }
    SelectPerson(0);
  }
  Page Decode(const std::string& bytes) {
    Page page;
    std::string error;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) page.pages.push_back(r.page);
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page.amounts.emplace(r.field, r.amount);
      if (r.tag == kTagText) page.texts.emplace(r.field, r.text);
      if (r.tag == kTagMark) page.marks.push_back(r.field);
    }
    EXPECT_EQ(error, "");
    return page;
  }
  std::string data_;
};

// ---- The federal test and limit ----

struct LimitCase {
  const char* name;
  uint8_t category;
  int64_t line234, line167;
  const char* rule;  // Rule-90%-OV, "" none
  bool met;
  int64_t allowed;
};

TEST_F(NonResident, FederalNinetyPercentTest) {
  // Line 350 of 2,000.00; benefit income of 10,000.00 limits the credits to
  // the fixed federal lowest rate of 16% of it, 1,600.00.  (The lowest
  // federal rate of 2005 itself is 15%; the limit keeps its own 16%.)
  const LimitCase cases[] = {
      {"no world income", kWorldIncomeTest, 0, 0, "", true, 2'000'00},
      {"89,999 of 100,000", kBenefitIncome, 89'999'00, 100'000'00, "", false, 1'600'00},
      {"90,000 of 100,000", kBenefitIncome, 90'000'00, 100'000'00, "", true, 2'000'00},
      {"override says no", kWorldIncomeTest, 100'000'00, 100'000'00, "2", false, 2'000'00},
      {"override says yes", kBenefitIncome, 10'000'00, 100'000'00, "1", true, 2'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Give(Section(79, *c.rule ? StreamItem(kVarRuleOverride, c.rule) : ""));
    PersonRecord& p = PersonSlots[0];
    p.ResidencyFlags = c.category;
    CurResults[kLine234NetIncomeBefore] = c.line234;
    CurResults[kLine167WorldIncome] = c.line167;
    CurResults[kLine350NonRefundableCredits] = 2'000'00;
    CurResults[kResNonResidentBenefitIncome] = 10'000'00;
    CurResults[kResFedCreditsAllowed] = 0;
    CalcNonResCreditLimit(0);
    EXPECT_EQ(CurResults[kResFedCreditsAllowed], c.allowed);
    if (c.category == kWorldIncomeTest) EXPECT_EQ(p.ResidencyFlags, c.category | (c.met ? kTestMet : kTestFailed));
    else EXPECT_EQ(p.ResidencyFlags, c.category);  // only the limit, no mark
  }
}

TEST_F(NonResident, ProvincialLimitOnlyForTheTableProvinces) {
  // A benefit-income non-resident failing the test: Alberta's credits are
  // limited to 10% of 2,000.00 = 200.00; Quebec (1) and code 13 keep the
  // caller's amount.
  Give(Section(79, ""));
  PersonSlots[0].ResidencyFlags = kBenefitIncome;
  CurResults[kLine236NetIncome] = 10'000'00;
  CurResults[kLine167WorldIncome] = 100'000'00;
  CurResults[kResNonResidentBenefitIncome] = 2'000'00;
  CurResults[kLine350NonRefundableCredits] = 1'297'20;  // 8,648 x 15%
  for (int32_t code : {1, 13}) {
    int64_t credits = 777'00;
    CalcProvNonResCreditLimit(code, &credits, 0);
    EXPECT_EQ(credits, 777'00) << code;
  }
  int64_t alberta = 777'00;
  CalcProvNonResCreditLimit(9, &alberta, 0);
  EXPECT_LE(alberta, 200'00);  // the lesser of Alberta's credits and the limit
  // Each province's fixed lowest rate of 2,000.00 of benefit income, not
  // its first bracket: Nova Scotia 9.77% = 195.40 (its 2005 bracket is
  // 8.79%), the Northwest Territories 7.2% = 144.00 (5.9%), Ontario 6.05% =
  // 121.00, Nunavut 4% = 80.00.
  const struct {
    int32_t code;
    int64_t limit;
  } provinces[] = {{4, 195'40}, {12, 144'00}, {6, 121'00}, {18, 80'00}};
  for (const auto& c : provinces) {
    int64_t credits = 777'00;
    CalcProvNonResCreditLimit(c.code, &credits, 0);
    EXPECT_EQ(credits, c.limit) << c.code;
  }
  EXPECT_EQ(CurResults[kResFedCreditsAllowed], 320'00);  // 16% of 2,000.00
  // Page SF9 shows the limit of the province of residence: 10.00% of
  // 2,000.00 = 200.00.
  ASSERT_GE(OpenQueue(), 0);
  const Page page = Decode(Written([] { CalcProvNonResCreditLimit(0, nullptr, 1); }));
  ASSERT_EQ(page.pages, (std::vector<std::string>{"SF9", "S39"}));  // the residency marks follow
  EXPECT_EQ(page.Amount(42), 2'000'00);
  EXPECT_EQ(page.Amount(44), 200'00);
  auto rate = page.texts.find(43);
  ASSERT_NE(rate, page.texts.end());
  EXPECT_EQ(rate->second, "10.00");
}

TEST_F(NonResident, DeemedResidentIsNoFailedTest) {
  EXPECT_FALSE(ResidencyTestFailed(kResidencyKind4));
  EXPECT_TRUE(ResidencyTestFailed(kTestFailed));
  EXPECT_TRUE(ResidencyTestFailed(kTestFailed | kWorldIncomeTest));
  EXPECT_FALSE(ResidencyTestFailed(kTestMet | kWorldIncomeTest));
}

// ---- World income ----

TEST_F(NonResident, WorldIncomeTakesItsKindsAndListsKind13) {
  // Canadian part: line 234 30,000 + kind 3 1,000 (kind 7 is ignored there);
  // foreign part: kind 6 5,000 + kind 13 2,000.  Line 167 = 38,000.00,
  // line 169 = 38,000 - 3,000 = 35,000.00.
  Give(Section(79, WorldInc(1, {"1000.00 3", "400.00 7"}) + WorldInc(2, {"5000.00 6", "2000.00 13"})));
  PersonSlots[0].ResidencyFlags = kWorldIncomeTest;
  CurResults[kLine234NetIncomeBefore] = 30'000'00;
  CurResults[kLine257TotalDeductionsNet] = 3'000'00;
  ASSERT_GE(OpenQueue(), 0);
  const Page page = Decode(Written([] { CalcWorldIncome(1); }));
  EXPECT_EQ(CurResults[kLine167WorldIncome], 38'000'00);
  EXPECT_EQ(CurResults[kLine169NetWorldIncome], 35'000'00);
  ASSERT_EQ(page.pages, std::vector<std::string>{"S71"});
  EXPECT_EQ(page.Amount(5), 31'000'00);
  EXPECT_EQ(page.Amount(8), 5'000'00);
  EXPECT_EQ(page.Amount(12), 2'000'00);  // the kind-13 amount, listed
  EXPECT_EQ(page.Amount(13), 7'000'00);
  EXPECT_EQ(page.Amount(167), 38'000'00);
}

// ---- Part-year residents ----

struct PartYearCase {
  const char* name;
  int64_t netIncome, periodIncome;
  const char* rule;
  bool met;
};

TEST_F(NonResident, PartYearNinetyPercentTest) {
  const PartYearCase cases[] = {
      {"90,000 of 100,000", 90'000'00, 10'000'00, "", true},
      {"80,000 of 96,000", 80'000'00, 16'000'00, "", false},
      {"no income at all", 0, 0, "", false},
      {"a loss abroad wiping out the income", 10'000'00, -10'000'00, "", false},
      {"override says yes", 10'000'00, 90'000'00, "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Give(Section(79, *c.rule ? StreamItem(kVarRuleOverride, c.rule) : ""));
    PersonRecord& p = PersonSlots[0];
    p.ResidencyFlags = 0x20;  // immigrant
    p.ProrationFactor1 = 150.0 / 365.0;
    p.ResidenceDays = 150;
    CurResults[kResWorldIncomeMark] = 1;
    CurResults[kLine234NetIncomeBefore] = c.netIncome;
    CurResults[kResWorldIncomeTotal] = c.periodIncome;
    TestNinetyPercentRule(0);
    EXPECT_EQ((p.ResidencyFlags & kTestMet) != 0, c.met);
    EXPECT_DOUBLE_EQ(p.ProrationFactor1, c.met ? 1.0 : 150.0 / 365.0);
  }
}

TEST_F(NonResident, PartYearPageShowsTheDaysWhenNotMet) {
  Give(Section(79, ""));
  PersonRecord& p = PersonSlots[0];
  p.ResidencyFlags = 0x40;  // emigrant
  p.ProrationFactor1 = 150.0 / 365.0;
  p.ResidenceDays = 150;
  CurResults[kResWorldIncomeMark] = 1;
  CurResults[kLine234NetIncomeBefore] = 80'000'00;
  CurResults[kResWorldIncomeTotal] = 16'000'00;
  CurResults[kResWorldIncomeCode6] = 16'000'00;
  ASSERT_GE(OpenQueue(), 0);
  std::string error;
  std::map<uint16_t, int> numbers;
  const std::string bytes = Written([] { TestNinetyPercentRule(1); });
  for (const auto& r : testsupport::DecodeRecords(bytes, &error))
    if (r.tag == kTagSmallNumber) numbers[r.field] = r.number;
  const Page page = Decode(bytes);
  EXPECT_EQ(page.pages, std::vector<std::string>{"SG7"});
  EXPECT_EQ(page.Amount(2), 16'000'00);
  EXPECT_EQ(page.Amount(10), 96'000'00);
  EXPECT_EQ(numbers[301], 150);
  EXPECT_EQ(numbers[302], 365);
}

// ---- Benefit income ----

TEST_F(NonResident, BenefitIncomeItemsFromTheSlips) {
  // Item 5: two T4RIF slips of 1,000.00 and a code-38 amount of 50.00 =
  // 2,050.00.  Item 3: a T3 held at 50% with 1,000.00 of pension = 500.00.
  // Item 11: 300.00 entered.  G = 2,850.00; the T4RIF code-4 deduction of
  // 100.00 leaves B = 2,750.00.  No treaty: 25% of G = 712.50.
  Give(Slip(9, StreamItem(kSlipTaxableAmt, "1000.00 1")) +
       Slip(9, StreamItem(kSlipTaxableAmt, "1000.00 1") + StreamItem(kSlipOtherIncome, "50.00 38") +
                   StreamItem(kSlipTaxableAmt, "100.00 4")) +
       Slip(1, StreamItem(kSlipOwnShare, "50") + StreamItem(kSlipQualPenInc, "1000.00")) +
       Section(79, StreamItem(kVarNonResident, "5") + StreamItem(kVarEligIncOv, "300.00 11")));
  PersonSlots[0].ResidencyFlags = kBenefitIncome;
  ASSERT_GE(OpenQueue(), 0);
  CalcNonResBenefitIncome(0, 1, 0);
  EXPECT_EQ(CurResults[kResNonResidentBenefitIncome], 2'750'00);
  const Page page = Decode(Written([] { CalcNonResBenefitIncome(1, 1, 0); }));
  EXPECT_EQ(page.Amount(5), 2'050'00);
  EXPECT_EQ(page.Amount(3), 500'00);
  EXPECT_EQ(page.Amount(11), 300'00);
  EXPECT_EQ(page.Amount(133), 2'850'00);
  EXPECT_EQ(page.Amount(446), 712'50);
}

TEST_F(NonResident, BenefitIncomeWithholdingAndTreaty) {
  // Without a treaty the 25% is of G (10,000.00), not of B.  With a treaty:
  // 4,000.00 at 15% = 600.00; a rate of 150% is no rate.
  Give(Slip(18, StreamItem(kSlipEIB, "10000.00 1")) + Slip(9, StreamItem(kSlipTaxableAmt, "4000.00 4")) +
       Section(79, ""));
  PersonSlots[0].ResidencyFlags = kBenefitIncome;
  ASSERT_GE(OpenQueue(), 0);
  Page page = Decode(Written([] { CalcNonResBenefitIncome(1, 1, 0); }));
  EXPECT_EQ(page.Amount(446), 2'500'00);

  Give(Slip(18, StreamItem(kSlipEIB, "10000.00 1")) +
       Section(79, StreamItem(kVarTaxTreaty, "1") + StreamItem(kVarTreatyIncome, "4000.00 7") +
                       Group(StreamItem(kVarWithholdRate, "15")) + StreamItem(kVarTreatyIncome, "1000.00 7") +
                       Group(StreamItem(kVarWithholdRate, "150"))));
  page = Decode(Written([] { CalcNonResBenefitIncome(1, 1, 0); }));
  EXPECT_EQ(page.Amount(443), 600'00);
  EXPECT_EQ(page.amounts.count(446), 0u);
}

TEST_F(NonResident, WorldIncomeAdjustmentOfFederalTax) {
  // Taxable income 40,000.00, net world income 50,000.00 taxed, T =
  // 6,000.00: E = 10,000.00 and A = 6,000 x 10,000 / 50,000 = 1,200.00.
  Give(Section(79, ""));
  PersonSlots[0].ResidencyFlags = kBenefitIncome;
  CurResults[kLine260TaxableIncome] = 40'000'00;
  CurResults[kLine169NetWorldIncome] = 50'000'00;
  CurResults[kResIncomeTaxedBrackets] = 50'000'00;
  CurResults[kLine429BasicFederalTax] = 6'000'00;
  CalcNonResBenefitIncome(0, 0, 1);
  EXPECT_EQ(CurResults[kResWorldIncomeAdjustment], 1'200'00);
  // Amounts near the largest a return holds: the product needs 128 bits.
  CurResults[kLine260TaxableIncome] = 0;
  CurResults[kLine169NetWorldIncome] = CurResults[kResIncomeTaxedBrackets] = 9'000'000'000'00;
  CurResults[kLine429BasicFederalTax] = 3'000'000'000'00;
  CalcNonResBenefitIncome(0, 0, 1);
  EXPECT_EQ(CurResults[kResWorldIncomeAdjustment], 3'000'000'000'00);
}

TEST_F(NonResident, CategoryWithoutBenefitIncomeGetsNothing) {
  Give(Slip(18, StreamItem(kSlipEIB, "10000.00 1")) + Section(79, ""));
  PersonSlots[0].ResidencyFlags = kWorldIncomeTest;
  CurResults[kResNonResidentBenefitIncome] = 123;
  CalcNonResBenefitIncome(0, 1, 1);
  EXPECT_EQ(CurResults[kResNonResidentBenefitIncome], 123);
}

// ---- NR5 ----

TEST_F(NonResident, Nr5EnteredBenefitsAndTuition) {
  // Two CPP entries of 100.00 and 200.00: both lines are written, the total
  // counts the last (200.00).  Tuition of exactly 100.00 does not count.
  Give(Section(169, StreamItem(kVarNr5, "2") + StreamItem(kVarBenefitsOv, "100.00 1") +
                        Group(StreamItem(kVarAcctNumber, "A1")) + StreamItem(kVarBenefitsOv, "200.00 1") +
                        Group(StreamItem(kVarAcctNumber, "A2"))) +
       Section(11, StreamItem(kVarTuitionFees, "100.00")));
  ASSERT_GE(OpenQueue(), 0);
  const Page page = Decode(Written([] { WriteNR5Form(); }));
  ASSERT_EQ(page.pages, std::vector<std::string>{"S35"});
  EXPECT_EQ(page.amounts.count(101), 2u);
  EXPECT_EQ(page.Amount(5001), 200'00);
  EXPECT_TRUE(page.HasMark(6007));
  EXPECT_FALSE(page.HasMark(6006));
  EXPECT_EQ(page.amounts.count(6008), 0u);
}

}  // namespace
