// Medical expenses of the family: the thresholds, the other dependants, the
// dated items of the twelve-month period and who of the couple claims.
//
// 2005 figures: threshold 3 % of net income, at most 1,844.00 (1,813.00 in
// 2004); other dependants' allowable expenses at most 10,000.00 (5,000.00 in
// 2004); credit rate 15 %; basic personal amount 8,648.00.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/familyclaims.h"
#include "calc/medical.h"
#include "federal/creditcalcs.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

using testsupport::SectionInstance;
using testsupport::StreamItem;

namespace {

class MedicalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
    MedicalCandidatesTotal = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = nullptr;
    MemberCount = 0;
    for (int s = 0; s < 2; ++s) {
      PersonSlots[s].ProrationFactor2 = 1.0;
      PersonSlots[s].personType = s == 0 ? kPersonApplicant : kPersonSpouse;
    }
    SelectPerson(0);
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    CoupleFlag = 0;
    MedicalCandidatesTotal = 0;
    SelectPerson(0);
  }
  static int64_t* R(int s) { return PersonSlots[s].results; }
  MemberBlock blocks_[3];
};

// Single person with 3,000.00 of expenses: threshold min(3 % x net income,
// 1,844.00); line 332 = 3,000.00 - threshold; the tax figure drops by 15 %
// of line 332.
TEST_F(MedicalTest, TheThresholdDependsOnNetIncome) {
  const struct {
    int64_t net;
    int64_t threshold;
  } cases[] = {{50'000'00, 1'500'00}, {80'000'00, 1'844'00}, {0, 0}};
  for (const auto& c : cases) {
    SetUp();
    R(0)[kResNetIncomeFloored0] = c.net;
    R(0)[kResFedMedicalExpenseAmountSlips] = 3'000'00;
    R(0)[kExtCreditRoom] = 2'000'00;
    CalcMedicalExpenses();
    EXPECT_EQ(R(0)[kResMedicalExpensesThreshold], c.threshold) << c.net;
    EXPECT_EQ(R(0)[kLine330MedicalExpensesClaimed], 3'000'00);
    EXPECT_EQ(R(0)[kLine332MedicalExpenses], 3'000'00 - c.threshold);
    EXPECT_EQ(R(0)[kExtCreditRoom], 2'000'00 - ApplyRate(3'000'00 - c.threshold, 0.15));
  }
}

// A dependant's allowable expenses are capped: 12,000.00 with no income
// gives 10,000.00 in 2005 and 5,000.00 in 2004; an index beyond the blocks 0.
TEST_F(MedicalTest, DependantMedicalIsCapped) {
  blocks_[0].MedicalTransferPair[0] = 12'000'00;
  blocks_[1].MedicalTransferPair[0] = 2'000'00;
  blocks_[1].NetIncome = 20'000'00;  // threshold 600.00
  MemberBlocks = blocks_;
  MemberCount = 2;
  EXPECT_EQ(GetDependantMedical(0), 10'000'00);
  EXPECT_EQ(GetDependantMedical(1), 1'400'00);
  EXPECT_EQ(GetDependantMedical(2), 0);
  EXPECT_EQ(GetDependantMedical(-1), 0);
  InitYearParameters(2004);
  EXPECT_EQ(GetDependantMedical(0), 5'000'00);
  InitYearParameters(2005);
}

