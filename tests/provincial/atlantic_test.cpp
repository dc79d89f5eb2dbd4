// The low-income tax reductions of Prince Edward Island, New Brunswick and
// Newfoundland and Labrador, who of a couple claims them, and the
// Newfoundland and Labrador credits after them.  Expected amounts are
// computed by hand from the 2005 figures: brackets of Prince Edward Island
// 9.8% up to 30,754.00 (3,014.00 there) and 13.8% up to 61,509.00, basic
// personal amount 7,412.00, surtax 10% above 5,200.00; New Brunswick 9.68%
// up to 32,730.00, basic personal amount 7,888.00, reduction 468.00 each for
// the person and the spouse (936.00 at most) less 5% of family income above
// 12,713.00; Newfoundland and Labrador 10.57% up to 29,590.00, 16.16% up to
// 59,180.00 (7,909.00 there), 18.02% above, basic personal amount
// 7,410.00, surtax 9% above 7,032.00, reduction 416.00 less 16% of family
// income above 12,000.00; Nova Scotia 8.79% up to 29,590.00, 14.95% up to
// 59,180.00 (7,025.00 there), 16.67% up to 93,000.00, basic personal amount
// 7,231.00, surtax 10% above 10,000.00, reduction 300.00 less 5% of family
// income above 15,000.00.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/personkey.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "provincial/provinces/claimant.h"
#include "provincial/provinces/newbrunswick.h"
#include "provincial/provinces/newfoundland.h"
#include "provincial/provinces/novascotia.h"
#include "provincial/provinces/princeedward.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provclaim::ChooseClaimant;
using provclaim::ClaimantQuestion;
using provclaim::kNobody;
using provtest::Override;
using provtest::ProvincialTest;

constexpr uint32_t kPrint = 0x001;

class Atlantic : public ProvincialTest {
 protected:
  // A resident of province in slot with taxable income and net income
  // for provincial purposes both income.
  void Resident(int32_t slot, int32_t province, int64_t income) {
    PersonRecord& p = PersonSlots[slot];
    p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
    p.IncomeShares[province] = 1.0;
    p.results[kLine400] = income;
    p.results[kResOwnSpouseTestIncome] = income;
    // The spouse's income for the provincial spouse amount, high enough
    // that no spouse amount is claimed.
    p.results[kResIncomeSpouseAmount] = 1'000'000'00;
  }
  void Couple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  void TearDown() override {
    CoupleFlag = 0;
    ProvincialTest::TearDown();
  }
};

// ---- Who claims ----

TEST_F(Atlantic, ClaimantChoices) {
  struct Case {
    const char* name;
    bool couple;
    bool e0, e1;
    int64_t c0, c1;
    int64_t a0, a1;  // tie amounts
    int32_t current;
    int32_t claimant;
  };
  const Case cases[] = {
      {"couple, no choice, equal amounts: person 0", true, true, true, 0, 0, 100, 100, 1, 0},
      {"couple, no choice: the larger amount", true, true, true, 0, 0, 100, 200, 0, 1},
      {"person 0 chooses to claim", true, true, true, 1, 0, 100, 200, 1, 0},
      {"person 1 leaves it", true, true, true, 0, -1, 100, 200, 0, 0},
      {"person 0 leaves it", true, true, true, -1, 0, 200, 100, 0, 1},
      {"both leave it: person 0's choice is dropped", true, true, true, -1, -1, 100, 200, 1, 0},
      {"a choice of an ineligible person binds nobody", true, true, false, 0, 1, 100, 200, 0, 0},
      {"only the eligible one claims", true, false, true, 1, 0, 100, 100, 0, 1},
      {"both claim: the amounts decide", true, true, true, 1, 1, 100, 200, 0, 1},
      {"nobody eligible", true, false, false, 0, 0, 100, 100, 0, kNobody},
      {"single, eligible", false, true, false, 0, 0, 0, 0, 0, 0},
      {"single, not eligible", false, false, false, 0, 0, 0, 0, 0, kNobody},
  };
  for (const Case& c : cases) {
    PersonSlots[0].results[kResProvLowIncomeClaimChoice] = c.c0;
    PersonSlots[1].results[kResProvLowIncomeClaimChoice] = c.c1;
    const int64_t amounts[2] = {c.a0, c.a1};
    ClaimantQuestion q;
    q.current = c.current;
    q.couple = c.couple;
    q.eligible[0] = c.e0;
    q.eligible[1] = c.e1;
    q.choiceEntry = kResProvLowIncomeClaimChoice;
    q.tieAmounts = amounts;
    EXPECT_EQ(ChooseClaimant(q), c.claimant) << c.name;
  }
  // Both leaving it stores person 0's choice as 0.
  PersonSlots[0].results[kResProvLowIncomeClaimChoice] = -1;
  PersonSlots[1].results[kResProvLowIncomeClaimChoice] = -1;
  ClaimantQuestion q;
  q.couple = true;
  q.eligible[0] = q.eligible[1] = true;
  q.choiceEntry = kResProvLowIncomeClaimChoice;
  ChooseClaimant(q);
  EXPECT_EQ(PersonSlots[0].results[kResProvLowIncomeClaimChoice], 0);
  EXPECT_EQ(PersonSlots[1].results[kResProvLowIncomeClaimChoice], -1);
}

