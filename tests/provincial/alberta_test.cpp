// The Alberta tax form, the royalty tax rebate and the stock savings plan
// credit.  Expected amounts are computed by hand from the 2005 Alberta
// figures: 10% of taxable income; credits at 10% of the basic personal
// amount 14,523.00 (the parameter set's figure) = 1,452.30; 35% of the
// federal minimum tax amounts; royalty rebate 10%.
#include <gtest/gtest.h>

#include "clientdata/personkey.h"
#include "common/yearparams.h"
#include "provincial/provinces/alberta.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;

class AlbertaTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 9;
  }
};

// Taxable income 50,000.00: tax 5,000.00, credits 1,452.30, 3,547.70.
TEST_F(AlbertaTax, FlatRateLessCreditsOnThePrintedForm) {
  CurResults[kLine400] = 50'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcAlbertaTax(&tax, 1.0, kPrint); });
  EXPECT_EQ(tax, 3'547'70);
  ASSERT_EQ(pages.count("P10"), 1u);
  ASSERT_EQ(pages.count("P37"), 1u);
  const auto& p10 = pages.at("P10").amounts;
  EXPECT_EQ(p10.at(1), 50'000'00);
  EXPECT_EQ(p10.at(3), 5'000'00);
  EXPECT_EQ(p10.at(133), 1'452'30);
  EXPECT_EQ(p10.at(134), 3'547'70);
  EXPECT_EQ(pages.at("P37").amounts.at(46), 3'547'70);
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvTaxRaised), 1);
}

// Additional tax for minimum tax purposes: 35% of (form 15000 line 108 -
// line 111), nothing after a status change in the year or when line 111
// is the larger.
TEST_F(AlbertaTax, AdditionalTaxForMinimumTax) {
  struct Case {
    const char* name;
    uint32_t status;
    int64_t line108, line111, added;
  };
  const Case cases[] = {
      {"35% of 6,000.00", 0, 10'000'00, 4'000'00, 2'100'00},
      {"status change in the year", 2, 10'000'00, 4'000'00, 0},
      {"line 111 larger", 0, 4'000'00, 10'000'00, 0},
  };
  for (const Case& c : cases) {
    CurrentRecord().status = c.status;
    CurResults[kForm15000Line108MinTax] = c.line108;
    CurResults[kForm15000Line111MinTax] = c.line111;
    int64_t tax = 0;
    CalcAlbertaTax(&tax, 1.0, 0);
    EXPECT_EQ(CurResults[kResAlbertaAdditionalTaxMinTax], c.added) << c.name;
    EXPECT_EQ(tax, c.added) << c.name;  // no taxable income: the added tax alone
  }
}

// An Ontario resident with an Alberta share of 0.4 and dividends and
// overseas employment credit that would give an Alberta resident D and O:
// V = 3,547.70 (no D, O or K), R = 40% = 1,419.08, no Q; the split income
// part is 60% of nothing.  A replacing override of form 17000 line 508
// sets the result.
TEST_F(AlbertaTax, NonResidentShareOfAMultiJurisdictionPerson) {
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
  CurrentRecord().MultiJurisFlag = 1;
  CurResults[kLine400] = 50'000'00;
  CurResults[kLine120TaxableDividends] = 10'000'00;
  CurResults[kLine426OverseasEmploymentTax] = 1'000'00;
  CurResults[kLine313AdoptionExpenses] = 5'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcAlbertaTax(&tax, 0.4, kLayout); });
  EXPECT_EQ(tax, 1'419'08);
  ASSERT_EQ(pages.count("SE6"), 1u);
  const auto& a = pages.at("SE6").amounts;
  EXPECT_EQ(a.at(14), 1'419'08);
  EXPECT_EQ(a.count(15), 0u);  // K
  EXPECT_EQ(a.count(16), 0u);  // D
  EXPECT_EQ(a.count(17), 0u);  // O
  EXPECT_EQ(pages.at("SE6").texts.count(13), 1u);

  Give(0, Override("1234.00", 17508));
  CalcAlbertaTax(&tax, 0.4, 0);
  EXPECT_EQ(tax, 1'234'00);
}

// A multi-jurisdiction Alberta resident (share 1.0) with tax 3,547.70
// takes the political contribution credit itself off the tax, at most
// 1,000.00; nothing is added to it.
TEST_F(AlbertaTax, PoliticalCreditOfTheMultiJurisdictionLayoutIsTheCredit) {
  CurrentRecord().MultiJurisFlag = 1;
  CurResults[kLine400] = 50'000'00;
  struct Case {
    int64_t credit, tax, shown;
  };
  const Case cases[] = {{500'00, 3'047'70, 500'00}, {1'500'00, 2'547'70, 1'000'00}, {0, 3'547'70, 0}};
  for (const Case& c : cases) {
    CurrentRecord().PoliticalCredits[9] = c.credit;
    int64_t tax = 0;
    const auto pages = PagesOf([&] { CalcAlbertaTax(&tax, 1.0, kLayout); });
    EXPECT_EQ(tax, c.tax) << c.credit;
    const auto& a = pages.at("SE6").amounts;
    EXPECT_EQ(a.count(33) ? a.at(33) : 0, c.shown) << c.credit;
    EXPECT_EQ(a.count(132) ? a.at(132) : 0, c.credit != 0 ? 1'000'00 : 0) << c.credit;
  }
}

