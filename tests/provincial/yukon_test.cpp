// The Yukon tax form and the Yukon credit form.  Expected amounts are
// computed by hand from the 2005 Yukon figures: surtax 5% of the Yukon tax
// above 6,000.00; 44% of the federal minimum tax amount; low-income family
// reduction 300.00 less 3% of net income above 15,000.00, at most 80% of
// the tax, below a net income of 25,000.00; small business credit used at
// most 25,000.00; labour-sponsored credit 25%, at most 1,250.00; First
// Nations credit 95% of the tax left.
//
// The tax before surtax is set through the additional tax for minimum tax
// purposes with no taxable income (the credits then take nothing):
// 44% of 15,909.09 = 7,000.00, of 454.55 = 200.00, of 227.27 = 100.00.
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "provincial/provinces/yukon.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class YukonTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 11;
  }
  // The Yukon tax of slot with the given tax before surtax (as a minimum
  // tax amount) and net income.
  int64_t TaxOf(int32_t slot, int64_t minTaxBase, int64_t netIncome) {
    SelectPerson(slot);
    CurResults[kForm15000Line129] = minTaxBase;
    CurResults[kLine236NetIncome] = netIncome;
    int64_t tax = 0;
    CalcYukonTax(&tax, 1.0, 0);
    return tax;
  }
};

