// Income side of the federal return: lines 101 to 150, deductions 207 to
// 233, net income before adjustments (line 234) and the amounts residency
// clears.  Expected amounts are computed by hand from the 2005 figures:
// basic personal amount $8,648.00; spouse amount $7,344.00, reduced by the
// spouse's net income above $735.00; scholarship exemption $3,000.00 with
// months of school, $500.00 without; CPP maximum contribution $1,861.20.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedincome.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class FedIncome : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int slot = 0; slot < 2; ++slot) {
      std::memset(&PersonSlots[slot], 0, sizeof(PersonRecord));
      PersonRecord& p = PersonSlots[slot];
      p.ProrationFactor1 = 1.0;
      p.ProrationFactor2 = 1.0;
      p.IdNumbers[kIdValueProvResidence] = 6;  // Ontario
      p.age = 40;
      p.coupleCategory = 1;
      p.personType = slot == 0 ? kPersonApplicant : kPersonSpouse;
    }
    Optimiser = OptimiserState{};
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int slot = 0; slot < 2; ++slot) {
      SetupLineOV(slot, 0);
      std::free(FamilyTable[slot].stream);
      FamilyTable[slot] = PersDBRec{};
      std::memset(&PersonSlots[slot], 0, sizeof(PersonRecord));
    }
    CoupleFlag = 0;
    LastPass = 0;
    SelectPerson(0);
  }
  // The client data of slot 0 (its items after a person header), with the
  // user's line overrides it holds.
  void GiveStream(const std::string& items) {
    testsupport::GivePersonData(0, items);
  }
  int64_t R(int entry) const { return CurResults[entry]; }
};

// A T4 slip of $45,000.00 and nothing else: the employment income is the
// total income and the net income; the CPP of the slip is a credit (line
// 308: 41,100 - 3,500 = 37,600 x 4.95% = 1,861.20), not a deduction.
TEST_F(FedIncome, AnEmploymentSlipOnlyIsTheTotalAndNetIncome) {
  CurResults[kLine101EmploymentIncome] = 45'000'00;
  CurResults[kResPensionableEmploymentEarnings] = 45'000'00;
  CurResults[kResT4FCompanionCodes34] = 1'861'20;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine101EmploymentIncome), 45'000'00);
  EXPECT_EQ(R(kResEmploymentIncomeTotal), 45'000'00);
  EXPECT_EQ(R(kLine150TotalIncome), 45'000'00);
  EXPECT_EQ(R(kLine233TotalDeductions), 0);
  EXPECT_EQ(R(kLine234NetIncomeBefore), 45'000'00);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
  EXPECT_EQ(R(kLine300BasicPersonal), 8'648'00);
  // Earned income for the later steps: the employment total.
  EXPECT_EQ(R(kResEarnedIncome), 45'000'00);
  EXPECT_EQ(R(kResEarnedIncomeChildCare), 45'000'00);
  // The deductions are taken from the total income of the previous repeat
  // until the benefit lines total both again, as the pass does next.
  CalcFedBenefitLines(1);
  EXPECT_EQ(R(kResTotalIncomeLessTotalDeductions), 45'000'00);
  EXPECT_EQ(R(kLine234NetIncomeBefore), 45'000'00);
  EXPECT_EQ(R(kResTotalIncomeLessPensions), 45'000'00);
}