// The applicant takes the qualifying members while his tax lasts; a child
// under 18 is no other dependant; with no tax nobody is claimed.
TEST_F(MedicalTest, OtherDependantsFollowTheTax) {
  blocks_[0].MedicalTransferPair[0] = 1'000'00;  // an adult: qualifies
  blocks_[0].Relationship = 5;
  blocks_[1].MedicalTransferPair[0] = 800'00;    // a child of 10: does not
  blocks_[1].Relationship = 3;
  blocks_[1].AgeYears = 10;
  blocks_[2].MedicalTransferPair[0] = 500'00;    // a son of 20: qualifies
  blocks_[2].Relationship = 3;
  blocks_[2].AgeYears = 20;
  MemberBlocks = blocks_;
  MemberCount = 3;
  CoupleFlag = 1;
  const int64_t tax[2] = {100'00, 50'00};  // 1,000.00 x 15 % uses the applicant's tax
  AllocateDependantMedical(tax, 1);
  EXPECT_EQ(R(0)[kLine331OtherDependantsMedical], 1'000'00);
  EXPECT_EQ(R(1)[kLine331OtherDependantsMedical], 500'00);
  EXPECT_EQ(MedicalClaimedBy(0), 1);
  EXPECT_EQ(MedicalClaimedBy(1), 0);
  EXPECT_EQ(MedicalClaimedBy(2), 2);

  R(0)[kLine331OtherDependantsMedical] = 0;
  const int64_t none[2] = {0, 0};
  AllocateDependantMedical(none, 0);
  EXPECT_EQ(R(0)[kLine331OtherDependantsMedical], 0);
  EXPECT_EQ(MedicalClaimedBy(0), 0);

  EXPECT_EQ(CalcOtherDependantsMedical(1), 1'500'00);
  EXPECT_EQ(MedicalClaimedBy(2), 2);
}

// The twelve-month period ending 31-12-2005: an item 366 days before is left
// out in 2005 (365 days) but counts in 2004 (366 days); one after the end is
// left out; an undated one counts.  The end date comes from the latest item.
TEST_F(MedicalTest, DatedItemsOfThePeriod) {
  for (const int year : {2005, 2004}) {
    SetUp();
    InitYearParameters(year);
    testsupport::LoadApplicantSections(SectionInstance(
        145, StreamItem(15053, "100.00 31-12-2005") + StreamItem(15053, "20.00 31-12-2004") +
                 StreamItem(15053, "3.00 30-12-2004") + StreamItem(15053, "0.40 no date")));
    LoadMedicalPeriod();
    EXPECT_STREQ(PersonSlots[0].MedicalPeriodDates[0], "31-12-2005");
    int64_t total = 0;
    SumMedicalExpensesInPeriod(&total, 1);
    EXPECT_EQ(total, year == 2005 ? 120'40 : 123'40) << year;
    std::strcpy(PersonSlots[0].MedicalPeriodDates[0], "30-12-2005");
    total = 0;
    SumMedicalExpensesInPeriod(&total, 1);
    EXPECT_EQ(total, 23'40) << "the 31-12-2005 item is after the end";
    InitYearParameters(2005);
  }
}

// A dependant computed in slot 0 with no tax and no claim records: its
// transfer entry holds the empty marker, which is no entry like the
// not-computed marker; expenses below net income less the basic amount stay
// with it, others go to the parents (0 claimed).
TEST_F(MedicalTest, ADependantWithoutTransferEntry) {
  const struct {
    int64_t entry;
    int64_t net;
    int64_t claimed;
  } cases[] = {
      {kEmptyAmount, 0, 0},                 // nothing its tax can use
      {kNotComputed, 0, 0},
      {kEmptyAmount, 10'000'00, 1'000'00},  // 1,000.00 below 1,352.00: kept
      {400'00, 0, 400'00},                  // an entry caps the claim
  };
  for (const auto& c : cases) {
    SetUp();
    PersonSlots[0].personType = kPersonFamilyMember;
    R(0)[kResClaimTransferFirst] = c.entry;
    R(0)[kResNetIncomeFloored0] = c.net;
    R(0)[kResFedMedicalExpenseAmountSlips] = 1'000'00;
    R(0)[kExtCreditRoom] = 0;
    CalcMedicalExpenses();
    EXPECT_EQ(R(0)[kLine330MedicalExpensesClaimed], c.claimed) << c.entry << " " << c.net;
  }
}

// A couple with 3,000.00 of the spouse's expenses.  Applicant: net income
// 60,000.00 (threshold 1,800.00), tax figure 5,000.00; spouse: 20,000.00
// (threshold 600.00), tax figure 1,000.00.  Family tax if the applicant
// claims: 5,000.00 - 15 % x 1,200.00 + 1,000.00 = 5,820.00; if the spouse:
// 1,000.00 - 15 % x 2,400.00 + 5,000.00 = 5,640.00: the spouse claims,
// line 332 = 2,400.00.  Both choosing 28 clears the choices.
TEST_F(MedicalTest, TheSpouseWhoSavesMoreClaims) {
  for (const int64_t choice : {int64_t{0}, int64_t{28}}) {
    SetUp();
    CoupleFlag = 1;
    R(0)[kResNetIncomeFloored0] = 60'000'00;
    R(1)[kResNetIncomeFloored0] = 20'000'00;
    R(0)[kExtCreditRoom] = 5'000'00;
    R(1)[kExtCreditRoom] = 1'000'00;
    R(1)[kResFedMedicalExpenseAmountSlips] = 3'000'00;
    PersonSlots[0].OptimiserSettings[4] = PersonSlots[1].OptimiserSettings[4] = choice;
    CalcMedicalExpenses();
    EXPECT_EQ(R(0)[kLine330MedicalExpensesClaimed], 0);
    EXPECT_EQ(R(1)[kLine330MedicalExpensesClaimed], 3'000'00);
    EXPECT_EQ(R(1)[kLine332MedicalExpenses], 2'400'00);
    EXPECT_EQ(R(1)[kExtCreditRoom], 640'00);
    EXPECT_EQ(R(0)[kExtCreditRoom], 5'000'00);
    EXPECT_EQ(CurrentPerson, 0);
  }
  // Choice 10 of the applicant without dependants: each claims its own.
  SetUp();
  CoupleFlag = 1;
  R(0)[kResNetIncomeFloored0] = 60'000'00;
  R(1)[kResNetIncomeFloored0] = 20'000'00;
  R(0)[kResFedMedicalExpenseAmountSlips] = 2'000'00;
  R(1)[kResFedMedicalExpenseAmountSlips] = 3'000'00;
  PersonSlots[0].OptimiserSettings[4] = 10;
  CalcMedicalExpenses();
  EXPECT_EQ(R(0)[kLine330MedicalExpensesClaimed], 2'000'00);
  EXPECT_EQ(R(1)[kLine330MedicalExpensesClaimed], 3'000'00);
}

// Line 452 as the lines of each person store it equals the supplement the
// routine gives for that person's line 332 (family income 10,000.00 + 15,000.00
// is above the threshold, so the supplement is reduced but not nil), and the
// person selected before is selected after.
TEST_F(MedicalTest, EachPersonsSupplementIsTheRoutinesAmount) {
  SetUp();
  CoupleFlag = 1;
  for (int s = 0; s < 2; ++s) {
    PersonSlots[s].ProrationFactor1 = 1.0;
    PersonSlots[s].age = 40;
    R(s)[kLine101EmploymentIncome] = s == 0 ? 10'000'00 : 15'000'00;
    R(s)[kResNetIncomeFloored0] = R(s)[kLine101EmploymentIncome];
    R(s)[kExtCreditRoom] = 5'000'00;
  }
  PersonSlots[0].OptimiserSettings[4] = 10;  // each claims its own
  R(0)[kResFedMedicalExpenseAmountSlips] = 2'000'00;
  R(1)[kResFedMedicalExpenseAmountSlips] = 3'000'00;
  SelectPerson(1);
  CalcMedicalExpenses();
  EXPECT_EQ(CurrentPerson, 1);
  for (int s = 0; s < 2; ++s) {
    const int64_t line452 = R(s)[kLine452MedicalSupplement];
    EXPECT_GT(line452, 0) << s;
    EXPECT_EQ(line452, CalcMedicalSupplement(s, R(s)[kLine332MedicalExpenses], 0)) << s;
  }
}

// The supplement a claim would bring decides between spouses whose tax
// figures tie: only the spouse (slot 1) can have it (the applicant is 16),
// so the spouse claims the applicant's 3,000.00.  Net incomes of 8,000.00
// give each a threshold of 240.00; the spouse's supplement is 25 % of
// 2,760.00 = 690.00, which lowers the family tax of its claim.
TEST_F(MedicalTest, TheSupplementOfEachSpouseDecidesATie) {
  for (int32_t current = 0; current < 2; ++current) {
    SetUp();
    CoupleFlag = 1;
    for (int s = 0; s < 2; ++s) {
      PersonSlots[s].ProrationFactor1 = 1.0;
      PersonSlots[s].age = s == 0 ? 16 : 40;
      R(s)[kLine101EmploymentIncome] = 8'000'00;
      R(s)[kResNetIncomeFloored0] = 8'000'00;
      R(s)[kExtCreditRoom] = 1'000'00;
    }
    R(0)[kResFedMedicalExpenseAmountSlips] = 3'000'00;
    SelectPerson(current);
    CalcMedicalExpenses();
    EXPECT_EQ(CurrentPerson, current);
    EXPECT_EQ(R(0)[kLine330MedicalExpensesClaimed], 0) << current;
    EXPECT_EQ(R(1)[kLine330MedicalExpensesClaimed], 3'000'00) << current;
    EXPECT_EQ(R(1)[kLine452MedicalSupplement], 690'00) << current;
  }
}

}  // namespace
