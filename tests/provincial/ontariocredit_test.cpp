// The Ontario credit form: property and sales tax credits, the other
// Ontario credits and T1 line 479.  Expected amounts by hand from the 2005
// figures: occupancy cost counted in full up to 250.00 (625.00 at 65 or
// over) plus 10% of it; sales credit 100.00 per adult and 50.00 per child;
// reduced by 2% of family income above 4,000.00 (4% above 22,000.00 for a
// senior); at most 1,000.00 (1,125.00 for a senior).
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "provincial/ontario/ontariocredit.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class OntarioCredit : public ProvincialTest {};

// A senior living alone: property tax 500.00 and a senior's grant of
// 700.00.  The occupancy cost less the grant is -200.00 (kept in results
// 212) and is not floored: base min(-200.00, 625.00) = -200.00, 10% =
// -20.00, property credit -220.00; with the own sales amount of 100.00 the
// total is -120.00, so nothing is left after the reduction (family income
// 10,000.00 is under 22,000.00): line 479 is 0.  With a grant of 100.00 the
// cost is 400.00: 400.00 + 40.00 + 100.00 = 540.00.
TEST_F(OntarioCredit, AGrantAboveTheCostEatsTheSalesCredit) {
  struct Case {
    int64_t grant, occ2, credit;
  };
  for (const Case& c : {Case{700'00, -200'00, 0}, Case{100'00, 400'00, 540'00}}) {
    CurrentRecord().age = 70;
    CurResults[kResPropertyTax] = 500'00;
    CurResults[kResSeniorPropertyTaxGrant] = c.grant;
    CurResults[kResOwnSpouseTestIncome] = 10'000'00;
    CalcOntarioCreditForm(0);
    EXPECT_EQ(CurResults[kResOntarioOccupancyCostLessGrant], c.occ2) << c.grant;
    EXPECT_EQ(CurResults[kResMemberOwnSalesCredit], 100'00) << c.grant;
    EXPECT_EQ(CurResults[kResProvCreditForLine479], c.credit) << c.grant;
  }
}

// Rent of 6,000.00 for a person under 65 with family income 20,000.00:
// occupancy 20% = 1,200.00; 250.00 + 120.00 = 370.00; sales 100.00; total
// 470.00 less 2% of 16,000.00 = 320.00: 150.00.  At 70,000.00 the reduction
// of 1,320.00 takes it all.
TEST_F(OntarioCredit, CreditsReducedByFamilyIncome) {
  struct Case {
    int64_t income, credit;
  };
  for (const Case& c : {Case{20'000'00, 150'00}, Case{70'000'00, 0}}) {
    CurResults[kResRentPaid] = 6'000'00;
    CurResults[kResOwnSpouseTestIncome] = c.income;
    CalcOntarioCreditForm(0);
    EXPECT_EQ(CurResults[kResProvCreditForLine479], c.credit) << c.income;
  }
  // A credit of 0 for a single person tells why.
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptOntarioPropertySalesCreditsNot], 1);
}

// A couple under 65 living together, neither with a claimant choice: the
// person in slot 0 claims for both, with the spouse's rent added and the
// spouse's sales amount: rent 3,000.00 + 3,000.00, 20% = 1,200.00, 250.00 +
// 120.00 = 370.00, sales 200.00, family income 4,000.00: 570.00.  The
// spouse claims nothing.
TEST_F(OntarioCredit, OneSpouseClaimsForTheCouple) {
  CoupleFlag = 1;
  for (int p = 0; p < 2; ++p) {
    PersonSlots[p].coupleCategory = 2;
    PersonSlots[p].results[kResRentPaid] = 3'000'00;
    PersonSlots[p].results[kResProvCreditClaimChoice] = -1;
    PersonSlots[p].results[kResOwnSpouseTestIncome] = 2'000'00;
    PersonSlots[p].results[kResSpouseIncomeAmount] = 2'000'00;
  }
  SelectPerson(0);
  CalcOntarioCreditForm(0);
  EXPECT_EQ(PersonSlots[0].results[kResProvCreditForLine479], 570'00);
  SelectPerson(1);
  CalcOntarioCreditForm(0);
  EXPECT_EQ(PersonSlots[1].results[kResProvCreditForLine479], 0);
}

// Results 124 counts the members aged 16 to 18 living in Ontario: the same
// count at every call of a pass.
TEST_F(OntarioCredit, TeenMembersAreACount) {
  static MemberBlock blocks[3];
  blocks[0] = blocks[1] = blocks[2] = MemberBlock{};
  blocks[0].AgeYears = 17;
  blocks[0].ProvinceCode = 6;
  blocks[1].AgeYears = 17;
  blocks[1].ProvinceCode = 7;
  blocks[2].AgeYears = 12;
  blocks[2].ProvinceCode = 6;
  MemberBlocks = blocks;
  MemberCount = 3;
  HasFamilyMembers = 1;
  for (int call = 0; call < 3; ++call) CalcOntarioCreditForm(0);
  EXPECT_EQ(CurResults[kResEntry124], 1);
}

// Other credit code 1 of 2,500.00 with 2 eligible units: at most 2 x
// 1,000.00 = 2,000.00, with the warning of the calculation call; it
// counts only with self-employment income.  The person's own sales amount
// of 100.00 (no family income) adds to line 479.
TEST_F(OntarioCredit, OtherCreditCappedPerEligibleUnit) {
  Give(0, Section(76, StreamItem(14284, "6") + StreamItem(13807, "2500.00 1") + StreamItem(14095, "2")), {{76, 1}});
  CurResults[kLine135NetBusinessIncome] = 30'000'00;
  CalcOntarioCreditForm(0);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 2'100'00);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnLimitedClaimOntarioCoOperative], 1);

  CurResults[kLine135NetBusinessIncome] = 0;
  CalcOntarioCreditForm(0);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 100'00);
  EXPECT_GT(CurrentRecord().ErrorCounters[kErrClaimingOntarioCreditsSelfEmployed], 0);
}

TEST_F(OntarioCredit, BusinessNumberValueFromDigitsOnly) {
  struct Case {
    const char* text;
    bool valid;
    int64_t value;
  };
  const Case cases[] = {
      {"123456789", true, 123456789},
      {"12345678", true, 12345678},
      {"123 456 789", true, 123456789},
      {"12A456789", false, 0},
      {"-12345678", false, 0},
      {"1234567890123456789012", false, 0},  // beyond 15 digits: no value
      {"", false, 0},
  };
  for (const Case& c : cases) {
    int64_t v = 0;
    EXPECT_EQ(BusNumberValue(c.text, &v), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// A business number of 8 characters raises the error and is still written;
// the e-file takes its numeric value, and nothing for one that overflows.
TEST_F(OntarioCredit, BusinessNumberCheckedAndWritten) {
  Give(0,
       Section(76, StreamItem(14284, "6") + StreamItem(13807, "500.00 6") + StreamItem(13809, "12345678")) +
           Section(76, StreamItem(14284, "6") + StreamItem(13809, "99999999999999999999")),
       {{76, 2}});
  CurResults[kLine135NetBusinessIncome] = 30'000'00;
  CalcOntarioCreditForm(0);
  auto pages = PagesOf([] { CalcOntarioCreditForm(kPrint); });
  EXPECT_EQ(pages.at("P02").texts.at(6327), "99999999999999999999");
  EXPECT_GE(CurrentRecord().ErrorCounters[kErrClaimingOntarioCreditSelfEmployed], 1);
  EXPECT_GE(CurrentRecord().WarningCounters[kWarnClaimingOntarioCreditSelfEmployed], 1);

  pages = PagesOf([] { CalcOntarioCreditForm(kEfile); });
  // Only the valid number is filed as a number, in whole dollars.
  int filed = 0;
  for (const auto& [page, f] : pages)
    if (f.amounts.count(6327)) {
      ++filed;
      EXPECT_EQ(f.amounts.at(6327), 12345678'00);
    }
  EXPECT_EQ(filed, 1);
}

// The list of flow-through slips: one slip with Ontario resource expenses
// of 1,000.00 gives results 367 = 1,000.00 and the focused flow-through
// credit 5% = 50.00; page P42 names the person with the care-of line.
// Without a care-of text field 102 is not written.
TEST_F(OntarioCredit, FlowThroughListCarriesTheCareOfLine) {
  for (const char* careOf : {"c/o M. Roy", ""}) {
    Give(0, Section(92, StreamItem(14399, "FT-1") + StreamItem(14397, "1000.00 6")), {{92, 1}});
    CurrentRecord().IdTexts[kIdTextCareOf] = careOf;
    CalcOntarioCreditForm(0);
    EXPECT_EQ(CurResults[kResOntarioFlowThroughExpensesSlips], 1'000'00);
    EXPECT_EQ(CurResults[kResProvCreditAmountTrackedConvergence], 50'00);
    const auto pages = PagesOf([] { CalcOntarioCreditForm(kPrint); });
    ASSERT_EQ(pages.count("P42"), 1u);
    const auto& p42 = pages.at("P42");
    EXPECT_EQ(p42.texts.at(200), "FT-1");
    EXPECT_EQ(p42.amounts.at(203), 1'000'00);
    if (careOf[0] != '\0') {
      EXPECT_EQ(p42.texts.at(102), careOf);
    } else {
      EXPECT_EQ(p42.texts.count(102), 0u);
    }
  }
}

// The slips' flow-through expenses are read whatever credit section the
// person has, and a person with neither has none: the entry is set to 0.
TEST_F(OntarioCredit, SlipExpensesWithOrWithoutACreditSection) {
  const std::string slip = Section(92, StreamItem(14399, "FT-1") + StreamItem(14397, "1000.00 6"));
  const std::string credit = Section(76, StreamItem(14284, "6") + StreamItem(14095, "2"));
  const struct {
    bool slips, credits;
    int64_t expenses;
  } cases[] = {{true, false, 1'000'00}, {true, true, 1'000'00}, {false, true, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    Give(0, (c.slips ? slip : "") + (c.credits ? credit : ""), {{92, c.slips ? 1 : 0}, {76, c.credits ? 1 : 0}});
    CurResults[kResOntarioFlowThroughExpensesSlips] = -1;
    int64_t flowThrough = -1, other = -1;
    CalcOntarioOtherCredits(&flowThrough, &other, 0);
    EXPECT_EQ(CurResults[kResOntarioFlowThroughExpensesSlips], c.expenses) << c.slips << c.credits;
    EXPECT_EQ(flowThrough, c.expenses / 20) << c.slips << c.credits;
    EXPECT_EQ(CurrentPerson, 0);
  }
}

}  // namespace