// Support paid to a spouse from whom the person separated is deducted only
// when it is at least the spouse amount that could be claimed instead.
TEST_F(FedIncome, SupportPaidAgainstTheSpouseAmount) {
  const struct {
    const char* what;
    uint8_t mark;
    int64_t spouseNet;
    double factor1;
    int64_t support;
    int64_t line220, support1503;
  } cases[] = {
      // Spouse amount 7,344.00: support of 5,000.00 is dropped.
      {"below the full spouse amount", 1, 0, 1.0, 5'000'00, 0, 0},
      {"above the full spouse amount", 1, 0, 1.0, 8'000'00, 8'000'00, 8'000'00},
      // (7,344 + 735) - 5,000 = 3,079.00.
      {"above the reduced amount", 1, 5'000'00, 1.0, 4'000'00, 4'000'00, 4'000'00},
      {"below the reduced amount", 1, 5'000'00, 1.0, 3'000'00, 0, 0},
      // Half a year resident: 7,344 x 0.5 = 3,672.00; the threshold 735.00
      // is prorated by the bankruptcy factor only (1.0).
      {"prorated spouse amount", 1, 700'00, 0.5, 3'700'00, 3'700'00, 3'700'00},
      {"spouse net income not given", 1, kEmptyAmount, 1.0, 8'000'00, 0, 0},
      {"not separated in the year", 0, 0, 1.0, 8'000'00, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonSlots[0].SpouseEnteredMark = c.mark;
    PersonSlots[0].ProrationFactor1 = c.factor1;
    CurResults[kResSpouseNetIncomeBeforeChange] = c.spouseNet;
    CurResults[kResSupportPaidSpouse] = c.support;
    CalcFedNetIncome();
    EXPECT_EQ(R(kLine220SupportPaymentsDeducted), c.line220);
    EXPECT_EQ(R(kResSupportPaidSpouse), c.support1503);
    EXPECT_EQ(R(kLine233TotalDeductions), c.line220);
    EXPECT_EQ(R(kLine234NetIncomeBefore), -c.line220);
  }
}

// Line 130 with other income of 1,000.00 and scholarships of 2,000.00: the
// exemption is 500.00 without months of school (1,000 - 500 = 500), all of
// the 2,000.00 with a month of full-time school (1,000 - 2,000).  Only
// months of companion code 1 or 3 count.
TEST_F(FedIncome, ScholarshipExemptionFollowsTheSchoolMonths) {
  const struct {
    const char* what;
    std::string months;
    int64_t line130;
  } cases[] = {
      {"no school months", "", 500'00},
      {"one month, code 1", StreamItem(16001, "1 1"), -1'000'00},
      {"one month, code 3", StreamItem(16001, "1 3"), -1'000'00},
      {"four months, code 2 only", StreamItem(16001, "4 2"), 500'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GiveStream(c.months.empty() ? "" : StreamItem(9998, "11") + c.months + StreamItem(9999, ""));
    CurResults[kExtOtherIncome] = 1'000'00;
    CurResults[kResScholarships] = 2'000'00;
    CalcFedNetIncome();
    EXPECT_EQ(R(kLine130OtherIncome), c.line130);
    EXPECT_EQ(R(kLine150TotalIncome), c.line130);
    TearDown();
  }
}

// A rental loss is first absorbed by the restricted capital cost allowance
// (result 855); the exempt rental income of a registered Indian is taken
// off after.
TEST_F(FedIncome, RentalLossAbsorbedByTheRestrictedAllowance) {
  const struct {
    int64_t rental, restricted, exempt;
    int64_t absorbed, line126;
  } cases[] = {
      {-1'000'00, 400'00, 0, 400'00, -600'00},
      {-1'000'00, 1'500'00, 0, 1'000'00, 0},
      {-1'000'00, 400'00, 100'00, 400'00, -700'00},
      {2'000'00, 400'00, 0, 0, 2'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rental);
    SetUp();
    CurResults[kResRentalNetIncomePartnershipSlips] = c.rental;
    CurResults[kResFedRestrictedRentalCcaR4] = c.restricted;
    CurResults[kResIndianExemptIncomeCode12] = c.exempt;
    CalcFedNetIncome();
    EXPECT_EQ(R(kResRentalLossAbsorbedCcaLimit), c.absorbed);
    EXPECT_EQ(R(kLine126NetRentalIncome), c.line126);
    EXPECT_EQ(R(kLine150TotalIncome), c.line126);
  }
}

// A return for rental income only (section 216): total income is the net
// rental income and the deductions are lines 220, 208 and 232 only; the
// credits are cleared.
TEST_F(FedIncome, RentalOnlyReturn) {
  PersonSlots[0].ResidencyFlags = 0x04;
  CurResults[kResRentalNetIncomePartnershipSlips] = 12'000'00;
  CurResults[kLine101EmploymentIncome] = 30'000'00;
  CurResults[kLine220SupportPaymentsDeducted] = 1'000'00;
  // Line 208: 2,000.00 contributed on the slips, within a limit of as much.
  CurResults[kResRrspSlipContribA] = 2'000'00;
  CurResults[kResRrspLimitAddition] = 2'000'00;
  CurResults[kExtOtherDeduction] = 500'00;
  CurResults[kResUnionProfessionalDuesTotal] = 300'00;  // line 212, not counted here
  CurResults[kResFedCreditsAllowed] = 99'00;
  CurResults[kLine350NonRefundableCredits] = 99'00;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine150TotalIncome), 12'000'00);
  EXPECT_EQ(R(kLine212UnionDues), 300'00);
  // 1,000 + 2,000 + 500.
  EXPECT_EQ(R(kLine233TotalDeductions), 3'500'00);
  EXPECT_EQ(R(kLine234NetIncomeBefore), 8'500'00);
  EXPECT_EQ(R(kResFedCreditsAllowed), 0);
  EXPECT_EQ(R(kLine350NonRefundableCredits), 0);
}

// Line 101 less the clergy amount; line 102 never more than line 101.
TEST_F(FedIncome, CommissionsCutToEmploymentIncome) {
  const struct {
    int64_t line101, line102, clergy;
    int64_t out101, out102;
  } cases[] = {
      {10'000'00, 12'000'00, 0, 10'000'00, 10'000'00},
      {10'000'00, 12'000'00, 1'000'00, 9'000'00, 9'000'00},
      {10'000'00, 4'000'00, 0, 10'000'00, 4'000'00},
      {500'00, 0, 1'000'00, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line102);
    SetUp();
    CurResults[kLine101EmploymentIncome] = c.line101;
    CurResults[kLine102CommissionsIncluded] = c.line102;
    CurResults[kResClergyDeduction] = c.clergy;
    CalcFedNetIncome();
    EXPECT_EQ(R(kLine101EmploymentIncome), c.out101);
    EXPECT_EQ(R(kLine102CommissionsIncluded), c.out102);
  }
}

// Line 104 gathers the other employment income, the clergy amount taken
// off line 101 among it, and the identification amounts.
TEST_F(FedIncome, OtherEmploymentIncome) {
  CurResults[kLine101EmploymentIncome] = 20'000'00;
  CurResults[kResClergyDeduction] = 1'000'00;
  CurResults[kResEarnedIncomePartA] = 2'000'00;
  CurResults[kResAmountDeductedEmploymentIncomeLine] = 500'00;
  CurResults[kExtTips] = 300'00;
  CurResults[kExtGSTrebateInc] = 70'00;
  CalcFedNetIncome();
  // 2,000 - 500 + 1,000 + 300 + 70.
  EXPECT_EQ(R(kLine104OtherEmploymentIncome), 2'870'00);
  EXPECT_EQ(R(kLine101EmploymentIncome), 19'000'00);
  EXPECT_EQ(R(kResEmploymentIncomeTotal), 21'870'00);
  EXPECT_EQ(R(kLine150TotalIncome), 21'870'00);
}

// The employment expenses statement computes line 104 again after the
// net income step: an amount the user added to line 101 stays added once.
TEST_F(FedIncome, AnAdditionToLine101IsMadeOnce) {
  GiveStream(StreamItem(14208, "100.00 -101"));
  CurResults[kLine101EmploymentIncome] = 45'000'00;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine101EmploymentIncome), 45'100'00);
  CalcOtherEmploymentIncome();
  EXPECT_EQ(R(kLine101EmploymentIncome), 45'100'00);
  EXPECT_EQ(R(kResEmploymentIncomeTotal), 45'100'00);
}

// Residency bit 0 clears lines 300, 303, 305 and 306; a replacing override
// still applies after the clearing, while an addition to line 303 is left
// to the step of the pass that computes that line.
TEST_F(FedIncome, ResidencyClearsTheDependantAmounts) {
  GiveStream(StreamItem(14208, "500.00 306") + StreamItem(14208, "100.00 -303"));
  PersonSlots[0].ResidencyFlags = 0x01;
  CurResults[kLine303Spouse] = 7'344'00;
  CurResults[kLine305EligibleDependant] = 7'344'00;
  CurResults[kLine306InfirmDependants] = 3'848'00;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine300BasicPersonal), 0);
  EXPECT_EQ(R(kLine303Spouse), 0);
  EXPECT_EQ(R(kLine305EligibleDependant), 0);
  EXPECT_EQ(R(kLine306InfirmDependants), 500'00);
}

// A part-year resident's basic personal amount is prorated:
// 8,648.00 x 184/365 = 4,359.54.
TEST_F(FedIncome, BasicPersonalAmountIsProrated) {
  PersonSlots[0].ProrationFactor1 = 184.0 / 365.0;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine300BasicPersonal), 4'359'54);
}

// A trustee's return claims no basic personal amount, as the person year
// setup left it.
TEST_F(FedIncome, TrusteesReturnHasNoBasicPersonalAmount) {
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3;
  CalcFedNetIncome();
  EXPECT_EQ(R(kLine300BasicPersonal), 0);
}

// Net farming income after the optimiser's deduction claim; restricted
// farm losses carried forward that cannot be used are warned about on the
// final repeat only, and the final repeat flag survives the statements'
// recalculation.
TEST_F(FedIncome, FarmingIncomeAndCarryForwardWarnings) {
  Optimiser.claim[0][0] = 1'000'00;
  CurResults[kResFedFarmingIncomePartnerships] = 10'000'00;
  CurResults[kResBusinessStatementsTotalType1292] = 500'00;
  CalcFedNetIncome();
  // 10,000 - 1,000 claimed = 9,000; line 141 = 9,000 - 500.
  EXPECT_EQ(R(kResFedNetFarmingIncomeRestricted), 9'000'00);
  EXPECT_EQ(R(kLine141NetFarmingIncome), 8'500'00);
  EXPECT_EQ(R(kResSelfEmploymentIncome), 8'500'00);

  for (int32_t last : {0, 1}) {
    SCOPED_TRACE(last);
    SetUp();
    LastPass = last;
    CurResults[kResRestrictedFarmLossesOtherYears] = 5'000'00;
    CalcFedNetIncome();
    EXPECT_EQ(LastPass, last);
    const PersonRecord& p = PersonSlots[0];
    EXPECT_EQ(p.WarningCounters[kWarnRestrictedFarmingLossCarryforwardsNot], last);
    EXPECT_EQ(p.WarningCounters[kWarnRestrictedFarmingLossCarryforwardsNot26], last);
  }

  // A post-bankruptcy return has no farm loss carried forward.
  SetUp();
  LastPass = 1;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 2;
  CurResults[kResRestrictedFarmLossesOtherYears] = 5'000'00;
  CalcFedNetIncome();
  EXPECT_EQ(R(kResRestrictedFarmLossesOtherYears), 0);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnRestrictedFarmingLossCarryforwardsNot], 0);
}

