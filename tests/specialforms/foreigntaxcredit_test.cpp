// The foreign tax credits on foreign income entries read into the
// country blocks: the overseas employment credit (T626), the federal
// foreign tax credit (T2209) and the provincial and Quebec credits (T2036,
// TP-772).  Figures of 2005: the overseas credit's eligible income is the
// smaller of 80,000.00 x days / 365 and 80% of the qualifying income; the
// non-business treaty rate is 15%; Quebec credits 45% of the foreign
// business tax and the federal credit the other 55%.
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

using provtest::Override;
using provtest::Section;
using testsupport::StreamItem;

// Section 26 fields.
constexpr uint16_t kCountry = 12459, kKind = 17010, kIncome = 12010, kTaxPaid = 13843, kForeignOV = 14137,
                   kQualDate1 = 12211, kQualDate2 = 12216, kDaysOV = 14343, kClaimT626 = 14244;
// Person-level user amounts.
constexpr uint16_t kOverseaCrOV = 12219, kForTaxCrOVF = 13885, kForTaxCrOVP = 13176;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }

// A foreign income entry of a country (empty: none) and kind.
std::string Entry(const std::string& country, int kind, const std::string& more) {
  return Section(26, (country.empty() ? "" : Item(kCountry, country)) + Item(kKind, std::to_string(kind)) + more);
}
// Employment abroad from start to end (dd-mm-yyyy).
std::string Employment(const std::string& country, const std::string& income, const std::string& tax,
                       const std::string& start, const std::string& end, const std::string& more = "") {
  return Entry(country, 4,
               Item(kIncome, income) + Item(kTaxPaid, tax) + Item(kQualDate1, start) + Item(kQualDate2, end) + more);
}

class ForeignTaxCredit : public provtest::ProvincialTest {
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
  // A fresh applicant for the next case.
  void Reset() {
    TearDown();
    SetUp();
  }
  // Gives the applicant the records (entries counted) and reads its
  // foreign income entries into the blocks, as the section dispatch does.
  void Load(const std::string& records) {
    int entries = 0;
    const std::string start = StreamItem(9998, "26");
    for (size_t at = 0; (at = records.find(start, at)) != std::string::npos; ++at) ++entries;
    Give(0, records, {{26, entries}});
    for (int32_t mode = kSectionFirst; GetSection(0, 26, mode); mode = kSectionNext) CalcForeignIncome();
  }
  static int64_t& R(int entry) { return CurResults[entry]; }
  static ForeignCountryBlock* Block(int index) { return ForeignBlockOf(0, index); }
  static void SetProvince(uint32_t code) { CurrentRecord().IdNumbers[kIdValueProvResidence] = code; }
  // Net income and tax for T626: T = tax on taxable income less line 350.
  static void T626Return(int64_t netIncome, int64_t tax) {
    R(kLine236NetIncome) = netIncome;
    R(kResTaxOnTaxableIncome) = tax + 5'000'00;
    R(kLine350NonRefundableCredits) = 5'000'00;
  }
  // The federal credit on a net income and a basic federal tax (line 429).
  static void FederalCredit(int64_t netIncome, int64_t line429) {
    R(kLine236NetIncome) = netIncome;
    R(kLine429BasicFederalTax) = line429;
    R(kResTaxLeftForForeignCredit) = line429;
    CalcFedForeignTaxCredit(0);
  }
};

