// The Northwest Territories tax form and cost of living credit form.
// Expected amounts are computed by hand from the 2005 figures: 45% of the
// federal minimum tax amount; labour-sponsored shares (at most 100,000.00)
// at 15% on the first 5,000.00 and 30% on the rest, venture investments at
// 30%, the year's credits at most 30,000.00 less the first-tier credit;
// cost of living credit 2.6% of income up to 12,000.00, supplement base
// 350.00 plus 350.00 for a couple.  In 2004 every investment figure is 0.
//
// The tax is set through the additional tax for minimum tax purposes with
// no taxable income (the credits then take nothing): 45% of 100,000.00 =
// 45,000.00, of 2,222.22 = 1,000.00.
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "provincial/provinces/nwt.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class NwtTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 12;
  }
  void TearDown() override {
    InitYearParameters(2005);
    CoupleFlag = 0;
    ProvincialTest::TearDown();
  }
};

// Tax 45,000.00 before the investment credits:
//   shares 8,000.00: 750.00 + 900.00 = 1,650.00; 43,350.00.
//   shares 150,000.00 (100,000.00 counted): 750.00 + 28,500.00 =
//     29,250.00, within the room 30,000.00 - 750.00; 15,750.00.
//   venture investments 10,000.00: 3,000.00; 42,000.00.
//   2004, shares 8,000.00: no credit; 45,000.00.
TEST_F(NwtTax, InvestmentCreditsOfTheYear) {
  struct Case {
    int32_t year;
    int64_t shares, venture, capped, tax;
  };
  const Case cases[] = {{2005, 8'000'00, 0, 1'650'00, 43'350'00},
                        {2005, 150'000'00, 0, 29'250'00, 15'750'00},
                        {2005, 0, 10'000'00, 3'000'00, 42'000'00},
                        {2004, 8'000'00, 0, 0, 45'000'00}};
  for (const Case& c : cases) {
    InitYearParameters(c.year);
    CurResults[kForm15000Line129] = 100'000'00;
    CurResults[kResLabourSponsoredTotal] = c.shares;
    CurResults[kResEmployeeVentureCapTotal] = c.venture;
    int64_t tax = 0;
    CalcNwtTax(&tax, 1.0, 0);
    EXPECT_EQ(tax, c.tax) << c.year << " " << c.shares;
    EXPECT_EQ(CurResults[kResNwtCappedInvestCreditsYear], c.capped) << c.year << " " << c.shares;
  }
  InitYearParameters(2005);
  CurResults[kResLabourSponsoredTotal] = 8'000'00;
  CurResults[kResEmployeeVentureCapTotal] = 0;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcNwtTax(&tax, 1.0, kPrint); });
  ASSERT_EQ(pages.count("P39"), 1u);
  const auto& a = pages.at("P39").amounts;
  EXPECT_EQ(a.at(53), 750'00);
  EXPECT_EQ(a.at(54), 900'00);
  EXPECT_EQ(a.at(64), 43'350'00);
}

// Tax 1,000.00 less a political credit of 75.00: 925.00 left.  Credits
// available 1,650.00 + 2,000.00 carried = 3,650.00, 925.00 used; the 2,725.00
// left goes back to 2002 (500.00 entered), 2003 (800.00), then 2004
// (1,425.00 of the 3,000.00 entered).
TEST_F(NwtTax, PoliticalCreditThenInvestmentCreditsAndCarryBacks) {
  Give(0,
       Section(76, StreamItem(14284, "12") + StreamItem(14270, "500.00 2002") + StreamItem(14270, "800.00 2003") +
                       StreamItem(14270, "3000.00 2004")),
       {{76, 1}});
  CurResults[kForm15000Line129] = 2'222'22;
  CurResults[kResLabourSponsoredTotal] = 8'000'00;
  CurResults[kResVentureCapCarriedForwardCodes] = 2'000'00;
  CurResults[kExtPoliticalByJurisdiction + 12] = 100'00;
  CurrentRecord().PoliticalCredits[12] = 75'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcNwtTax(&tax, 1.0, kEfile); });
  EXPECT_EQ(CurResults[kResNwtTaxAfterPoliticalCredit], 925'00);
  EXPECT_EQ(tax, 0);
  const auto& a = pages.at("").amounts;
  EXPECT_EQ(a.at(6246), 500'00);
  EXPECT_EQ(a.at(6245), 800'00);
  EXPECT_EQ(a.at(6244), 1'425'00);
  EXPECT_EQ(CurResults[kResNwtInvestCreditsCarryBacks], 3'650'00);
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptNorthwestTerritoriesPoliticalContributionCredit], 0);

  // Without tax the credit is not flagged: it is there, only unused.
  CurResults[kForm15000Line129] = 0;
  CalcNwtTax(&tax, 1.0, 0);
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptNorthwestTerritoriesPoliticalContributionCredit], 0);
  // Contributions that give no credit are.
  CurrentRecord().PoliticalCredits[12] = 0;
  CalcNwtTax(&tax, 1.0, 0);
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptNorthwestTerritoriesPoliticalContributionCredit], 1);
}

