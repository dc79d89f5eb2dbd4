// The Nunavut tax form and credit form.  Expected amounts are computed by
// hand from the 2005 Nunavut figures: 4% up to 35,595.00 (1,424.00 on it),
// 7% up to 71,190.00; credits at 4% of the basic personal amount 10,674.00
// (the parameter set's figure) = 426.96; dividend credit 4%; cost of
// living credit 2% of income up to 12,000.00.
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "provincial/provinces/nunavut.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;

class NunavutTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 18;
  }
};

// Taxable income 40,000.00: 1,424.00 + 7% of 4,405.00 = 1,732.35; less
// credits 426.96: 1,305.39.
TEST_F(NunavutTax, BracketTaxLessCredits) {
  CurResults[kLine400] = 40'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcNunavutTax(&tax, 1.0, kPrint); });
  EXPECT_EQ(tax, 1'305'39);
  ASSERT_EQ(pages.count("P38"), 1u);
  const auto& a = pages.at("P38").amounts;
  EXPECT_EQ(a.at(13), 1'732'35);
  EXPECT_EQ(a.at(16), 426'96);
  EXPECT_EQ(a.at(428), 1'305'39);
}

// An Ontario resident with 40% of the income in Nunavut has the dividend
// credit like a resident: 1,305.39 less 4% of 10,000.00 = 905.39, 40% of
// it 362.16.
TEST_F(NunavutTax, NonResidentShareKeepsTheDividendCredit) {
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
  CurrentRecord().MultiJurisFlag = 1;
  CurResults[kLine400] = 40'000'00;
  CurResults[kLine120TaxableDividends] = 10'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcNunavutTax(&tax, 0.4, kLayout); });
  EXPECT_EQ(tax, 362'16);
  ASSERT_EQ(pages.count("SF1"), 1u);
  EXPECT_EQ(pages.at("SF1").amounts.at(6152), 400'00);
  EXPECT_EQ(pages.at("SF1").amounts.at(26), 362'16);
}

// Credit form with a cost of living credit of 200.00 (2% of 10,000.00), a
// political credit of 300.00 and 400.00 carried forward:
//   tax 1,000.00: room 800.00, political 300.00, carried 400.00: 900.00.
//   tax 600.00: room 400.00, political 300.00, carried 100.00: 600.00.
//   tax 100.00: no room; neither credit is used, both are flagged: 200.00.
TEST_F(NunavutTax, CreditsWithinTheTaxLeft) {
  struct Case {
    int64_t tax, carriedUsed, line479;
    int32_t flagged;
  };
  const Case cases[] = {{1'000'00, 400'00, 900'00, 0}, {600'00, 100'00, 600'00, 0}, {100'00, 0, 200'00, 1}};
  for (const Case& c : cases) {
    PersonRecord& p = CurrentRecord();
    p.results[kProvForm52000Line6005ReducedIncome] = 10'000'00;
    p.results[kExtPoliticalByJurisdiction + 18] = 500'00;
    p.PoliticalCredits[18] = 300'00;
    p.results[kResVentureCapCarriedForwardCodes] = 400'00;
    p.results[kResNunavutNetProvTax] = c.tax;
    CalcNunavutCredits(0);
    EXPECT_EQ(p.results[kResProvCreditForLine479], c.line479) << c.tax;
    EXPECT_EQ(p.results[kResNunavutCarriedCredit], c.carriedUsed) << c.tax;
    EXPECT_EQ(p.results[kResEntry1844], 400'00) << c.tax;
    EXPECT_EQ(p.OptimizationCounters[kOptNunavutPoliticalContributionCreditNot], c.flagged) << c.tax;
    EXPECT_EQ(p.OptimizationCounters[kOptNunavutUnusedRiskCapitalInvestment], c.flagged) << c.tax;
  }
}

}  // namespace