TEST_F(ForeignTaxCredit, OverseasCreditByDaysAbroad) {
  // Employment of 120,000.00 (tax 30,000.00) in country 2; net income
  // 100,000.00 and tax 20,000.00.  A full year: L1 80,000.00, L2 80% x
  // 120,000.00 = 96,000.00, E 80,000.00, credit 20,000.00 x 80,000 /
  // 100,000 = 16,000.00.
  const struct {
    const char* name;
    const char* start;
    const char* end;
    const char* days;  // Days-OV.f, null: none
    int64_t credit;
  } cases[] = {
      {"full year", "01-01-2005", "31-12-2005", nullptr, 16'000'00},
      // 150 days (1 January to 30 May) fall short of 182: no credit.
      {"150 days", "01-01-2005", "30-05-2005", nullptr, 0},
      // 200 days entered: L1 = 80,000.00 x 200 / 365 = 43,835.62; credit
      // trunc(20,000.00 x 43,835.62 / 100,000.00) = 8,767.12.
      {"200 days entered", "01-01-2005", "30-05-2005", "200", 8'767'12},
      // 400 days entered are the whole year, not 87,671.23 of income.
      {"400 days entered", "01-01-2005", "30-05-2005", "400", 16'000'00},
      // A negative count is no days.
      {"negative days", "01-01-2005", "30-05-2005", "-5", 0},
  };
  for (const auto& c : cases) {
    Reset();
    Load(Employment("2", "120000.00", "30000.00", c.start, c.end, c.days ? Item(kDaysOV, c.days) : ""));
    T626Return(100'000'00, 20'000'00);
    CalcOverseasCredits();
    EXPECT_EQ(R(kLine426OverseasEmploymentTax), c.credit) << c.name;
    EXPECT_EQ(Block(1)->T626Credit, c.credit) << c.name;
    if (c.credit == 0) {
      // T2209 then takes all the employment income and tax.
      EXPECT_EQ(Block(1)->T626RemainingIncome, 120'000'00) << c.name;
      EXPECT_EQ(Block(1)->T626RemainingTax, 30'000'00) << c.name;
    }
  }
}

TEST_F(ForeignTaxCredit, OverseasCreditLeavesTheRestOfTheTax) {
  // Full year: E 80,000.00 of Q 120,000.00 covers 2/3 of the tax of
  // 30,000.00 (20,000.00); 40,000.00 of income and 10,000.00 of tax are
  // left for T2209.
  Load(Employment("2", "120000.00", "30000.00", "01-01-2005", "31-12-2005"));
  T626Return(100'000'00, 20'000'00);
  CalcOverseasCredits();
  EXPECT_EQ(Block(1)->T626TaxShare, 20'000'00);
  EXPECT_EQ(Block(1)->T626RemainingIncome, 40'000'00);
  EXPECT_EQ(Block(1)->T626RemainingTax, 10'000'00);
  EXPECT_EQ(R(kResOverseasQualifyingIncome), 120'000'00);
  EXPECT_EQ(R(kResOverseasDays), 365);

  // A bankrupt of kind 3 gets no credit.
  Reset();
  Load(Employment("2", "120000.00", "30000.00", "01-01-2005", "31-12-2005"));
  CurrentRecord().IdNumbers[kIdValueBankruptcy] = 3;
  T626Return(100'000'00, 20'000'00);
  CalcOverseasCredits();
  EXPECT_EQ(R(kLine426OverseasEmploymentTax), 0);

  // The user's OverseaCrOV replaces line 426.
  Reset();
  Load(Employment("2", "120000.00", "30000.00", "01-01-2005", "31-12-2005") + Item(kOverseaCrOV, "1234.00"));
  T626Return(100'000'00, 20'000'00);
  CalcOverseasCredits();
  EXPECT_EQ(R(kLine426OverseasEmploymentTax), 1'234'00);
}

TEST_F(ForeignTaxCredit, CreditOverrideCountsOnceInEveryRepeat) {
  // An adding override of line 6774 (100.00) on a computed credit
  // (16,000.00) and on a credit fixed by Foreign-OV code 10 (5,000.00):
  // three repeats give the same line 426.
  const struct {
    const char* name;
    std::string more;
    int64_t line426;
  } cases[] = {
      {"computed", "", 16'100'00},
      {"fixed", Item(kForeignOV, "5000.00 10"), 5'100'00},
  };
  for (const auto& c : cases) {
    Reset();
    Load(Employment("2", "120000.00", "30000.00", "01-01-2005", "31-12-2005", c.more) + Override("100.00", -19774));
    for (int repeat = 1; repeat <= 3; ++repeat) {
      T626Return(100'000'00, 20'000'00);
      CalcOverseasCredits();
      EXPECT_EQ(R(kLine426OverseasEmploymentTax), c.line426) << c.name << " repeat " << repeat;
    }
  }
}

