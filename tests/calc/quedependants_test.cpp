// The Quebec amounts for dependants (form 21000): the student amount of
// line 27, the other-dependant amount of line 45, lines 17 and 19, the
// members' person amounts, the heads and the two ordered member lists of
// the Quebec income test.
//
// 2005 figures: dependant base 2,585.00; infirm supplement 3,780.00; term
// base 2,805.00 (line 17 = 2,805.00 - 2,585.00 = 220.00); single-parent
// amount 1,400.00 (line 19); credit rate 20 %, multiplier 5; impairment
// amount 2,200.00.  The line-22 statements give 0 to members not aged 18.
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
#include "tests/support/stream_builder.h"

namespace {

constexpr int kMembers = 3;
constexpr unsigned char kFree = kNoMemberIndex;

class QueDependants : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    CoupleFlag = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    for (MemberBlock& b : blocks_) {
      testsupport::MarkNoSharesGiven(b);
    }
    MemberBlocks = blocks_;
    MemberCount = 1;
    ResetFamilyMemberValues();
    AllocBufferPair(&pair_, 5);  // a size the member lists do not need
    ScratchPair = &pair_;
    SelectPerson(0);
  }
  void TearDown() override {
    ReleaseBufferPair(&pair_);
    ScratchPair = nullptr;
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    MemberBlocks = nullptr;
    MemberCount = 0;
    CoupleFlag = 0;
    ResetFamilyMemberValues();
    SelectPerson(0);
  }
  // An adult student counted on line 27.
  MemberBlock& Student(int i, int32_t age, int64_t income, int64_t studentAmount) {
    MemberBlock& b = blocks_[i];
    b.AgeYears = age;
    b.QueNetIncome = income;
    b.QueStudentAmount = studentAmount;
    b.StudentFlag = 1;
    b.QueStudentTransferFlag = 1;
    b.QueDependantFlag = 1;
    return b;
  }
  static int64_t R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }

  MemberBlock blocks_[kMembers];
  BufferPair pair_{};
};

