// The steps of the passes that bring the dependants' member blocks into the
// returns of the applicant and the spouse: the medical candidates of the
// federal pass, and the marks, the income test and the sharing of the
// Quebec amounts of the Quebec pass.
//
// 2005 figures: basic personal amount 8,648.00; Quebec dependant base
// 2,585.00; the least credit amount an adult member keeps in the Quebec
// income test 165.00; Quebec credit rate 20 %.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/familyclaims.h"
#include "calc/optimiser.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"

namespace {

constexpr int kMembers = 4;
constexpr unsigned char kFree = kNoMemberIndex;

class FamilySteps : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    CoupleFlag = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    std::memset(entries_, 0, sizeof entries_);
    for (int i = 0; i < kMembers; ++i) {
      MemberBlock& b = blocks_[i];
      testsupport::MarkNoSharesGiven(b);
      b.familyEntry = &entries_[i];
    }
    MemberBlocks = blocks_;
    MemberCount = 1;
    ResetFamilyMemberValues();
    std::memset(&Optimiser, 0, sizeof Optimiser);
    Optimiser.shareRatio = 1.0;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    MemberBlocks = nullptr;
    MemberCount = 0;
    CoupleFlag = 0;
    ResetFamilyMemberValues();
    SelectPerson(0);
  }
  // The member lists of the Quebec test: list A and list B, equal length.
  void Lists(std::initializer_list<unsigned char> a, std::initializer_list<unsigned char> b) {
    std::memcpy(listA_, a.begin(), a.size());
    std::memcpy(listB_, b.begin(), b.size());
    lists_.size = static_cast<uint32_t>(a.size());
    lists_.first = listA_;
    lists_.second = listB_;
  }
  static int64_t R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
  static void SetR(int32_t slot, int entry, int64_t value) { PersonSlots[slot].results[entry] = value; }

  MemberBlock blocks_[kMembers];
  PersDBRec entries_[kMembers];
  unsigned char listA_[8] = {};
  unsigned char listB_[8] = {};
  BufferPair lists_{};
};

// ---- Federal pass: medical candidates ----