TEST_F(ForeignTaxCredit, FederalCreditOfInvestmentIncome) {
  // Kind 2 in country 2: 10,000.00 taxed 1,500.00 (15%, all creditable).
  // Net income 100,000.00 and basic federal tax 10,000.00: the limit is
  // 10,000 / 100,000 x 10,000.00 = 1,000.00, the credit 1,000.00; line 431
  // the tax paid 1,500.00 and line 433 the income 10,000.00.
  Load(Entry("2", 2, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00")));
  FederalCredit(100'000'00, 10'000'00);
  EXPECT_EQ(R(kResForeignCreditLine405), 1'000'00);
  EXPECT_EQ(R(kResFedForeignTaxCredit), 1'000'00);
  EXPECT_EQ(R(kResNonBusTaxPaidLine431), 1'500'00);
  EXPECT_EQ(R(kResNonBusIncomeLine433), 10'000'00);
  EXPECT_EQ(R(kResTaxLeftForForeignCredit), 9'000'00);

  // Without an income base there is no credit.
  FederalCredit(0, 10'000'00);
  EXPECT_EQ(R(kResForeignCreditLine405), 0);
  EXPECT_EQ(Block(1)->NonBusCreditFed, 0);

  // A base of one cent makes the proportion huge; it is held, not
  // overflowed, and the limit is the tax base: the credit is the tax paid.
  FederalCredit(1, 10'000'00);
  EXPECT_EQ(R(kResForeignCreditLine405), 1'500'00);

  // The user's credit replaces everything; lines 431 and 433 stay.
  Reset();
  Load(Entry("2", 2, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00")) + Item(kForTaxCrOVF, "700.00"));
  R(kResNonBusTaxPaidLine431) = 123'00;
  FederalCredit(100'000'00, 10'000'00);
  EXPECT_EQ(R(kResForeignCreditLine405), 700'00);
  EXPECT_EQ(R(kResNonBusTaxPaidLine431), 123'00);
  EXPECT_EQ(R(kResNonBusIncomeLine433), 0);
}

TEST_F(ForeignTaxCredit, BlocksShareTheBasicFederalTax) {
  // Kind 7 in countries 2 and 3: 10,000.00 taxed 1,500.00 each.  Net
  // income 15,000.00, basic federal tax 2,000.00: each limit is 10,000 /
  // 15,000 x 2,000.00 = 1,333.33.  The first block takes 1,333.33, the
  // second what is left, 666.67.
  const std::string entries = Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00")) +
                              Entry("3", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00"));
  Load(entries);
  FederalCredit(15'000'00, 2'000'00);
  EXPECT_EQ(Block(1)->NonBusCreditFed, 1'333'33);
  EXPECT_EQ(Block(2)->NonBusCreditFed, 666'67);
  EXPECT_EQ(R(kResForeignCreditLine405), 2'000'00);
  EXPECT_EQ(R(kResTaxLeftForForeignCredit), 0);

  // A credit of 5,000.00 fixed on the first block uses all the tax; the
  // second gets nothing, not a negative credit.
  Reset();
  Load(Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00") + Item(kForeignOV, "5000.00 1")) +
       Entry("3", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00")));
  FederalCredit(15'000'00, 2'000'00);
  EXPECT_EQ(Block(1)->NonBusCreditFed, 5'000'00);
  EXPECT_EQ(Block(2)->NonBusCreditFed, 0);
  EXPECT_EQ(R(kResTaxLeftForForeignCredit), 0);
  EXPECT_EQ(R(kResForeignCreditLine405), 5'000'00);
}

TEST_F(ForeignTaxCredit, BusinessCredit) {
  // A Quebec resident's 1,000.00 of business tax: 55% = 550.00 is
  // available federally; without business income none is used.
  SetProvince(1);
  Load(Entry("2", 1, Item(kTaxPaid, "1000.00")));
  FederalCredit(100'000'00, 10'000'00);
  EXPECT_EQ(Block(1)->BusCreditFed, 0);
  EXPECT_EQ(Block(1)->BusUnusedFed, 550'00);

  // Province 13, surtax (line 430) 400.00, business tax 300.00 and 100.00
  // in two countries with 500.00 of business income each.  Each business
  // limit is 500 / 100,000 x 10,000.00 = 50.00; the surtax adds 75% (300.00)
  // and 25% (100.00) to them, so each block credits its whole tax.
  Reset();
  SetProvince(13);
  Load(Entry("2", 1, Item(kIncome, "500.00") + Item(kTaxPaid, "300.00")) +
       Entry("3", 1, Item(kIncome, "500.00") + Item(kTaxPaid, "100.00")));
  R(kLine430SurtaxIncomeEarned) = 400'00;
  FederalCredit(100'000'00, 10'000'00);
  EXPECT_EQ(Block(1)->BusCreditFed, 300'00);
  EXPECT_EQ(Block(2)->BusCreditFed, 100'00);
  EXPECT_EQ(R(kResForeignCreditLine405), 400'00);
}

TEST_F(ForeignTaxCredit, EmploymentTaxOfEntries) {
  // Two employment entries without a country belong to the first block:
  // 10,000.00 each, taxed 1,000.00 each, no T626 claim.  Net income
  // 100,000.00, tax 10,000.00: limit 20,000 / 100,000 x 10,000.00 =
  // 2,000.00; the credit is all their tax, 2,000.00.
  Load(Entry("", 4, Item(kIncome, "10000.00") + Item(kTaxPaid, "1000.00") + Item(kClaimT626, "2")) +
       Entry("", 4, Item(kIncome, "10000.00") + Item(kTaxPaid, "1000.00") + Item(kClaimT626, "2")));
  FederalCredit(100'000'00, 10'000'00);
  EXPECT_EQ(Block(0)->NonBusCreditFed, 2'000'00);

  // Two entries of 60,000.00 taxed 6,000.00 in country 2, abroad all year:
  // T626 takes 80,000 / 120,000 of the 12,000.00 of tax (8,000.00) once
  // for the block; 4,000.00 of tax on 40,000.00 of income is left.  Line
  // 426 = 20,000.00 x 80,000 / 100,000 = 16,000.00, line 429 4,000.00, the
  // tax base 16,000.00 + 4,000.00 = 20,000.00, the limit 40,000 / 100,000
  // x 20,000.00 = 8,000.00: the credit is the tax left, 4,000.00.
  Reset();
  Load(Employment("2", "60000.00", "6000.00", "01-01-2005", "31-12-2005") +
       Employment("2", "60000.00", "6000.00", "01-01-2005", "31-12-2005"));
  T626Return(100'000'00, 20'000'00);
  CalcOverseasCredits();
  EXPECT_EQ(R(kLine426OverseasEmploymentTax), 16'000'00);
  EXPECT_EQ(Block(1)->T626TaxShare, 8'000'00);
  FederalCredit(100'000'00, 4'000'00);
  EXPECT_EQ(Block(1)->NonBusCreditFed, 4'000'00);
  EXPECT_EQ(R(kResNonBusTaxPaidLine431), 4'000'00);
  EXPECT_EQ(R(kResNonBusIncomeLine433), 40'000'00);
}

TEST_F(ForeignTaxCredit, ProvincialCredit) {
  // Ontario (province 6).  Kind 7 of 10,000.00 taxed 500.00, of which the
  // federal credit took 300.00 (fixed): at most 200.00 is left for the
  // province; the limit 10,000 / 100,000 x 5,000.00 = 500.00 allows it.
  Load(Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "500.00") + Item(kForeignOV, "300.00 1")));
  R(kResFtcIncomeBase) = 100'000'00;
  EXPECT_EQ(CalcProvForeignTaxCredit(5'000'00, 0), 200'00);
  EXPECT_EQ(R(kResProvForeignTaxCredit), 200'00);

  // An income base below the foreign income: 10,000 / 5,000 x 1,000.00 =
  // 2,000.00 is held to the provincial tax, 1,000.00; a second country
  // finds no provincial tax left.
  Reset();
  Load(Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "5000.00")) +
       Entry("3", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "5000.00")));
  R(kResFtcIncomeBase) = 5'000'00;
  EXPECT_EQ(CalcProvForeignTaxCredit(1'000'00, 0), 1'000'00);
  EXPECT_EQ(Block(2)->NonBusCreditProv, 0);

  // Province 13 gets none; the user's ForTaxCrOVP is taken for any
  // province.
  SetProvince(13);
  EXPECT_EQ(CalcProvForeignTaxCredit(1'000'00, 0), 0);
  Reset();
  Load(Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "500.00")) + Item(kForTaxCrOVP, "250.00"));
  SetProvince(13);
  EXPECT_EQ(CalcProvForeignTaxCredit(1'000'00, 0), 250'00);
}

// A Manitoba (7) or British Columbia (10) resident who pays the federal
// minimum tax gets no T2036 credit; other provinces keep theirs.  The case
// of the first test above: 200.00 when not stopped.
TEST_F(ForeignTaxCredit, ProvincialCreditStopsUnderMinimumTax) {
  const struct {
    uint32_t province;
    int64_t minimumTax, credit;
  } cases[] = {{7, 2'100'00, 0}, {10, 2'100'00, 0}, {6, 2'100'00, 200'00}, {7, 0, 200'00}, {10, 0, 200'00}};
  for (const auto& c : cases) {
    Reset();
    Load(Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "500.00") + Item(kForeignOV, "300.00 1")));
    SetProvince(c.province);
    R(kResFtcIncomeBase) = 100'000'00;
    R(kResFedMinTaxAmount) = c.minimumTax;
    EXPECT_EQ(CalcProvForeignTaxCredit(5'000'00, 0), c.credit) << c.province << " " << c.minimumTax;
  }
}

TEST_F(ForeignTaxCredit, QuebecCredit) {
  // Quebec tax 10,000.00 (line 401) less credits 2,000.00 (line 406):
  // 8,000.00 available (line 10); net income (TP-1 line 275) 100,000.00 is
  // the base.
  auto quebecReturn = [] {
    R(kQueLine401TaxTaxableIncome) = 10'000'00;
    R(kQueLine399CreditsAmount) = 2'000'00;
    R(kQueLine275NetIncome) = 100'000'00;
  };
  // 1,000.00 of business tax without business income: 45% = 450.00 is
  // available, none used.
  SetProvince(1);
  Load(Entry("2", 1, Item(kTaxPaid, "1000.00")));
  quebecReturn();
  EXPECT_EQ(CalcProvForeignTaxCredit(0, 0), 0);
  EXPECT_EQ(Block(1)->BusUnusedQue, 450'00);

  // Kind 7: 50,000.00 taxed 5,000.00; business income 20,000.00 taxed
  // 10,000.00 (4,500.00 for Quebec).  Line 10 8,000.00: non-business limit
  // 50,000 / 100,000 x 8,000.00 = 4,000.00; business limit 20,000 /
  // 100,000 x 8,000.00 = 1,600.00.  A replacing override of line 10,
  // 3,000.00: limits 1,500.00 and 600.00.
  const struct {
    const char* name;
    std::string override;
    int64_t nonBusiness, business;
  } cases[] = {
      {"computed", "", 4'000'00, 1'600'00},
      {"line 10 overridden", Override("3000.00", 40010), 1'500'00, 600'00},
  };
  for (const auto& c : cases) {
    Reset();
    SetProvince(1);
    Load(Entry("2", 7, Item(kIncome, "50000.00") + Item(kTaxPaid, "5000.00")) +
         Entry("2", 1, Item(kIncome, "20000.00") + Item(kTaxPaid, "10000.00")) + c.override);
    quebecReturn();
    EXPECT_EQ(CalcProvForeignTaxCredit(0, 0), c.nonBusiness + c.business) << c.name;
    EXPECT_EQ(Block(1)->NonBusCreditQue, c.nonBusiness) << c.name;
    EXPECT_EQ(Block(1)->BusCreditQue, c.business) << c.name;
  }
}

// The TP-772 income base is TP-1 line 275 less lines 290, 292, 293, 295
// and 297; a foreign tax above the income or on a loss never gives a
// negative credit.  Quebec tax available 8,000.00 as above.
TEST_F(ForeignTaxCredit, QuebecIncomeBaseAndBadForeignTax) {
  const struct {
    const char* name;
    std::string entries;
    int64_t line297, line290, line292, line293, line295;
    int64_t nonBusiness, business, busUnused;
  } cases[] = {
      // Kind 7 of 10,000.00 taxed 5,000.00.  Base 100,000.00 - (8,000.00 +
      // 1,000.00 + 500.00 + 300.00 + 200.00) = 90,000.00: limit trunc(10,000
      // / 90,000 x 8,000.00) = trunc(888.888) = 888.88.
      {"lines 290 to 297 reduce the base", Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "5000.00")),
       8'000'00, 1'000'00, 500'00, 300'00, 200'00, 888'88, 0, 0},
      // The deductions take the whole net income: no base, no credit.
      {"no base", Entry("2", 7, Item(kIncome, "10000.00") + Item(kTaxPaid, "5000.00")), 100'000'00, 0, 0, 0, 0, 0,
       0, 0},
      // Kind 7 of 1,000.00 taxed 5,000.00: the tax credited is the income,
      // 1,000.00 (rate 1.0), held to 1,000 / 100,000 x 8,000.00 = 80.00.
      {"non-business tax above the income", Entry("2", 7, Item(kIncome, "1000.00") + Item(kTaxPaid, "5000.00")), 0,
       0, 0, 0, 0, 80'00, 0, 0},
      // Business income 1,000.00 taxed 5,000.00: 45% = 2,250.00 available,
      // limit 80.00; 2,170.00 is left unused.
      {"business tax above the income", Entry("2", 1, Item(kIncome, "1000.00") + Item(kTaxPaid, "5000.00")), 0, 0,
       0, 0, 0, 0, 80'00, 2'170'00},
      // Losses taxed abroad: no income to credit, nothing negative; the
      // business tax's 45% share, 225.00, stays unused.
      {"losses", Entry("2", 7, Item(kIncome, "-1000.00") + Item(kTaxPaid, "500.00")) +
                     Entry("2", 1, Item(kIncome, "-1000.00") + Item(kTaxPaid, "500.00")),
       0, 0, 0, 0, 0, 0, 0, 225'00},
  };
  for (const auto& c : cases) {
    Reset();
    SetProvince(1);
    Load(c.entries);
    R(kQueLine401TaxTaxableIncome) = 10'000'00;
    R(kQueLine399CreditsAmount) = 2'000'00;
    R(kQueLine275NetIncome) = 100'000'00;
    R(kQueLine297SumDeductionAmounts) = c.line297;
    R(kQueLine290) = c.line290;
    R(kQueLine292) = c.line292;
    R(kQueLine293DeductionExemptIncome) = c.line293;
    R(kQueLine295) = c.line295;
    EXPECT_EQ(CalcProvForeignTaxCredit(0, 0), c.nonBusiness + c.business) << c.name;
    EXPECT_EQ(Block(1)->NonBusCreditQue, c.nonBusiness) << c.name;
    EXPECT_EQ(Block(1)->BusCreditQue, c.business) << c.name;
    EXPECT_EQ(Block(1)->BusUnusedQue, c.busUnused) << c.name;
  }
}

TEST_F(ForeignTaxCredit, PagesOnlyInTheLastPass) {
  Load(Entry("2", 2, Item(kIncome, "10000.00") + Item(kTaxPaid, "1500.00")));
  R(kLine236NetIncome) = 100'000'00;
  R(kLine429BasicFederalTax) = 10'000'00;
  R(kResTaxLeftForForeignCredit) = 10'000'00;
  EXPECT_EQ(PagesOf([] { CalcFedForeignTaxCredit(1); }).count("S19"), 0u);
  LastPass = 1;
  R(kResTaxLeftForForeignCredit) = 10'000'00;
  const auto pages = PagesOf([] { CalcFedForeignTaxCredit(1); });
  ASSERT_EQ(pages.count("S19"), 1u);
  EXPECT_EQ(pages.at("S19").amounts.at(1), 1'500'00);   // non-business tax paid
  EXPECT_EQ(pages.at("S19").amounts.at(6), 1'000'00);   // limit
  EXPECT_EQ(pages.at("S19").amounts.at(7), 1'000'00);   // credit
  EXPECT_EQ(pages.count("N29"), 1u);
  EXPECT_EQ(CurrentRecord().T2209PageCount, 1u);

  // T626: pages S46 and S44 with the credit, S47 with the tax left.
  Reset();
  Load(Employment("2", "120000.00", "30000.00", "01-01-2005", "31-12-2005"));
  T626Return(100'000'00, 20'000'00);
  LastPass = 1;
  const auto t626 = PagesOf([] { CalcOverseasCredits(); });
  ASSERT_EQ(t626.count("S44"), 1u);
  EXPECT_EQ(t626.at("S44").amounts.at(6774), 16'000'00);
  EXPECT_EQ(t626.at("S44").amounts.at(18), 80'000'00);
  EXPECT_EQ(t626.count("S46"), 1u);
  ASSERT_EQ(t626.count("S47"), 1u);
  EXPECT_EQ(t626.at("S47").amounts.at(10), 10'000'00);
}

}  // namespace
