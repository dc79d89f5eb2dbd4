// The provincial worksheet pages: when a page opens, the political
// contribution rows, and the cost-of-living credits of the territories
// (2005: Northwest Territories 2.6% up to 12,000.00, then 312.00 + 1.25% up
// to 48,000.00, then 762.00 + 1% up to 942.00; Nunavut 2% up to 12,000.00,
// then 240.00 + 1.5%, at most 750.00).
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "provincial/provworksheet.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;

class Worksheet : public ProvincialTest {};

TEST_F(Worksheet, PageOpensOnceForItsGroups) {
  OpenQueue();
  std::string error;
  const auto records = testsupport::DecodeRecords(Written([] {
                                                    BeginProvWorksheetPage(6, 5808);
                                                    BeginProvWorksheetPage(6, 5840);  // same page: not again
                                                    BeginProvWorksheetPage(7, 5808);
                                                    BeginProvWorksheetPage(6, 5873);  // after Manitoba: anew
                                                    BeginProvWorksheetPage(6, 1234);  // no worksheet group
                                                    BeginProvWorksheetPage(13, 5808);  // no page
                                                  }),
                                                  &error);
  std::vector<std::string> starts;
  for (const auto& r : records)
    if (r.tag == kTagPageStart) starts.push_back(r.page);
  EXPECT_EQ(starts, (std::vector<std::string>{"P56", "P53", "P56"}));
}

// Newfoundland and Labrador, contributions of 300.00: second tier (row
// 12), lower bound 100.00, 75% of 100.00 = 75.00 fixed, 50% of 200.00 =
// 100.00 marginal.
TEST_F(Worksheet, PoliticalContributionRow) {
  CurResults[kExtPoliticalByJurisdiction + 2] = 300'00;
  CurrentRecord().PoliticalCredits[2] = 175'00;
  const auto pages = PagesOf([] { CalcProvPoliticalCredit(2, 2); });
  const auto& a = pages.at("P54").amounts;
  EXPECT_EQ(a.at(12), 300'00);
  EXPECT_EQ(a.at(22), 100'00);
  EXPECT_EQ(a.at(32), 200'00);
  EXPECT_EQ(a.at(52), 100'00);
  EXPECT_EQ(a.at(62), 75'00);
  EXPECT_EQ(a.at(72), 175'00);
}

// Northwest Territories: 1,000.00 of contributions give the maximum
// 500.00; 300.00 give 100.00 + 50% of 200.00 = 200.00.
TEST_F(Worksheet, TerritorialPoliticalCredit) {
  struct Case {
    int64_t contributions, credit;
  };
  for (const Case& c : {Case{1'000'00, 500'00}, Case{300'00, 200'00}}) {
    CurResults[kExtPoliticalByJurisdiction + 12] = c.contributions;
    // The page is opened by the first call; the second writes on it.
    const auto pages = PagesOf([] { CalcProvPoliticalCredit(2, 12); });
    const auto& f = pages.count("P60") ? pages.at("P60") : pages.at("");
    EXPECT_EQ(f.amounts.at(70), c.credit) << c.contributions;
  }
}

TEST_F(Worksheet, CostOfLivingCredits) {
  struct Case {
    const char* name;
    int32_t territory;
    int64_t income, credit;
  };
  const Case cases[] = {
      {"NT 10,000", 12, 10'000'00, 260'00},
      // 762.00 + 1% of 12,000.00.
      {"NT 60,000", 12, 60'000'00, 882'00},
      {"NT 200,000 at the maximum", 12, 200'000'00, 942'00},
      // 240.00 + 1.5% of 38,000.00 = 810.00, at most 750.00.
      {"NU 50,000", 18, 50'000'00, 750'00},
      // An income made negative by an override counts as 0.
      {"NT negative income", 12, -5'000'00, 0},
      {"NU negative income", 18, -5'000'00, 0},
  };
  for (const Case& c : cases) {
    CurrentRecord().IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(c.territory);
    CurResults[kProvForm52000Line6005ReducedIncome] = c.income;
    const int64_t credit = c.territory == 12 ? CalcNwtCostOfLivingCredit(0, 0) : CalcNunavutCostOfLivingCredit(0, 0);
    EXPECT_EQ(credit, c.credit) << c.name;
  }
  // Only for a resident of the territory.
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
  CurResults[kProvForm52000Line6005ReducedIncome] = 10'000'00;
  EXPECT_EQ(CalcNwtCostOfLivingCredit(0, 0), 0);
}

// The Ontario worksheet printed for a resident ends with the health
// premium group.
TEST_F(Worksheet, OntarioWorksheetCarriesTheHealthPremium) {
  CurResults[kLine400] = 37'000'00;
  const auto pages = PagesOf([] { OutProvWorksheet(6, 0x001); });
  ASSERT_EQ(pages.count("P56"), 1u);
  EXPECT_EQ(pages.at("P56").amounts.at(38), 360'00);
}

}  // namespace