// A minor child whose own net income cannot use its medical expenses:
// max(net income - 8,648.00, 0) below the expenses.
TEST_F(FamilySteps, MedicalCandidates) {
  struct Case {
    const char* name;
    int64_t netIncome;
    int32_t age, relationship;
    bool candidate;
  } cases[] = {
      {"child aged 17, income below the basic amount", 5'000'00, 17, 3, true},
      // 9,000.00 - 8,648.00 = 352.00, below 500.00.
      {"income 352.00 above the basic amount", 9'000'00, 17, 4, true},
      // 9,200.00 - 8,648.00 = 552.00, not below 500.00.
      {"income 552.00 above the basic amount", 9'200'00, 17, 3, false},
      {"aged 18", 0, 18, 3, false},
      {"a niece", 0, 10, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetR(0, kLine331OtherDependantsMedical, 77'00);
    MemberCount = 2;
    blocks_[0].MedicalTransferPair[0] = 500'00;
    blocks_[0].NetIncome = c.netIncome;
    blocks_[0].AgeYears = c.age;
    blocks_[0].Relationship = c.relationship;
    blocks_[1].MedicalTransferPair[0] = 0;  // nothing to transfer
    blocks_[1].AgeYears = 5;
    blocks_[1].Relationship = 3;
    CalcMemberEligibleDependant();
    EXPECT_EQ(MedicalCandidatesTotal, c.candidate ? 500'00 : 0);
    EXPECT_EQ(blocks_[0].MedicalCandidateMark, c.candidate ? 1 : 0);
    EXPECT_EQ(blocks_[1].MedicalCandidateMark, 0);
    EXPECT_EQ(R(0, kLine331OtherDependantsMedical), 0);
  }
}

TEST_F(FamilySteps, PositiveQuebecMedicalAmountsAreMarked) {
  MemberCount = 2;
  blocks_[0].MedicalTransferPair[1] = 1'00;
  blocks_[1].MedicalTransferPair[0] = 1'00;  // federal only
  SumPositiveMemberAmounts();
  EXPECT_EQ(blocks_[0].PositiveAmountMark, 1);
  EXPECT_EQ(blocks_[1].PositiveAmountMark, 0);
}

// ---- Quebec pass: the income test ----

// Member 1 fails the test: an adult student with no amount of its own
// (its income 2,585.00 takes all of the base) and a Quebec base amount of
// 100.00, below 0 + 100.00 + 165.00.  Member 0 passes: its amount 2,585.00
// + 1,780.00 = 4,365.00 gives a credit of 873.00, above 500.00 + 165.00.
TEST_F(FamilySteps, QuebecIncomeTest) {
  MemberCount = 2;
  MemberBlock& pass = blocks_[0];
  pass.AgeYears = 20;
  pass.QueStudentAmount = 1'780'00;
  pass.QueBaseAmount = 500'00;
  MemberBlock& fail = blocks_[1];
  fail.AgeYears = 20;
  fail.QueNetIncome = 2'585'00;
  fail.QueBaseAmount = 100'00;
  fail.QueDependantAmount = 2'000'00;
  fail.QueStudentTransferFlag = 1;
  fail.QueDependantFlag = 1;
  fail.ReconsiderMark = 1;
  Optimiser.sharedDependantSum1 = 5'000'00;
  QueAmountMemberCount = 2;
  QueListCursorA = 1;
  QueListCursorB = 1;
  // Free places and bytes that are no member index are passed over.
  Lists({1, kFree, 9, 0}, {kFree, 1, 0, 2});
  CheckQueMemberIncome(&lists_);

  EXPECT_EQ(fail.IncomeTestCounters[1], 1);
  EXPECT_EQ(fail.IncomeTestCounters[0], 0);
  EXPECT_EQ(fail.QueDependantAmount, 0);
  EXPECT_EQ(Optimiser.sharedDependantSum1, 3'000'00);
  EXPECT_EQ(fail.QueStudentTransferFlag, 0);
  EXPECT_EQ(fail.QueDependantFlag, 0);
  EXPECT_EQ(fail.ReconsiderMark, 0);
  EXPECT_EQ(entries_[1].rerunFlag, 1);
  EXPECT_EQ(QueAmountMemberCount, 1);
  EXPECT_EQ(QueListCursorA, 0) << "the next member of list A";
  EXPECT_EQ(QueListCursorB, 0) << "the next member of list B";
  // Member 0 passed, but it heads list A now with a base amount.
  EXPECT_EQ(pass.IncomeTestCounters[1], 0);
  EXPECT_EQ(entries_[0].rerunFlag, 1);
  EXPECT_EQ(CurrentPerson, 0);
}

// A member aged 18 has no minimum and counts in the first counter; the
// last member of a list leaves its cursor at -1.
TEST_F(FamilySteps, QuebecIncomeTestAt18) {
  blocks_[0].AgeYears = 18;
  blocks_[0].QueNetIncome = 2'585'00;
  blocks_[0].QueBaseAmount = 1'00;
  QueListCursorA = 0;
  QueListCursorB = 0;
  Lists({0}, {0});
  CheckQueMemberIncome(&lists_);
  EXPECT_EQ(blocks_[0].IncomeTestCounters[0], 1);
  EXPECT_EQ(QueListCursorA, -1);
  EXPECT_EQ(QueListCursorB, -1);

  // Aged 18 with no base amount: nothing to fail.
  SetUp();
  blocks_[0].AgeYears = 18;
  blocks_[0].QueNetIncome = 2'585'00;
  Lists({0}, {0});
  CheckQueMemberIncome(&lists_);
  EXPECT_EQ(blocks_[0].IncomeTestCounters[0], 0);
}

// Once a change test has started in the pass no member is tested, but the
// reconsider marks still ask for a re-run; no lists at all does the same.
TEST_F(FamilySteps, QuebecIncomeTestOnlyBeforeTheChangeTests) {
  MemberCount = 2;
  for (MemberBlock& b : blocks_) {
    b.AgeYears = 20;
    b.QueBaseAmount = 100'00;
    b.QueNetIncome = 2'585'00;
  }
  blocks_[1].ReconsiderMark = 1;
  Optimiser.stepCounter = 1;
  Lists({0, 1}, {0, 1});
  CheckQueMemberIncome(&lists_);
  EXPECT_EQ(blocks_[0].IncomeTestCounters[1], 0);
  EXPECT_EQ(entries_[0].rerunFlag, 0);
  EXPECT_EQ(entries_[1].rerunFlag, 1);

  SetUp();
  MemberCount = 2;
  blocks_[1].QueBaseAmount = 100'00;
  blocks_[1].ReconsiderMark = 1;
  CheckQueMemberIncome(nullptr);
  EXPECT_EQ(entries_[1].rerunFlag, 1);
}

// ---- Quebec pass: sharing the amounts ----

// By the optimiser's ratio: slot 0 takes the ratio of the sums, slot 1 the
// rest; the spouse with the larger taxable income who files in Quebec
// takes them all.  Person amounts take the ratio on both sides.
TEST_F(FamilySteps, ShareByTheOptimiserRatio) {
  CoupleFlag = 1;
  Optimiser.shareRatio = 0.6;
  Optimiser.sharedDependantSum1 = 1'000'00;
  Optimiser.sharedDependantSum2 = 2'000'00;
  Optimiser.personSums[0] = 300'00;
  Optimiser.personSums[1] = 200'00;
  SetR(0, kQueLine299TaxableIncome, 40'000'00);
  SetR(1, kQueLine299TaxableIncome, 30'000'00);
  ShareQueMemberAmounts();
  EXPECT_EQ(R(0, kQueForm21000Line27), 600'00);
  EXPECT_EQ(R(0, kQueForm21000Line45), 1'200'00);
  EXPECT_EQ(R(1, kQueForm21000Line27), 400'00);
  EXPECT_EQ(R(1, kQueForm21000Line45), 800'00);
  EXPECT_EQ(R(0, kResQuePersonAmount), 180'00);
  EXPECT_EQ(R(1, kResQuePersonAmount), 120'00);

  SetR(1, kQueLine299TaxableIncome, 50'000'00);
  PersonSlots[1].QuebecReturn = 1;
  // Slot 0 resident half the year (factor 1), bankrupt for half of it
  // (factor 2): lines 27 and 45 by both, the person amount by factor 2.
  PersonSlots[0].ProrationFactor1 = 0.5;
  PersonSlots[0].ProrationFactor2 = 0.5;
  ShareQueMemberAmounts();
  EXPECT_EQ(R(0, kQueForm21000Line27), 0);
  EXPECT_EQ(R(0, kQueForm21000Line45), 0);
  EXPECT_EQ(R(1, kQueForm21000Line27), 1'000'00);
  EXPECT_EQ(R(1, kQueForm21000Line45), 2'000'00);
  EXPECT_EQ(R(0, kResQuePersonAmount), 90'00);  // 180.00 x 0.5
}

// Member by member: the spouses' given amounts become shares of the
// member's amount, a missing one taking the rest; two given amounts never
// pass the amount together and no share passes 1.0; a member without
// shares goes whole to the larger taxable income (slot 0 on equality),
// and its shares stay not given.
TEST_F(FamilySteps, ShareMemberByMember) {
  struct Case {
    const char* name;
    int64_t given0, given1;
    double share0, share1;
    int64_t taxable0, taxable1;
    int64_t line27Slot0, line27Slot1;
  } cases[] = {
      {"applicant gives 1,000.00", 1'000'00, -1, -1.0, -1.0, 0, 0, 1'000'00, 2'000'00},
      {"spouse gives 1,000.00", -1, 1'000'00, -1.0, -1.0, 0, 0, 2'000'00, 1'000'00},
      {"more than the amount", 5'000'00, -1, -1.0, -1.0, 0, 0, 3'000'00, 0},
      {"two amounts beyond the amount", 2'500'00, 2'500'00, -1.0, -1.0, 0, 0, 2'500'00, 500'00},
      {"shares given", -1, -1, 0.7, 0.3, 0, 0, 2'100'00, 900'00},
      {"none given, slot 0 larger", -1, -1, -1.0, -1.0, 40'000'00, 30'000'00, 3'000'00, 0},
      {"none given, equal", -1, -1, -1.0, -1.0, 40'000'00, 40'000'00, 3'000'00, 0},
      {"none given, slot 1 larger", -1, -1, -1.0, -1.0, 30'000'00, 40'000'00, 0, 3'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    CoupleFlag = 1;
    QueDependantShareMode = 1;
    MemberCount = 2;
    MemberBlock& b = blocks_[0];
    b.QueDependantAmount = 3'000'00;
    b.QueStudentTransferFlag = 1;
    b.AmountPair1[0] = c.given0;
    b.AmountPair1[1] = c.given1;
    b.SharePair1[0] = c.share0;
    b.SharePair1[1] = c.share1;
    blocks_[1].QueDependantAmount = 900'00;  // on no line: adds nothing
    SetR(0, kQueLine299TaxableIncome, c.taxable0);
    SetR(1, kQueLine299TaxableIncome, c.taxable1);
    ShareQueMemberAmounts();
    EXPECT_EQ(R(0, kQueForm21000Line27), c.line27Slot0);
    EXPECT_EQ(R(1, kQueForm21000Line27), c.line27Slot1);
    EXPECT_EQ(R(0, kQueForm21000Line45) + R(1, kQueForm21000Line45), 0);
    EXPECT_LE(b.SharePair1[0] + b.SharePair1[1], 1.0 + 1e-12);
    if (c.given0 < 0 && c.given1 < 0 && c.share0 < 0) {
      EXPECT_EQ(b.SharePair1[0], -1.0);
      EXPECT_EQ(b.SharePair1[1], -1.0);
    }
  }
}

// Line 45 for an adult member, and the person amounts member by member
// whatever the member's flags.
TEST_F(FamilySteps, ShareLine45AndPersonAmountsByMember) {
  CoupleFlag = 1;
  QueDependantShareMode = 1;
  QuePersonShareMode = 1;
  MemberBlock& b = blocks_[0];
  b.QueAdultTransferFlag = 1;
  b.QueDependantAmount = 2'000'00;
  b.SharePair1[0] = 0.25;
  b.SharePair1[1] = 0.75;
  b.QuePersonAmount = 1'000'00;
  b.AmountPair3[1] = 600'00;
  ShareQueMemberAmounts();
  EXPECT_EQ(R(0, kQueForm21000Line45), 500'00);
  EXPECT_EQ(R(1, kQueForm21000Line45), 1'500'00);
  EXPECT_EQ(R(0, kResQuePersonAmount), 400'00);
  EXPECT_EQ(R(1, kResQuePersonAmount), 600'00);
}

// A single parent keeps the whole member amount, whatever the empty spouse
// slot holds.
TEST_F(FamilySteps, SingleParentTakesTheMemberAmount) {
  QueDependantShareMode = 1;
  blocks_[0].QueStudentTransferFlag = 1;
  blocks_[0].QueDependantAmount = 3'000'00;
  SetR(0, kQueLine299TaxableIncome, -1'000'00);
  ShareQueMemberAmounts();
  EXPECT_EQ(R(0, kQueForm21000Line27), 3'000'00);
}

}  // namespace