// ---- Prince Edward Island ----

// Taxable income 16,000.00: 1,568.00 less the basic personal amount
// 7,412.00 x 9.8% = 726.38 (726.376 rounded) gives 841.62.  Reduction
// 250.00 less 5% of (16,000.00 - 15,000.00) = 200.00: tax 641.62.  One
// child of 10 adds 200.00 to the reduction: 441.62.
TEST_F(Atlantic, PeiLowIncomeReduction) {
  Resident(0, 3, 16'000'00);
  int64_t tax = 0;
  CalcPeiTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 641'62);

  std::vector<MemberBlock> blocks(1);
  blocks[0].ChildFlag = 1;
  blocks[0].AgeYears = 10;
  MemberBlocks = blocks.data();
  MemberCount = 1;
  HasFamilyMembers = 1;
  EligibleDependantIndex = -1;
  CalcPeiTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 441'62);
  // The eligible dependant is not counted again as a child.
  EligibleDependantIndex = 0;
  CalcPeiTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 641'62);
  EligibleDependantIndex = -1;
}

// Taxable income 51,858.20: 3,014.00 + 13.8% x 21,104.20 = 5,926.38, less
// 726.38 = 5,200.00 exactly: no surtax.  At 60,000.00: 3,014.00 + 13.8% x
// 29,246.00 = 7,049.95, less 726.38 = 6,323.57; surtax 10% x 1,123.57 =
// 112.36; tax 6,435.93 (no reduction at that income).
TEST_F(Atlantic, PeiSurtaxAboveItsThreshold) {
  Resident(0, 3, 51'858'20);
  int64_t tax = 0;
  CalcPeiTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 5'200'00);
  Resident(0, 3, 60'000'00);
  CalcPeiTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 6'435'93);
  const auto pages = PagesOf([&] { CalcPeiTax(&tax, 1.0, kPrint); });
  ASSERT_EQ(pages.count("P34"), 1u);
  EXPECT_EQ(pages.at("P34").amounts.at(48), 112'36);
  EXPECT_EQ(pages.at("P34").amounts.at(32), 6'435'93);
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvTaxRaised), 1);
}

TEST_F(Atlantic, PeiFormNotRunForAnotherProvince) {
  CurResults[kLine400] = 50'000'00;
  int64_t tax = 123;
  const auto pages = PagesOf([&] { CalcPeiTax(&tax, 0.0, kPrint); });
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(tax, 123);
}

// ---- New Brunswick ----