class NwtCredits : public NwtTax {
 protected:
  // Income of the cost of living credit of slot.
  void Income(int32_t slot, int64_t amount) { PersonSlots[slot].results[kProvForm52000Line6005ReducedIncome] = amount; }
};

// A single resident with income 10,000.00: basic credit 260.00.
//   no supplement chosen: 260.00.
//   supplement chosen: base 350.00 less 260.00 = 90.00: 350.00.
//   supplement chosen with a spouse entered whose credit is 100.00: base
//     700.00 less 360.00 = 340.00: 600.00.
//   supplement chosen at 17: not eligible: 260.00.
TEST_F(NwtCredits, SingleResident) {
  struct Case {
    const char* name;
    int64_t choice;
    uint8_t spouseEntered;
    int32_t age;
    int64_t line479;
  };
  const Case cases[] = {{"no supplement", 0, 0, 40, 260'00},
                        {"supplement", 1, 0, 40, 350'00},
                        {"spouse entered", 1, 1, 40, 600'00},
                        {"under 18", 1, 0, 17, 260'00}};
  for (const Case& c : cases) {
    Income(0, 10'000'00);
    PersonRecord& p = CurrentRecord();
    p.results[kResNwtCostLivingSupplementClaimant] = c.choice;
    p.SpouseEnteredMark = c.spouseEntered;
    p.results[kResCostLivingCredit] = 100'00;
    p.age = c.age;
    CalcNwtCredits(0);
    EXPECT_EQ(CurResults[kResProvCreditForLine479], c.line479) << c.name;
  }
}

// A couple where only the spouse may have the supplement (the applicant is
// 17) and the applicant leaves it to the other: the spouse (basic 260.00)
// has base 700.00 less 260.00 + the applicant's 130.00 = 310.00: 570.00;
// the applicant keeps the basic 130.00 and is told who claims.
TEST_F(NwtCredits, CoupleWhereOnlyTheSpouseIsEligible) {
  CoupleFlag = 1;
  for (int s = 0; s < 2; ++s) PersonSlots[s].coupleCategory = 2;
  PersonSlots[0].age = 17;
  PersonSlots[0].results[kResNwtCostLivingSupplementClaimant] = -1;
  Income(0, 5'000'00);
  Income(1, 10'000'00);
  SelectPerson(1);
  CalcNwtCredits(0);
  EXPECT_EQ(PersonSlots[1].results[kResProvCreditForLine479], 570'00);
  EXPECT_EQ(PersonSlots[0].OptimizationCounters[kOptNorthwestTerritoriesCostLivingSupplement], 1);
  SelectPerson(0);
  CalcNwtCredits(0);
  EXPECT_EQ(PersonSlots[0].results[kResProvCreditForLine479], 130'00);
}

}  // namespace
