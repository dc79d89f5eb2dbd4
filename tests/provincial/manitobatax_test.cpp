// The Manitoba tax form and its family counts.  Expected amounts by hand
// from the 2005 Manitoba figures: family tax reduction 225.00 (basic,
// spouse or eligible dependant, 65 or over), 300.00 (disability and per
// member of the counts), less 1% of net income; community enterprise credit
// used at most 9,000.00.
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "provincial/provinces/manitoba.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class ManitobaTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 7;
    SelectPerson(0);
  }
  int64_t Tax(uint32_t flags = 0) {
    int64_t tax = 0;
    CalcManitobaTax(&tax, 1.0, 0, flags);
    return tax;
  }
};

// Basic, spouse and age amounts of a person of 66 living with a spouse
// without income: 3 x 225.00 = 675.00; net income 40,000.00 takes 1% =
// 400.00 off: reduction 275.00.  At 100,000.00 the 1,000.00 leaves none.
// With a spouse amount the eligible dependant amount is not consulted
// (field 43 stays empty).
TEST_F(ManitobaTax, FamilyTaxReduction) {
  CoupleFlag = 1;
  for (int p = 0; p < 2; ++p) {
    PersonSlots[p].coupleCategory = 2;
    PersonSlots[p].ProrationFactor1 = PersonSlots[p].ProrationFactor2 = 1.0;
  }
  PersonSlots[0].results[kResNetIncomeFloored0] = 40'000'00;
  struct Case {
    int64_t netIncome, one, reduction;
  };
  for (const Case& c : {Case{40'000'00, 400'00, 275'00}, Case{100'000'00, 1'000'00, 0}}) {
    CurrentRecord().age = 66;
    CurResults[kLine236NetIncome] = c.netIncome;
    const auto pages = PagesOf([&] { Tax(kPrint); });
    ASSERT_EQ(pages.count("P26"), 1u);
    const auto& a = pages.at("P26").amounts;
    EXPECT_EQ(a.at(42), 225'00);
    EXPECT_EQ(a.count(43), 0u);
    EXPECT_EQ(a.at(44), 225'00);
    EXPECT_EQ(a.at(50), 675'00);
    EXPECT_EQ(a.at(51), c.one);
    EXPECT_EQ(a.count(52) ? a.at(52) : 0, c.reduction) << c.netIncome;
  }
  CoupleFlag = 0;
}

// Taxable income 30,000.00: 10.9% = 3,270.00 less the basic personal
// amount 7,634.00 x 10.9% = 832.11: 2,437.89; reduction 225.00 - 1% of
// 30,000.00 = 0.  The minimum tax base (results 635 less 639) of 1,000.00
// adds half of it, 500.00, unless the person's status changed in the year.
TEST_F(ManitobaTax, AdditionalTaxForMinimumTaxPurposes) {
  CurResults[kLine400] = 30'000'00;
  CurResults[kLine236NetIncome] = 30'000'00;
  CurResults[kForm15000Line108MinTax] = 1'500'00;
  CurResults[kForm15000Line111MinTax] = 500'00;
  EXPECT_EQ(Tax(), 2'937'89);
  CurrentRecord().status = 2;
  EXPECT_EQ(Tax(), 2'437'89);
}

// A disability amount of line 316 whose spouse has no flag 201 adds 1 to
// the counts 6095 and 6072, in the calculation call only: output calls
// never raise them again, and each calculation counts afresh.  A negative
// count given by the user counts as 0.
TEST_F(ManitobaTax, CountsCompletedOnlyInTheCalculationCall) {
  CurResults[kLine316Disability] = 7'000'00;
  Tax();
  EXPECT_EQ(CurResults[kProvForm56000Line6095ManitobaFamilyCount], 1);
  EXPECT_EQ(CurResults[kProvForm56000Line6072ManitobaFamilyCount], 1);
  const auto pages = PagesOf([&] { Tax(kEfile); });
  EXPECT_EQ(pages.at("").numbers.at(6072), 1);
  Tax(kPrint);
  Tax();
  EXPECT_EQ(CurResults[kProvForm56000Line6095ManitobaFamilyCount], 1);
  EXPECT_EQ(CurResults[kProvForm56000Line6072ManitobaFamilyCount], 1);

  Give(0, Override("-3.00", 56095));
  Tax();
  EXPECT_EQ(CurResults[kProvForm56000Line6095ManitobaFamilyCount], 0);
}

// Children aged 10 and 17 and an infirm adult of 40.  The family claimant
// (the higher net income less lines 256 and 250, slot 0 on a tie) counts
// them all (2 children, 1 infirm adult, 2 children of line 6076).  The other
// spouse, whose claimant choice is -1, counts none of them.
TEST_F(ManitobaTax, FamilyCountsOfTheClaimant) {
  static MemberBlock blocks[3];
  blocks[0] = blocks[1] = blocks[2] = MemberBlock{};
  blocks[0].ChildFlag = 1;
  blocks[0].AgeYears = 10;
  blocks[1].ChildFlag = 1;
  blocks[1].AgeYears = 17;
  blocks[2].InfirmAdultFlag = 1;
  blocks[2].FedInfirmityFlag = 1;
  blocks[2].AgeYears = 40;
  MemberBlocks = blocks;
  MemberCount = 3;
  HasFamilyMembers = 1;
  CoupleFlag = 1;
  EligibleDependantIndex = -1;
  PersonSlots[0].results[kLine236NetIncome] = 50'000'00;
  PersonSlots[1].results[kLine236NetIncome] = 30'000'00;
  PersonSlots[1].results[kResProvCreditClaimChoice] = -1;

  Tax();
  EXPECT_EQ(CurResults[kProvForm56000Line6099ChildCount], 2);
  EXPECT_EQ(CurResults[kProvForm56000Line6097ManitobaFamilyCount], 1);
  EXPECT_EQ(CurResults[kProvForm56000Line6076Count], 2);
  EXPECT_EQ(CurResults[kProvForm56000Line6074ManitobaFamilyCount], 1);

  SelectPerson(1);
  Tax();
  EXPECT_EQ(CurResults[kProvForm56000Line6099ChildCount], 0);
  EXPECT_EQ(CurResults[kProvForm56000Line6076Count], 0);
  CoupleFlag = 0;
  SelectPerson(0);
}

// Community enterprise credit available 12,000.00: 9,000.00 is used, and
// results 968 is the tax after the foreign tax credit (1606) less it.
TEST_F(ManitobaTax, CommunityEnterpriseCreditCapped) {
  CurResults[kLine400] = 200'000'00;
  CurResults[kLine236NetIncome] = 200'000'00;
  CurResults[kResProvInvestorCreditUsed] = 12'000'00;
  const auto pages = PagesOf([&] { Tax(kEfile); });
  EXPECT_EQ(pages.at("").amounts.at(6085), 9'000'00);
  EXPECT_EQ(CurResults[kResManitobaTaxAfterCommunityEnterprise],
            CurResults[kResManitobaTaxAfterForeignTax] - 9'000'00);
}

// The contributions of line 6140 take the user's additive override on a
// copy: three calls file 400.00 each and leave the loaded 300.00 alone.
TEST_F(ManitobaTax, PoliticalContributionsOverrideAppliesToACopy) {
  Give(0, Override("100.00", -56140));
  CurResults[kExtPoliticalByJurisdiction + 7] = 300'00;
  for (int call = 0; call < 3; ++call) {
    const auto pages = PagesOf([&] { Tax(kEfile); });
    EXPECT_EQ(pages.at("").amounts.at(6140), 400'00) << call;
    CalcManitobaCreditForm(0);
    EXPECT_EQ(CurResults[kExtPoliticalByJurisdiction + 7], 300'00) << call;
  }
}

}  // namespace