// The contributions and the second contribution entry are loaded once: an
// additive override of lines 6003 and 6004 leaves them as they were, call
// after call, and field 6003 shows the contributions before the override.
TEST_F(AlbertaTax, ContributionOverridesApplyToACopy) {
  Give(0, Override("50.00", -54003) + Override("25.00", -54004));
  CurResults[kExtPoliticalByJurisdiction + 9] = 100'00;
  CurResults[kResAlbertaPoliticalContribution] = 200'00;
  for (int call = 0; call < 3; ++call) {
    int64_t tax = 0;
    const auto pages = PagesOf([&] { CalcAlbertaTax(&tax, 1.0, kEfile); });
    EXPECT_EQ(CurResults[kExtPoliticalByJurisdiction + 9], 100'00) << call;
    EXPECT_EQ(CurResults[kResAlbertaPoliticalContribution], 200'00) << call;
    const auto& a = pages.at("").amounts;
    EXPECT_EQ(a.at(6003), 100'00) << call;
    EXPECT_EQ(a.at(6004), 225'00) << call;
  }
}

class AlbertaRebates : public AlbertaTax {};

// Without royalty slips the percentage stays 100 and only the carried
// rebate counts: 5,000.00 x 10% = 500.00, at most the tax; the rebate used
// is 10 times the credit, the rest is carried forward.
TEST_F(AlbertaRebates, RoyaltyRebateFromTheCarryForwardAlone) {
  Give(0, Section(76, StreamItem(14284, "9") + StreamItem(14272, "5000.00 2004")), {{76, 1}});
  struct Case {
    int64_t tax, used, carried;
  };
  const Case cases[] = {{300'00, 300'00, 2'000'00}, {800'00, 500'00, 0}, {0, 0, 5'000'00}};
  for (const Case& c : cases) {
    EXPECT_EQ(AlbertaRoyaltyCredit(c.tax, 0), c.used) << c.tax;
    EXPECT_EQ(CurResults[kResAlbertaRoyaltyRebate], c.used) << c.tax;
    EXPECT_EQ(CurResults[kResAlbertaRoyaltyRebateCarriedForward], c.carried) << c.tax;
  }
  const auto pages = PagesOf([] { AlbertaRoyaltyCredit(300'00, kPrint); });
  ASSERT_EQ(pages.count("S31"), 1u);
  EXPECT_EQ(pages.at("S31").amounts.at(1), 5'000'00);
  EXPECT_EQ(pages.at("S31").numbers.at(12), 100);
  EXPECT_EQ(CurrentRecord().AlbertaRoyaltyPageCount, 1u);
}

// Royalties of one slip (Net-Income.t with code 20) against ample tax: the
// Alberta percentage is the Alberta share of the royalties, at most 100.
// Exchange.t and Jurisdict.t values below 0 count as 0 (no exchange rate:
// 1.0; no Alberta share).
TEST_F(AlbertaRebates, RoyaltySlipsAndTheirAlbertaPart) {
  struct Case {
    const char* name;
    std::string items;
    int64_t rebate;
  };
  const Case cases[] = {
      // 10,000.00 at 40% Alberta: 4,000.00 x 10%.
      {"40% Alberta", StreamItem(12461, "15") + StreamItem(12488, "10000.00 20") + StreamItem(12489, "40 9"), 400'00},
      {"no jurisdiction: all Alberta", StreamItem(12461, "15") + StreamItem(12488, "10000.00 20"), 1'000'00},
      // 10,000.00 x 1.25 = 12,500.00.
      {"exchange rate 1.25", StreamItem(12461, "4") + StreamItem(13227, "1.25") + StreamItem(12488, "10000.00 20"),
       1'250'00},
      {"negative exchange rate", StreamItem(12461, "4") + StreamItem(13227, "-1.25") + StreamItem(12488, "10000.00 20"),
       1'000'00},
      {"negative Alberta share", StreamItem(12461, "15") + StreamItem(12488, "10000.00 20") + StreamItem(12489, "-40 9"),
       0},
      {"other income code", StreamItem(12461, "15") + StreamItem(12488, "10000.00 21"), 0},
      {"slip of another kind", StreamItem(12461, "5") + StreamItem(12488, "10000.00 20"), 0},
  };
  for (const Case& c : cases) {
    Give(0, Section(92, c.items), {{92, 1}});
    EXPECT_EQ(AlbertaRoyaltyCredit(100'000'00, 0), c.rebate) << c.name;
  }

  // The percentage is a count: the user's 60 gives 600.00, a negative one
  // counts as 0.
  const std::string slip = Section(92, StreamItem(12461, "15") + StreamItem(12488, "10000.00 20"));
  Give(0, slip + Override("60", 19312), {{92, 1}});
  EXPECT_EQ(AlbertaRoyaltyCredit(100'000'00, 0), 600'00);
  Give(0, slip + Override("-60", 19312), {{92, 1}});
  EXPECT_EQ(AlbertaRoyaltyCredit(100'000'00, 0), 0);
}

// Savings plan credit carried forward of 5,000.00: used up to the tax,
// the rest carried forward.
TEST_F(AlbertaRebates, SavingsCreditUsedUpToTheTax) {
  CurResults[kResAlbertaCarryForward] = 5'000'00;
  struct Case {
    int64_t tax, used, left;
  };
  const Case cases[] = {{3'000'00, 3'000'00, 2'000'00}, {6'000'00, 5'000'00, 0}, {0, 0, 5'000'00}};
  for (const Case& c : cases) {
    AlbertaSavingsCredit(c.tax, 0);
    EXPECT_EQ(CurResults[kResAlbertaSavingsCredit], c.used) << c.tax;
    EXPECT_EQ(CurResults[kResAlbertaSavingsCreditLeft], c.left) << c.tax;
  }
  const auto pages = PagesOf([] { AlbertaSavingsCredit(3'000'00, kPrint); });
  ASSERT_EQ(pages.count("S29"), 1u);
  EXPECT_EQ(pages.at("S29").amounts.at(5), 3'000'00);
  EXPECT_EQ(pages.at("S29").amounts.at(6), 2'000'00);
}

}  // namespace
