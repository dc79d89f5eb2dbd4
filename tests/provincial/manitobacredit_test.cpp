// The Manitoba credit forms: personal tax credit, education property tax
// credit and the school tax assistance for seniors; and the claimant rules
// the Ontario, Manitoba and British Columbia credit forms share.  Expected
// amounts by hand from the Manitoba figures: personal credit 190.00 each
// for the person and the spouse, 110.00 at 65 or over, less 1% of family
// income; property credit on the occupancy cost less 250.00, at most
// 675.00 (800.00 at 65 or over) less 1% of family income, never below
// 400.00; school tax assistance at 55 or over below 23,800.00 of family
// income.
#include <gtest/gtest.h>

#include <cstring>

#include "common/yearparams.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provinces/provclaimant.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;

constexpr uint32_t kEfile = 0x008;

class ManitobaCredit : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 7;
    SelectPerson(0);
  }
  void TearDown() override {
    CoupleFlag = 0;
    ProvincialTest::TearDown();
  }
  void Couple() {
    CoupleFlag = 1;
    for (int p = 0; p < 2; ++p) PersonSlots[p].coupleCategory = 2;
  }
};

// The school tax assistance maximum: 175.00 below a family income of
// 15,100.00; above, 173.00 less 2.00 for every full 100.00 over 15,100.00
// (the rule of the form's parameter set: at 20,000.00, 49 steps, 75.00,
// where 2% of the income over 15,100.00 would give 77.00).  A senior with
// 400.00 of school tax and room in the occupancy cost gets the maximum.
TEST_F(ManitobaCredit, SchoolTaxAssistanceMaximum) {
  struct Case {
    int64_t familyIncome, assistance;
  };
  const Case cases[] = {
      {15'099'99, 175'00}, {15'100'00, 173'00}, {20'000'00, 75'00}, {23'799'99, 1'00}, {23'800'00, 0}};
  CurrentRecord().age = 60;
  CurResults[kProvForm56000Line6122ManitobaSchoolTax] = 400'00;
  for (const Case& c : cases) {
    int64_t total = -1;
    CalcManitobaSchoolAssistance(0, 1'000'00, 0, 0, &total, c.familyIncome, 0);
    EXPECT_EQ(total, c.assistance) << c.familyIncome;
  }
}