// The only student, aged 19, income 1,000.00, one term (1,780.00): line 17
// is 220.00 and goes into its amount, 2,585.00 + 1,780.00 + 220.00 -
// 1,000.00 = 3,585.00; line 19 adds 1,400.00 for a single parent, not for a
// person living as a couple unless a status change of kind 6 was given.
TEST_F(QueDependants, OnlyStudentTakesLines17And19) {
  struct Case {
    const char* name;
    uint8_t singleParentMark;
    uint8_t coupleCategory;
    uint8_t kind6;
    int64_t line19;
  } cases[] = {
      {"not a single parent", 0, 1, 0, 0},
      {"single parent", 1, 1, 0, 1'400'00},
      {"single parent living as a couple", 1, 2, 0, 0},
      {"single parent living as a couple, kind 6", 1, 2, 1, 1'400'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Student(0, 19, 1'000'00, 1'780'00).SingleParentMark = c.singleParentMark;
    PersonSlots[0].coupleCategory = c.coupleCategory;
    PersonSlots[0].StatusChangeKind6Mark = c.kind6;
    CalcQueChildAmounts();
    EXPECT_EQ(R(0, kQueForm21000Line17), 220'00);
    EXPECT_EQ(R(0, kQueForm21000Line19), c.line19);
    EXPECT_EQ(blocks_[0].QueDependantAmount, 3'585'00 + c.line19);
    EXPECT_EQ(blocks_[0].QueStudentTransferFlag, 1);
    EXPECT_EQ(blocks_[0].QueMarks & 0x01, 0x01);
    EXPECT_EQ(QueListCursorB, 0);
    EXPECT_EQ(QueStudentCount, 1);
    EXPECT_EQ(QueAmountMemberCount, 1);
    ASSERT_EQ(pair_.size, 1u);
    EXPECT_EQ(pair_.first[0], 0);
    EXPECT_EQ(pair_.second[0], 0);
  }
}

// The user's amount for line 17 replaces it, in the student's amount too;
// a couple's other spouse gets a copy of line 17.
TEST_F(QueDependants, Line17OverrideAndCopy) {
  CoupleFlag = 1;
  testsupport::GivePersonData(0, testsupport::StreamItem(14208, "300.00 21017"));
  SelectPerson(0);
  Student(0, 19, 1'000'00, 1'780'00);
  CalcQueChildAmounts();
  EXPECT_EQ(R(0, kQueForm21000Line17), 300'00);
  EXPECT_EQ(R(1, kResEntry964), 300'00);
  // 2,585.00 + 1,780.00 + 300.00 - 1,000.00.
  EXPECT_EQ(blocks_[0].QueDependantAmount, 3'665'00);
}

// An infirm student aged 20 with an income of 3,000.00: as a student
// 2,585.00 + 1,780.00 + 220.00 - 3,000.00 = 1,585.00, as another dependant
// 2,585.00 + 3,780.00 - 3,000.00 = 3,365.00: it moves to line 45.
TEST_F(QueDependants, StudentBetterOffOnLine45) {
  MemberBlock& b = Student(0, 20, 3'000'00, 1'780'00);
  b.QueInfirmityFlag = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(b.QueStudentTransferFlag, 0);
  EXPECT_EQ(b.QueAdultTransferFlag, 1);
  EXPECT_EQ(b.QueDependantAmount, 3'365'00);
  EXPECT_EQ(QueListCursorB, -1);
  EXPECT_EQ(pair_.size, 0u) << "no student left for the lists";
}

// A student of a kind-1 claim takes the cursor and, no other student
// having taken them, lines 17 and 19: aged 20, income 1,000.00, single
// parent: 2,585.00 + 1,780.00 + 220.00 + 1,400.00 - 1,000.00 = 4,985.00.
TEST_F(QueDependants, KindOneStudentTakesTheLines) {
  MemberBlock& adult = Student(0, 20, 1'000'00, 1'780'00);
  adult.ClaimKind1Seen = 1;
  adult.SingleParentMark = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(QueListCursorB, 0);
  EXPECT_EQ(R(0, kQueForm21000Line17), 220'00);
  EXPECT_EQ(R(0, kQueForm21000Line19), 1'400'00);
  EXPECT_EQ(adult.QueDependantAmount, 4'985'00);
  EXPECT_EQ(pair_.size, 0u) << "a kind-1 student is in no list";
}

// A minor student takes its student amount less its income, 1,780.00 -
// 500.00 = 1,280.00, and counts twice: as a minor and for its amount.
TEST_F(QueDependants, MinorStudent) {
  MemberBlock& minor = Student(0, 15, 500'00, 1'780'00);
  minor.QueMinorFlag = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(minor.QueDependantAmount, 1'280'00);
  EXPECT_EQ(QueAmountMemberCount, 2);
  EXPECT_EQ(QueListCursorB, -1);
}

// Lists as long as the longer map, free places "none".  Two students with
// the same income 2,685.00 (list A keeps the first) but different totals:
// member 0 as the student of lines 17 and 19 gives 2,585.00 + 1,780.00 +
// 220.00 - 2,685.00 = 1,900.00 and member 1 without them nothing, total
// 1,900.00; member 0 without them 1,680.00 and member 1 with them
// 2,805.00 - 2,685.00 = 120.00, total 1,800.00.
TEST_F(QueDependants, ListsSizedByTheLongerMap) {
  MemberCount = 2;
  Student(0, 20, 2'685'00, 1'780'00);
  Student(1, 19, 2'685'00, 0);
  CalcQueChildAmounts();
  ASSERT_EQ(pair_.size, 2u);
  EXPECT_EQ(pair_.first[0], 0);
  EXPECT_EQ(pair_.first[1], kFree);
  EXPECT_EQ(pair_.second[0], 0);
  EXPECT_EQ(pair_.second[1], 1);
  EXPECT_EQ(QueListCursorB, 0);
  EXPECT_EQ(ScratchPair, &pair_);

  // The other way: incomes 1,000.00 and 1,500.00, equal totals 6,450.00
  // (3,585.00 + 2,865.00 and 3,365.00 + 3,085.00): list B keeps the first;
  // the later student with an equal total takes the cursor.
  SetUp();
  MemberCount = 2;
  Student(0, 20, 1'000'00, 1'780'00);
  Student(1, 19, 1'500'00, 1'780'00);
  CalcQueChildAmounts();
  ASSERT_EQ(pair_.size, 2u);
  EXPECT_EQ(pair_.first[0], 0);
  EXPECT_EQ(pair_.first[1], 1);
  EXPECT_EQ(pair_.second[0], 0);
  EXPECT_EQ(pair_.second[1], kFree);
  EXPECT_EQ(QueListCursorB, 1);
  // Only the cursor's student takes lines 17 and 19 in its amount.
  EXPECT_EQ(blocks_[0].QueDependantAmount, 3'365'00);
  EXPECT_EQ(blocks_[1].QueDependantAmount, 3'085'00);
}

// The lists built here feed the Quebec income test: the free place of
// list A is passed over, so member 0 is tested once.  Its amount as the
// cursor's student is 1,900.00, a credit of 380.00, below its base amount:
// it fails, its amount leaves the shared sum and the cursor of list B moves
// to member 1.
TEST_F(QueDependants, ListsFeedTheIncomeTest) {
  MemberCount = 2;
  Student(0, 20, 2'685'00, 1'780'00);
  Student(1, 19, 2'685'00, 0);
  CalcQueChildAmounts();
  ASSERT_EQ(blocks_[0].QueDependantAmount, 1'900'00);
  ASSERT_EQ(QueListCursorA, 1) << "the younger of equal incomes";
  std::memset(&Optimiser, 0, sizeof Optimiser);
  Optimiser.sharedDependantSum1 = 1'900'00;
  blocks_[0].QueBaseAmount = 1'000'00;
  CheckQueMemberIncome(ScratchPair);
  EXPECT_EQ(blocks_[0].IncomeTestCounters[1], 1);
  EXPECT_EQ(Optimiser.sharedDependantSum1, 0);
  EXPECT_EQ(QueListCursorB, 1);
  EXPECT_EQ(QueListCursorA, 1);
}

// The head of list A: the least income, the younger on equal incomes; a
// member with the kind-20 answer holds it; a refusal keeps a member out.
TEST_F(QueDependants, HeadOfListA) {
  MemberCount = 3;
  for (int i = 0; i < kMembers; ++i) {
    blocks_[i].QueDependantFlag = 1;
    blocks_[i].QueNetIncome = 500'00;
    blocks_[i].AgeYears = 12 - 2 * i;  // oldest first
  }
  CalcQueChildAmounts();
  EXPECT_EQ(QueListCursorA, 2) << "the youngest of equal incomes";
  EXPECT_EQ(blocks_[2].QueMarks & 0x10, 0x10);
  EXPECT_EQ(blocks_[0].QueMarks & 0x10, 0);

  blocks_[2].TransferRefusalBits = 0x02;
  blocks_[0].TransferRefusalBits = 0x01;
  blocks_[1].QueNetIncome = 0;
  CalcQueChildAmounts();
  EXPECT_EQ(QueListCursorA, 0) << "asked for, against a lower income";
  EXPECT_EQ(blocks_[2].QueMarks & 0x10, 0) << "the old mark is cleared";

  blocks_[0].TransferRefusalBits = 0;
  CalcQueChildAmounts();
  EXPECT_EQ(QueListCursorA, 1);
}

// Share modes follow any given share or amount; the student count leaves
// out members kept out of it; a member outside the country gets nothing.
TEST_F(QueDependants, ShareModesCountAndResidence) {
  MemberCount = 2;
  Student(0, 19, 1'000'00, 1'780'00).ResidenceFactor = 0.0;
  Student(1, 19, 1'000'00, 1'780'00).StudentCountExclusion = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(QueDependantShareMode, 0);
  EXPECT_EQ(QuePersonShareMode, 0);
  EXPECT_EQ(QueStudentCount, 1);
  EXPECT_EQ(blocks_[0].QueDependantAmount, 0);

  blocks_[1].AmountPair1[0] = 0;
  blocks_[0].SharePair2[1] = 0.0;
  CalcQueChildAmounts();
  EXPECT_EQ(QueDependantShareMode, 1);
  EXPECT_EQ(QuePersonShareMode, 1);
}

// The person amount: own amounts 10,000.00 give a credit of 2,000.00,
// 500.00 above line 401's 1,500.00; back to an amount 2,500.00, held at
// 2,200.00; times the current person's factor 1.
TEST_F(QueDependants, MemberPersonAmount) {
  MemberBlock& b = blocks_[0];
  b.QueOwnAmounts = 10'000'00;
  b.QueLine401 = 1'500'00;
  b.QueDisabilityFlag = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(b.QuePersonAmount, 2'200'00);
  PersonSlots[0].ProrationFactor1 = 0.5;
  CalcQueMemberAmount(0, 0, 0);
  EXPECT_EQ(b.QuePersonAmount, 1'100'00);
  // Lines 376 and 359 count as own amounts: 2,000.00 x 20 % = 400.00, less
  // 300.00 = 100.00, x 5 = 500.00, x 0.5.
  b.QueOwnAmounts = 0;
  b.QueLine376 = 1'500'00;
  b.QueLine359 = 500'00;
  b.QueLine401 = 300'00;
  CalcQueMemberAmount(0, 0, 0);
  EXPECT_EQ(b.QuePersonAmount, 250'00);
}

}  // namespace