// Tax 7,000.00 before surtax: surtax 5% of 1,000.00 = 50.00; 7,050.00 with
// no reduction (net income 30,000.00).
TEST_F(YukonTax, SurtaxAboveSixThousand) {
  CurResults[kForm15000Line129] = 15'909'09;
  CurResults[kLine236NetIncome] = 30'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcYukonTax(&tax, 1.0, kPrint); });
  EXPECT_EQ(tax, 7'050'00);
  ASSERT_EQ(pages.count("P40"), 1u);
  const auto& a = pages.at("P40").amounts;
  EXPECT_EQ(a.at(226), 1'000'00);
  EXPECT_EQ(a.at(228), 50'00);
  EXPECT_EQ(a.at(26), 7'050'00);
  EXPECT_EQ(a.at(428), 7'050'00);
}

// Low-income family reduction of a single resident:
//   net 20,000.00, tax 200.00: 300.00 - 150.00 = 150.00 (cap 160.00): 50.00.
//   net 20,000.00, tax 100.00: 150.00 capped at 80.00: 20.00.
//   net 12,000.00, tax 200.00: 300.00 capped at 160.00: 40.00.
//   net 25,000.00: not below the limit: 200.00.
TEST_F(YukonTax, LowIncomeReductionOfASingleResident) {
  struct Case {
    int64_t minTaxBase, netIncome, tax;
  };
  const Case cases[] = {{454'55, 20'000'00, 50'00},
                        {227'27, 20'000'00, 20'00},
                        {454'55, 12'000'00, 40'00},
                        {454'55, 25'000'00, 200'00}};
  for (const Case& c : cases) EXPECT_EQ(TaxOf(0, c.minTaxBase, c.netIncome), c.tax) << c.netIncome;

  // A non-resident with a Yukon share has no reduction.
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
  EXPECT_EQ(TaxOf(0, 454'55, 20'000'00), 200'00);
}

// A couple, each with tax 200.00: only the one with the higher net income
// has the reduction (150.00 at 20,000.00: tax 50.00); on equal net incomes
// the person in slot 0.
TEST_F(YukonTax, OneReductionForACouple) {
  CoupleFlag = 1;
  for (int p = 0; p < 2; ++p) PersonSlots[p].coupleCategory = 2;
  struct Case {
    int64_t net0, net1, tax0, tax1;
  };
  const Case cases[] = {{20'000'00, 20'000'00, 50'00, 200'00}, {19'000'00, 20'000'00, 200'00, 50'00}};
  for (const Case& c : cases) {
    PersonSlots[0].results[kLine236NetIncome] = c.net0;
    PersonSlots[1].results[kLine236NetIncome] = c.net1;
    EXPECT_EQ(TaxOf(0, 454'55, c.net0), c.tax0) << c.net0;
    EXPECT_EQ(TaxOf(1, 454'55, c.net1), c.tax1) << c.net1;
  }
  CoupleFlag = 0;
}

class YukonCredits : public YukonTax {};

// Small business credit of 30,000.00 against a tax of 40,000.00: 25,000.00
// used; the 5,000.00 left goes back to 2002 (1,000.00 entered), then 2003
// (1,000.00), then 2004 (1,000.00); 2,000.00 stays unused.  An additive
// override of 100.00 on line 6387 reaches the credit of each call once.
TEST_F(YukonCredits, SmallBusinessCreditCapAndCarryBacks) {
  const std::string entry = Section(76, StreamItem(14284, "11") + StreamItem(14270, "1000.00 2002") +
                                            StreamItem(14270, "1000.00 2003") + StreamItem(14270, "1000.00 2004"));
  Give(0, entry + Override("100.00", -51387), {{76, 1}});
  CurResults[kResYukonNetProvTax] = 40'000'00;
  CurResults[kProvForm51000Line6387YukonSmallBusiness] = 29'900'00;
  for (int call = 0; call < 2; ++call) {
    const auto pages = PagesOf([] { CalcYukonCredits(kEfile); });
    const auto& a = pages.at("").amounts;
    EXPECT_EQ(a.at(6382), 1'000'00) << call;
    EXPECT_EQ(a.at(6381), 1'000'00) << call;
    EXPECT_EQ(a.at(6380), 1'000'00) << call;
    EXPECT_EQ(CurResults[kResYukonCreditsTotal], 25'000'00) << call;
    EXPECT_EQ(CurResults[kResProvCreditForLine479], 25'000'00) << call;
    EXPECT_EQ(CurResults[kResYukonSmallBusinessCreditTotal], 30'000'00) << call;
    EXPECT_EQ(CurResults[kResYukonSmallBusinessCreditPlus], 28'000'00) << call;
    EXPECT_EQ(CurResults[kProvForm51000Line6387YukonSmallBusiness], 29'900'00) << call;
  }
}

// Without Yukon tax, contributions, a small business credit and a
// labour-sponsored credit are each flagged as not claimed; with tax they
// are used: political credit 75.00, small business 500.00, labour-sponsored
// 25% of 2,000.00 = 500.00; T1 line 479 = 1,075.00.  Shares of 10,000.00
// give 2,500.00, cut to 1,250.00.
TEST_F(YukonCredits, UnusedCreditsAreFlaggedAndTheLabourCreditCapped) {
  CurResults[kExtPoliticalByJurisdiction + 11] = 100'00;
  CurrentRecord().PoliticalCredits[11] = 75'00;
  CurResults[kProvForm51000Line6387YukonSmallBusiness] = 500'00;
  CurResults[kResLabourSponsoredTotal] = 2'000'00;
  const int32_t* opt = CurrentRecord().OptimizationCounters;

  CurResults[kResYukonNetProvTax] = 0;
  CalcYukonCredits(0);
  EXPECT_EQ(opt[kOptYukonPoliticalContributionCreditNot], 1);
  EXPECT_EQ(opt[kOptYukonSmallBusinessInvestmentCredit], 1);
  EXPECT_EQ(opt[kOptYukonLabourSponsoredVentureCapital], 1);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 0);

  CurResults[kResYukonNetProvTax] = 5'000'00;
  CalcYukonCredits(0);
  EXPECT_EQ(opt[kOptYukonPoliticalContributionCreditNot], 0);
  EXPECT_EQ(opt[kOptYukonSmallBusinessInvestmentCredit], 0);
  EXPECT_EQ(opt[kOptYukonLabourSponsoredVentureCapital], 0);
  EXPECT_EQ(CurResults[kResYukonLabourSponsoredCreditLv], 500'00);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 1'075'00);

  CurResults[kResLabourSponsoredTotal] = 10'000'00;
  CalcYukonCredits(0);
  EXPECT_EQ(CurResults[kResYukonLabourSponsoredCreditLv], 1'250'00);
  EXPECT_EQ(CurrentRecord().NoteCounters[kNoteLimitedClaimLabourSponsoredVenture], 1);
}

// First Nations credit on a tax left of 1,000.00: 950.00, and T1 line 432
// = 950.00 + T1 line 441 (300.00).  A return before the bankruptcy has no
// credit: line 432 is line 441 alone.  A code of 1 is no First Nation.
TEST_F(YukonCredits, FirstNationsCredit) {
  struct Case {
    uint32_t firstNation, bankruptcy;
    int64_t credit, line432, line479;
  };
  const Case cases[] = {{2, 0, 950'00, 1'250'00, 950'00}, {2, 1, 0, 300'00, 0}, {1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    CurrentRecord().IdNumbers[32] = c.firstNation;
    CurrentRecord().IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    CurResults[kResYukonNetProvTax] = 1'000'00;
    CurResults[kLine441YukonFirstNations] = 300'00;
    CurResults[kResYukonFirstNationsCredit] = 0;
    CurResults[kLine432] = 0;
    CalcYukonCredits(0);
    EXPECT_EQ(CurResults[kResYukonFirstNationsCredit], c.credit) << c.firstNation << "/" << c.bankruptcy;
    EXPECT_EQ(CurResults[kLine432], c.line432) << c.firstNation << "/" << c.bankruptcy;
    EXPECT_EQ(CurResults[kResProvCreditForLine479], c.line479) << c.firstNation << "/" << c.bankruptcy;
  }
}

}  // namespace