// Split income: the tax applies under 18; anyone older is warned.
TEST_F(FedIncome, SplitIncomeOfAnAdultIsWarnedAbout) {
  PersonSlots[0].sectionCounts[155] = 1;
  PersonSlots[0].age = 17;
  CalcFedTotalDeductions();
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnSplitIncomeT1206HoweverSince], 0);
  PersonSlots[0].age = 18;
  CalcFedTotalDeductions();
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnSplitIncomeT1206HoweverSince], 1);
}

// The net income the user gave for a person who files elsewhere replaces
// line 234.
TEST_F(FedIncome, NetIncomeGivenReplacesLine234) {
  CurResults[kLine150TotalIncome] = 30'000'00;
  CurResults[kLine233TotalDeductions] = 1'000'00;
  CalcFedNetIncomeBeforeAdj();
  EXPECT_EQ(R(kLine234NetIncomeBefore), 29'000'00);
  CurResults[kExtNetIncome] = 12'000'00;
  CalcFedNetIncomeBeforeAdj();
  EXPECT_EQ(R(kLine234NetIncomeBefore), 12'000'00);
}

// Social assistance of a couple (each 5,000.00 received, 1,000.00 of it
// reported in result 1137, so 4,000.00 each to share) goes to the spouse
// with the higher net income before social assistance.
TEST_F(FedIncome, SocialAssistanceOfACouple) {
  const struct {
    const char* what;
    int32_t mode;
    uint8_t category1;
    int64_t net0, line145of0, net1;
    int64_t out145of0, out145of1;
  } cases[] = {
      {"second spouse higher", 1, 2, 20'000'00, 0, 30'000'00, 1'000'00, 9'000'00},
      {"first spouse higher", 1, 2, 30'000'00, 0, 20'000'00, 9'000'00, 1'000'00},
      // 32,000 less the 12,000 of line 145 already in it: 20,000.
      {"line 145 taken off net income", 1, 2, 32'000'00, 12'000'00, 30'000'00, 1'000'00, 9'000'00},
      {"equal net incomes", 1, 2, 25'000'00, 0, 25'000'00, 5'000'00, 5'000'00},
      {"not living as a couple", 1, 1, 20'000'00, 0, 30'000'00, 5'000'00, 5'000'00},
      {"at the round preparation", 0, 2, 20'000'00, 0, 30'000'00, 5'000'00, 5'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = c.category1;
    const int64_t net[2] = {c.net0, c.net1};
    for (int s = 0; s < 2; ++s) {
      int64_t* r = PersonSlots[s].results;
      r[kLine234NetIncomeBefore] = net[s];
      r[kResMemberClaimAmountAlt] = 5'000'00;
      r[kResSocialAssistanceAmount] = 1'000'00;
      r[kResWorkersCompensationComponent] = 200'00;
    }
    PersonSlots[0].results[kLine145SocialAssistancePayments] = c.line145of0;
    SelectPerson(1);
    CalcFedBenefitLines(c.mode);
    EXPECT_EQ(CurrentPerson, 1);
    const int64_t expected145[2] = {c.out145of0, c.out145of1};
    for (int s = 0; s < 2; ++s) {
      const int64_t* r = PersonSlots[s].results;
      EXPECT_EQ(r[kLine144WorkersCompensationBenefits], 200'00) << s;
      EXPECT_EQ(r[kLine145SocialAssistancePayments], expected145[s]) << s;
      EXPECT_EQ(r[kLine147], expected145[s] + 200'00) << s;
      EXPECT_EQ(r[kLine250OtherPaymentsDeduction], expected145[s] + 200'00) << s;
      // Mode 1 totals the income again: line 147 is all of it here.
      if (c.mode == 1) {
        EXPECT_EQ(r[kLine150TotalIncome], expected145[s] + 200'00) << s;
        EXPECT_EQ(r[kLine234NetIncomeBefore], expected145[s] + 200'00) << s;
      } else {
        EXPECT_EQ(r[kLine234NetIncomeBefore], net[s]) << s;
      }
    }
  }
}

// Each spouse's overrides of the benefit lines reach that spouse's lines
// only, whoever is current and in either mode, and the current person stays
// selected.
TEST_F(FedIncome, BenefitLineOverridesStayWithTheirPerson) {
  for (int32_t run = 0; run < 4; ++run) {
    const int32_t current = run % 2;
    const int32_t mode = run / 2;
    SetUp();
    CoupleFlag = 1;
    testsupport::GivePersonData(0, StreamItem(14208, "50.00 -144"));
    testsupport::GivePersonData(1, StreamItem(14208, "300.00 146") + StreamItem(14208, "10.00 -250"));
    for (int s = 0; s < 2; ++s) PersonSlots[s].results[kResWorkersCompensationComponent] = 200'00;
    SelectPerson(current);
    CalcFedBenefitLines(mode);
    EXPECT_EQ(CurrentPerson, current);
    EXPECT_EQ(CurResults, PersonSlots[current].results);
    const int64_t* r0 = PersonSlots[0].results;
    const int64_t* r1 = PersonSlots[1].results;
    EXPECT_EQ(r0[kLine144WorkersCompensationBenefits], 250'00) << run;
    EXPECT_EQ(r0[kLine146NetSupplements], 0) << run;
    EXPECT_EQ(r0[kLine250OtherPaymentsDeduction], 250'00) << run;
    EXPECT_EQ(r1[kLine144WorkersCompensationBenefits], 200'00) << run;
    EXPECT_EQ(r1[kLine146NetSupplements], 300'00) << run;
    EXPECT_EQ(r1[kLine147], 500'00) << run;
    EXPECT_EQ(r1[kLine250OtherPaymentsDeduction], 510'00) << run;
    for (int32_t s = 0; s < 2; ++s) testsupport::ReleasePersonData(s);
  }
}

}  // namespace
