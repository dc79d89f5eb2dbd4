// The income base of the federal foreign tax credit (T2209): net income
// (line 236) plus the split income deducted on line 232 (form T1206), less
// lines 244, 248, 249, 250, 253, 254 and the income deducted on line 256,
// but for the vow of perpetual poverty.  One country's investment income
// limits the non-business credit to income / base x basic federal tax.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreignincome.h"
#include "specialforms/foreigntaxcredit.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Section;
using testsupport::StreamItem;

constexpr uint16_t kCountry = 12459, kKind = 17010, kIncome = 12010, kTaxPaid = 13843;

class FtcIncomeBase : public provtest::ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    LastPass = 0;
  }
  void TearDown() override {
    LastPass = 0;
    ProvincialTest::TearDown();
  }
  // An Ontario resident with investment income (kind 2) of 20,000.00 from
  // country 3, taxed 3,000.00 (15%, all creditable), net income 100,000.00
  // and basic federal tax 10,000.00.
  void Person() {
    CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
    const std::string entry =
        Section(26, StreamItem(kCountry, "3") + StreamItem(kKind, "2") + StreamItem(kIncome, "20000.00") +
                        StreamItem(kTaxPaid, "3000.00"));
    Give(0, entry, {{26, 1}});
    for (int32_t mode = kSectionFirst; GetSection(0, 26, mode); mode = kSectionNext) CalcForeignIncome();
    R(kLine236NetIncome) = 100'000'00;
    R(kLine429BasicFederalTax) = 10'000'00;
    R(kResTaxLeftForForeignCredit) = 10'000'00;
  }
  static int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(FtcIncomeBase, TakesOffLine256ButTheVowAndAddsBackSplitIncome) {
  // The limit is trunc(20,000.00 / base x 10,000.00), below the 3,000.00
  // paid, so the credit is the limit.
  const struct {
    const char* name;
    int64_t line256;     // T1 line 256
    int64_t treaty;      // its treaty-exempt foreign income (entry 1544)
    int64_t vow;         // its vow of perpetual poverty (entry 947)
    int64_t adjustment;  // Quebec value of foreign adjustment code 1
    int64_t split;       // split income deducted on line 232
    int64_t addBack, deductionA, other, base, credit;
  } cases[] = {
      {"nothing on line 256", 0, 0, 0, 0, 0, 0, 0, 0, 100'000'00, 2'000'00},
      // Base 80,000.00: 20,000 / 80,000 x 10,000.00 = 2,500.00.
      {"treaty-exempt income", 20'000'00, 20'000'00, 0, 0, 0, 0, 20'000'00, 0, 80'000'00, 2'500'00},
      {"the vow stays in", 20'000'00, 0, 20'000'00, 0, 0, 0, 0, 0, 100'000'00, 2'000'00},
      {"another deduction of line 256", 20'000'00, 0, 0, 0, 0, 0, 0, 20'000'00, 80'000'00, 2'500'00},
      // Code 1 of the foreign adjustments on line 256 (5,000.00) is taken
      // off once: base 95,000.00, 20,000 / 95,000 x 10,000.00 = 2,105.263.
      {"adjustment code 1 once", 5'000'00, 0, 0, 5'000'00, 0, 0, 0, 0, 95'000'00, 2'105'26},
      // Base 125,000.00: 20,000 / 125,000 x 10,000.00 = 1,600.00.
      {"split income added back", 0, 0, 0, 0, 25'000'00, 25'000'00, 0, 0, 125'000'00, 1'600'00},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Person();
    R(kLine256AdditionalDeductions) = c.line256;
    R(kResProvLine6054Total) = c.treaty;
    R(kResTotalIncomeFlooredCappedVow) = c.vow;
    R(kResForeignAdjustment1) = c.adjustment;
    R(kForm19000Line6836Total) = c.split;
    CalcFedForeignTaxCredit(0);
    EXPECT_EQ(R(kResFtcBaseAddBack), c.addBack) << c.name;
    EXPECT_EQ(R(kResFtcBaseDeductionA), c.deductionA) << c.name;
    EXPECT_EQ(R(kResFtcBaseOtherDeduction), c.other) << c.name;
    EXPECT_EQ(R(kResFtcIncomeBase), c.base) << c.name;
    EXPECT_EQ(R(kResForeignCreditLine405), c.credit) << c.name;
  }
}

TEST_F(FtcIncomeBase, TheDiagnosticPageShowsTheBase) {
  // Treaty-exempt income of 20,000.00 on line 256: N29 field 117 (the
  // line-256 part and adjustment code 1) 20,000.00, field 118 the base
  // 80,000.00; S19 field 4 the base and field 6 the limit 2,500.00.
  Person();
  R(kLine256AdditionalDeductions) = 20'000'00;
  R(kResProvLine6054Total) = 20'000'00;
  LastPass = 1;
  const auto pages = PagesOf([] { CalcFedForeignTaxCredit(1); });
  ASSERT_EQ(pages.count("N29"), 1u);
  EXPECT_EQ(pages.at("N29").amounts.at(117), 20'000'00);
  EXPECT_EQ(pages.at("N29").amounts.at(118), 80'000'00);
  EXPECT_EQ(pages.at("N29").amounts.count(116), 0u);
  ASSERT_EQ(pages.count("S19"), 1u);
  EXPECT_EQ(pages.at("S19").amounts.at(4), 80'000'00);
  EXPECT_EQ(pages.at("S19").amounts.at(6), 2'500'00);
}

}  // namespace