// The share of the assistance a recipient of social assistance gets is a
// percentage from 0 to 100: 150 counts as 100, -20 as 0.  Without the mark
// (results 692) the whole amount is taken.
TEST_F(ManitobaCredit, ShareOfTheTotalClampedToAPercentage) {
  struct Case {
    int64_t mark, share, total;
  };
  const Case cases[] = {{1, 50, 100'00}, {1, 150, 200'00}, {1, -20, 0}, {0, 50, 200'00}};
  for (const Case& c : cases) {
    CurResults[kResMemberClaimAmountAlt] = c.mark;
    CurResults[kResManitobaSchoolTaxShare] = c.share;
    int64_t total = -1;
    CalcManitobaSchoolAssistance(200'00, 0, 0, 0, &total, 50'000'00, 0);
    EXPECT_EQ(total, c.total) << c.mark << " " << c.share;
  }
}

// Occupancy cost 300.00: 50.00 above the 250.00, all of it a credit.  A
// senior with family income 100,000.00 and occupancy 2,000.00: the limit
// 800.00 - 1,000.00 falls to the floor of 400.00.
TEST_F(ManitobaCredit, PropertyCreditLimit) {
  struct Case {
    int32_t age;
    int64_t propertyTax, familyIncome, occ250, credit;
  };
  const Case cases[] = {{40, 300'00, 20'000'00, 50'00, 50'00}, {70, 2'000'00, 100'000'00, 1'750'00, 400'00}};
  for (const Case& c : cases) {
    CurrentRecord().age = c.age;
    CurResults[kProvForm56000Line6112ManitobaPropertyTax] = c.propertyTax;
    int64_t net = 0, occ250 = 0, credit = 0;
    CalcManitobaPropertyCredit(&net, &occ250, &credit, c.familyIncome, 0);
    EXPECT_EQ(occ250, c.occ250) << c.age;
    EXPECT_EQ(credit, c.credit) << c.age;
    EXPECT_EQ(net, c.credit) << c.age;
  }
}

// A single person with family income 10,000.00: 190.00 less 1% = 100.00,
// 90.00; a confined person has no income reduction: 190.00.
TEST_F(ManitobaCredit, PersonalCreditOfAConfinedPerson) {
  struct Case {
    int32_t prison;
    int64_t credit;
  };
  for (const Case& c : {Case{0, 90'00}, Case{1, 190'00}}) {
    CurrentRecord().PrisonStatus = c.prison;
    int64_t credit = 0;
    CalcManitobaPersonalCredit(&credit, false, 10'000'00, 0);
    EXPECT_EQ(credit, c.credit) << c.prison;
    EXPECT_EQ(CurResults[kResMemberOwnSalesCredit], c.credit);
  }
}

// A dependant with no income: 190.00.  Computed again after the couple's
// rounds while the applicant claims it as eligible dependant, it has none;
// its first computation, or a re-run without the applicant's claim, keeps
// the 190.00.
TEST_F(ManitobaCredit, ADependantTheApplicantClaimsHasNoPersonalCredit) {
  MemberBlock block{};
  PersonRecord& p = CurrentRecord();
  p.personType = kPersonFamilyMember;
  p.memberBlock = &block;
  p.pPersDBRec = &FamilyTable[2];
  struct Case {
    uint8_t rerun, claimed;
    int64_t credit;
  };
  for (const Case& c : {Case{0, 1, 190'00}, Case{1, 0, 190'00}, Case{1, 1, 0}}) {
    FamilyTable[2].rerunFlag = c.rerun;
    block.MemberEligDepClaimed = c.claimed;
    int64_t credit = -1;
    CalcManitobaPersonalCredit(&credit, false, 0, 0);
    EXPECT_EQ(credit, c.credit) << int(c.rerun) << " " << int(c.claimed);
  }
  FamilyTable[2].rerunFlag = 0;
  p.memberBlock = nullptr;
  p.pPersDBRec = nullptr;
}

// A couple aged 60 and 50 with no claimant choice, equal net incomes,
// school taxes of 100.00 each (200.00 together, above 160.00) and family
// income 20,000.00: only the person of 60 (slot 1) is 55 or over, so that
// one claims.  Its personal credit is 190.00 + 190.00 less 200.00 = 180.00;
// the spouse's line 479 stays 0 and its message names the claimant.
TEST_F(ManitobaCredit, TieGoesToTheOnlySeniorWithSchoolTax) {
  Couple();
  PersonSlots[0].age = 50;
  PersonSlots[1].age = 60;
  std::strcpy(PersonSlots[1].displayNames[kDisplayNameFirstLast], "Anne Roy");
  for (int p = 0; p < 2; ++p) {
    PersonSlots[p].results[kLine236NetIncome] = 10'000'00;
    PersonSlots[p].results[kResOwnSpouseTestIncome] = 10'000'00;
    PersonSlots[p].results[kResSpouseIncomeAmount] = 10'000'00;
    PersonSlots[p].results[kResSchoolTax] = 100'00;
  }
  for (int32_t slot : {1, 0}) {
    SelectPerson(slot);
    CalcManitobaCreditForm(0);
  }
  EXPECT_EQ(PersonSlots[1].results[kResMemberOwnSalesCredit], 180'00);
  EXPECT_GT(PersonSlots[1].results[kResProvCreditForLine479], 0);
  EXPECT_EQ(PersonSlots[0].results[kResProvCreditForLine479], 0);
  EXPECT_EQ(PersonSlots[0].OptimizationCounters[kOptManitobaPersonalCreditSpouseClaimed], 1);
  // The message keeps its own copy of the name.
  std::strcpy(PersonSlots[1].displayNames[kDisplayNameFirstLast], "Changed");
  EXPECT_STREQ(PersonSlots[0].OptimizationArgs[kOptManitobaPersonalCreditSpouseClaimed], "Anne Roy");
}

// The claimant choices (-1 none, 1 claims) of the current person (slot 0)
// and the other, both eligible: which of them may still claim.
TEST(ProvClaimant, ChoiceRules) {
  struct Case {
    int64_t own, other;
    bool claims0, claims1;
  };
  const Case cases[] = {
      {0, 0, true, true},      // nobody chose: the form's own tie rule decides
      {-1, -1, true, false},   // both none: person 0's becomes 0, and the other's none leaves it to person 0
      {1, 0, true, false},     // the current person claims
      {0, 1, false, true},     // the other claims
      {-1, 0, false, true},    // the current person does not want it
  };
  for (const Case& c : cases) {
    PersonSlots[0].results[kResProvCreditClaimChoice] = c.own;
    PersonSlots[1].results[kResProvCreditClaimChoice] = c.other;
    const bool e1[2] = {true, true};
    bool e2[2] = {true, true};
    ApplyClaimantChoice(0, e1, e2);
    EXPECT_EQ(e2[0], c.claims0) << c.own << " " << c.other;
    EXPECT_EQ(e2[1], c.claims1) << c.own << " " << c.other;
  }
  PersonSlots[0].results[kResProvCreditClaimChoice] = 0;
  PersonSlots[1].results[kResProvCreditClaimChoice] = 0;
}

// An e-file call of the credit form writes the personal credit's lines.
TEST_F(ManitobaCredit, EfileLinesOfASingleResident) {
  CurResults[kResOwnSpouseTestIncome] = 10'000'00;
  const auto pages = PagesOf([] { CalcManitobaCreditForm(kEfile); });
  EXPECT_EQ(pages.at("").amounts.at(6105), 190'00);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 90'00);
}

}  // namespace