// A couple of New Brunswick residents, taxable incomes 11,000.00 and
// 10,500.00.  Person 0: 1,064.80 less 7,888.00 x 9.68% = 763.56 gives
// 301.24; person 1: 1,016.40 - 763.56 = 252.84.  Person 0 has the larger
// tax and claims: 468.00 + 468.00 = 936.00 less 5% of (21,500.00 -
// 12,713.00) = 439.35 gives 496.65; person 0 pays 0 and leaves 195.41,
// which takes person 1's tax to 57.43.  When person 0 leaves the claim,
// person 1 claims 496.65, leaves 243.81, and person 0 pays 57.43.
TEST_F(Atlantic, NewBrunswickCoupleSharesTheReduction) {
  Couple();
  Resident(0, 5, 11'000'00);
  Resident(1, 5, 10'500'00);
  const int64_t room0 = PersonSlots[0].results[kExtTaxAfterCredits] = 5'000'00;
  const int64_t room1 = PersonSlots[1].results[kExtTaxAfterCredits] = 4'000'00;

  int64_t tax0 = -1, tax1 = -1;
  SelectPerson(0);
  CalcNewBrunswickTax(&tax0, 1.0, 0);
  EXPECT_EQ(CurrentPerson, 0);
  SelectPerson(1);
  CalcNewBrunswickTax(&tax1, 1.0, 0);
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(tax0, 0);
  EXPECT_EQ(tax1, 57'43);
  // The other spouse's tax left both persons' tax after credits alone.
  EXPECT_EQ(PersonSlots[0].results[kExtTaxAfterCredits], room0);
  EXPECT_EQ(PersonSlots[1].results[kExtTaxAfterCredits], room1);

  PersonSlots[0].results[kResProvLowIncomeClaimChoice] = -1;
  SelectPerson(0);
  CalcNewBrunswickTax(&tax0, 1.0, 0);
  SelectPerson(1);
  CalcNewBrunswickTax(&tax1, 1.0, 0);
  EXPECT_EQ(tax0, 57'43);
  EXPECT_EQ(tax1, 0);
}

// A married person whose spouse is not on the return and who gives the
// spouse's unused reduction (line 6156) of 100.00 does not claim: taxable
// income 20,000.00 gives 1,936.00 - 763.56 = 1,172.44, less 100.00 =
// 1,072.44.  A single person who gives the line gets its message and
// claims for itself: 468.00 less 5% x 7,287.00 (364.35) = 103.65,
// 1,068.79.
TEST_F(Atlantic, NewBrunswickSpouseOutsideTheReturn) {
  Give(0, Override("100.00", 58156));
  Resident(0, 5, 20'000'00);
  CurrentRecord().coupleCategory = 2;
  CurResults[kResSpouseNetIncomeEntered] = kEmptyAmount;
  int64_t tax = 0;
  CalcNewBrunswickTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 1'072'44);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnAmountUnusedLowIncomeReduction], 0);

  CurrentRecord().coupleCategory = 1;
  CalcNewBrunswickTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 1'068'79);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnAmountUnusedLowIncomeReduction], 1);
  // The other marker in the spouse's entered income is no income either.
  CurResults[kResSpouseNetIncomeEntered] = kNotComputed;
  CalcNewBrunswickTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 1'068'79);
}

// ---- Newfoundland and Labrador ----

// Taxable income 14,000.00: 1,479.80 - 7,410.00 x 10.57% (783.24) =
// 696.56.  Reduction 416.00 less 16% of 2,000.00 = 96.00: tax 600.56.  In
// 2004 the reduction's figures are all 0.
TEST_F(Atlantic, NewfoundlandLowIncomeReduction) {
  Resident(0, 2, 14'000'00);
  int64_t tax = 0;
  CalcNewfoundlandTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 600'56);
  EXPECT_EQ(CurResults[kResClaimantTaxAfterLowIncome], 600'56);

  // The same brackets and basic amount in 2004, with no reduction.
  InitYearParameters(2004);
  CalcNewfoundlandTax(&tax, 1.0, 0);
  InitYearParameters(2005);
  EXPECT_EQ(tax, 696'56);
}

// The small business investor credit used in a year is at most 15,000.00:
// with 20,000.00 of it and the tax of 500,000.00 of taxable income the
// credit takes 15,000.00 off the tax left after the political contribution
// and labour-sponsored credits.
TEST_F(Atlantic, NewBrunswickInvestorCreditCap) {
  Resident(0, 5, 500'000'00);
  int64_t before = 0;
  CalcNewBrunswickTax(&before, 1.0, 0);
  ASSERT_GT(before, 15'000'00);
  CurResults[kResProvInvestorCreditUsed] = 20'000'00;
  EXPECT_EQ(CalcNbCredits(before, 0) + 15'000'00, before);
}

// A couple: person 1 (taxable income 8,000.00: 845.60 - 783.24 = 62.36)
// chooses to claim 416.00 + 48.00 = 464.00 less 16% of (8,000.00 +
// 13,000.00 - 19,000.00) = 320.00: 144.00.  Its tax goes to 62.36 - 144.00
// = -81.64 (kept negative), so it pays 0 and person 0 (13,000.00: 1,374.10
// - 783.24 = 590.86) takes the 81.64 left: 509.22.
TEST_F(Atlantic, NewfoundlandClaimantLeavesTheRestToTheSpouse) {
  Couple();
  Resident(0, 2, 13'000'00);
  Resident(1, 2, 8'000'00);
  PersonSlots[1].results[kResProvLowIncomeClaimChoice] = 1;
  int64_t tax0 = 0, tax1 = 0;
  SelectPerson(1);
  CalcNewfoundlandTax(&tax1, 1.0, 0);
  EXPECT_EQ(tax1, 0);
  EXPECT_EQ(PersonSlots[1].results[kResClaimantTaxAfterLowIncome], -81'64);
  SelectPerson(0);
  CalcNewfoundlandTax(&tax0, 1.0, 0);
  EXPECT_EQ(tax0, 509'22);
}

// Taxable income 500,000.00: 7,909.00 + 18.02% x 440,820.00 = 87,344.76,
// less 783.24 = 86,561.52; surtax 9% x 79,529.52 = 7,157.66; 93,719.18.
// Of 60,000.00 of equity tax credit 50,000.00 is used: 43,719.18, and
// 10,000.00 is left for next year.
TEST_F(Atlantic, NewfoundlandEquityCreditCappedAt50000) {
  Resident(0, 2, 500'000'00);
  CurResults[kResNewfoundlandLabradorEquityCredit] = 60'000'00;
  int64_t tax = 0;
  CalcNewfoundlandTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 43'719'18);
  EXPECT_EQ(CurResults[kResNewfoundlandEquityTaxCreditAvailable], 60'000'00);
  EXPECT_EQ(CurResults[kResNewfoundlandEquityCreditYearCarried], 50'000'00);
  EXPECT_EQ(CurResults[kResNewfoundlandEquityCreditLeftCarry], 10'000'00);
}

// Taxable income 20,000.00: 2,114.00 - 783.24 = 1,330.76.  The
// labour-sponsored credit 15% x 4,000.00 = 600.00 leaves 730.76, so of the
// 900.00 of equity credit 730.76 is used and 169.24 goes to next year
// (bounding it by the tax before the labour-sponsored credit would use 900.00
// and lose 169.24).
TEST_F(Atlantic, NewfoundlandEquityCreditBoundedByTheTaxItCanUse) {
  Resident(0, 2, 20'000'00);
  CurResults[kResNewfoundlandLabradorLabourSponsoredBase] = 4'000'00;
  CurResults[kResNewfoundlandLabradorEquityCredit] = 900'00;
  int64_t tax = -1;
  CalcNewfoundlandTax(&tax, 1.0, 0);
  EXPECT_EQ(tax, 0);
  EXPECT_EQ(CurResults[kResNewfoundlandEquityCreditYearCarried], 730'76);
  EXPECT_EQ(CurResults[kResNewfoundlandEquityCreditLeftCarry], 169'24);
}

// Under 18 the labour-sponsored credit is refused, with its message only
// for a person who contributed.
TEST_F(Atlantic, NewfoundlandLabourCreditUnder18) {
  Resident(0, 2, 30'000'00);
  CurrentRecord().age = 17;
  int64_t tax = 0;
  CalcNewfoundlandTax(&tax, 1.0, 0);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnNotEligibleNewfoundlandLabradorSeniors], 0);
  CurResults[kResNewfoundlandLabradorLabourSponsoredBase] = 1'000'00;
  const int64_t before = tax;
  CalcNewfoundlandTax(&tax, 1.0, 0);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnNotEligibleNewfoundlandLabradorSeniors], 1);
  EXPECT_EQ(tax, before);
}

// ---- Nova Scotia ----

// Taxable income 80,839.27: 7,025.00 + 16.67% x 21,659.27 (3,610.60) =
// 10,635.60, less 7,231.00 x 8.79% = 635.60: 10,000.00 exactly, no surtax.
// At 90,000.00: 7,025.00 + 16.67% x 30,820.00 (5,137.69) = 12,162.69, less
// 635.60 = 11,527.09; surtax 10% x 1,527.09 = 152.71: 11,679.80.  At
// 16,000.00: 1,406.40 - 635.60 = 770.80, less the reduction 300.00 - 5% x
// 1,000.00 = 250.00: 520.80.
TEST_F(Atlantic, NovaScotiaSurtaxAndReduction) {
  struct Case {
    int64_t income;
    int64_t tax;
  };
  const Case cases[] = {{80'839'27, 10'000'00}, {90'000'00, 11'679'80}, {16'000'00, 520'80}};
  for (const Case& c : cases) {
    Resident(0, 4, c.income);
    CurResults[kResNetIncomeFloored0] = c.income;
    int64_t tax = 0;
    CalcNovaScotiaTax(&tax, 1.0, 0);
    EXPECT_EQ(tax, c.tax) << c.income;
  }
}

// The home ownership savings plan credit of a single person on 1,000.00 of
// contributions: 25% up to a family income of 29,001.00, falling 1.5 points
// for each full 500.00 above it: 2.5% at 37,000.00 (15 steps), nothing above.
TEST_F(Atlantic, NovaScotiaHomeOwnershipRateBySingleIncome) {
  struct Case {
    int64_t income;
    int64_t credit;
  };
  const Case cases[] = {{20'000'00, 250'00}, {29'001'00, 250'00}, {29'501'00, 235'00},
                        {37'000'00, 25'00},  {37'000'01, 0}};
  for (const Case& c : cases) {
    Resident(0, 4, c.income);
    CurResults[kResHomeOwnershipSavingsPlanContribution] = 1'000'00;
    CalcNovaScotiaCredits(0);
    EXPECT_EQ(CurResults[kResProvCreditForLine479], c.credit) << c.income;
  }
}

// A couple with family income 40,000.00 (25%): person 0 gives 1,500.00 and
// 1,500.00, the spouse 3,000.00; each is cut to 2,000.00 with its warning,
// 4,000.00 in all: credit 1,000.00, claimed by person 0, whose name the
// spouse's message carries.
TEST_F(Atlantic, NovaScotiaHomeOwnershipCoupleAtTheCaps) {
  Couple();
  Resident(0, 4, 25'000'00);
  Resident(1, 4, 15'000'00);
  PersonSlots[0].results[kResSpouseIncomeAmount] = 15'000'00;
  PersonSlots[0].IdNumbers[49] = 2;  // married
  PersonSlots[0].results[kResHomeOwnershipSavingsPlanContribution] = 1'500'00;
  PersonSlots[0].results[kResHomeOwnershipSavingsPlanContribution1397] = 1'500'00;
  PersonSlots[1].results[kResHomeOwnershipSavingsPlanContribution] = 3'000'00;
  std::snprintf(PersonSlots[0].displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s", "Anne Roy");
  SelectPerson(0);
  CalcNovaScotiaCredits(0);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 1'000'00);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnContributionsNovaScotiaHomeOwnership], 1);
  EXPECT_EQ(PersonSlots[1].WarningCounters[kWarnContributionsNovaScotiaHomeOwnership], 1);
  EXPECT_EQ(PersonSlots[1].OptimizationCounters[kOptNovaScotiaHomeOwnershipSavings], 1);
  EXPECT_STREQ(PersonSlots[1].OptimizationArgs[kOptNovaScotiaHomeOwnershipSavings], "Anne Roy");
  // The spouse does not claim it too.
  SelectPerson(1);
  CalcNovaScotiaCredits(0);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 0);
}

}  // namespace
