// The Quebec dependant-sharing step: the family's Quebec children, the
// work-premium child, the student designated for form 21000 lines 17 and
// 19 and the shares the client gave; and how a bad designation or share is
// kept out.
//
// 2005 figures: dependant base 2,585.00, one term 1,780.00, line 17 =
// 2,805.00 - 2,585.00 = 220.00, single-parent amount (line 19) 1,400.00.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "calc/familyclaims.h"
#include "calc/quedependantsharing.h"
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

class QueDependantSharing : public ::testing::Test {
 public:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    CoupleFlag = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    for (MemberBlock& b : blocks_) {
      testsupport::MarkNoSharesGiven(b);
    }
    MemberBlocks = blocks_;
    MemberCount = 0;
    ResetFamilyMemberValues();
    ScratchPair = nullptr;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    MemberBlocks = nullptr;
    MemberCount = 0;
    ResetFamilyMemberValues();
    SelectPerson(0);
  }
  // A child of the family: a minor, or a student aged age.
  MemberBlock& Child(int i, int32_t age, int64_t income) {
    MemberBlock& b = blocks_[i];
    b.AgeYears = age;
    b.QueNetIncome = income;
    b.RelatedChildFlag = 1;
    b.FamilyChildFlag = 1;
    b.QueDependantFlag = 1;
    b.QueMinorFlag = age <= 17 ? 1 : 0;
    MemberCount = std::max(MemberCount, i + 1);
    return b;
  }
  MemberBlock& Student(int i, int32_t age, int64_t income) {
    MemberBlock& b = Child(i, age, income);
    b.StudentFlag = 1;
    b.QueStudentTransferFlag = 1;
    b.QueStudentAmount = 1'780'00;
    return b;
  }
  static int64_t R(int entry) { return PersonSlots[0].results[entry]; }

  MemberBlock blocks_[kMembers];
};

// Which members count: children living in the family, under 18 or
// students, whom no claim keeps out.  The minors are the children of the
// child assistance (QueDependantCount).  The work premium takes the child
// with the least net income, the first of equal ones.
TEST_F(QueDependantSharing, CountsAndWorkPremiumChild) {
  struct Case {
    const char* what;
    void (*build)(QueDependantSharing*);
    int32_t children, minors, premiumChild;
  } cases[] = {
      {"no member", [](QueDependantSharing*) {}, 0, 0, -1},
      {"one child of 10", [](QueDependantSharing* t) { t->Child(0, 10, 0); }, 1, 1, 0},
      {"a student of 19 and a child of 10, equal incomes",
       [](QueDependantSharing* t) {
         t->Student(0, 19, 0);
         t->Child(1, 10, 0);
       },
       2, 1, 0},
      {"the younger child has the least income",
       [](QueDependantSharing* t) {
         t->Student(0, 19, 3'000'00);
         t->Child(1, 10, 500'00);
       },
       2, 1, 1},
      {"a nephew, a child away all year and a child kept out",
       [](QueDependantSharing* t) {
         t->Child(0, 12, 0).RelatedChildFlag = 0;
         t->Child(1, 12, 0).ResidenceFactor = 0.0;
         t->Child(2, 12, 0).QueDependantFlag = 0;
         t->Child(3, 15, 200'00);
       },
       1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.build(this);
    CountQueFamilyChildren();
    EXPECT_EQ(QueChildCount, c.children);
    EXPECT_EQ(QueDependantCount, c.minors);
    EXPECT_EQ(QueWorkPremiumChild, c.premiumChild);
  }
}

// Without member blocks nothing is counted and nobody designated, whatever
// the count says.
TEST_F(QueDependantSharing, NoMemberBlocks) {
  Student(0, 19, 0);
  CalcQueChildAmounts();
  MemberBlocks = nullptr;
  CountQueFamilyChildren();
  DesignateQueDependant();
  EXPECT_EQ(QueChildCount, 0);
  EXPECT_EQ(QueWorkPremiumChild, -1);
  EXPECT_EQ(QueDesignatedDependant, -1);
  EXPECT_EQ(QueSharesGiven, 0);
}

// The student of lines 17 and 19 is the designated dependant, only while it
// is a member in use claimed on line 27; a student index outside the member
// blocks, or a member that left line 27, designates nobody.
TEST_F(QueDependantSharing, DesignatedDependantStaysInTheMemberBlocks) {
  Student(0, 19, 0);
  Student(1, 20, 0);
  struct Case {
    const char* what;
    int32_t cursor;
    int32_t designated;
  } cases[] = {
      {"the second student", 1, 1},
      {"past the members in use", 2, -1},
      {"past the member blocks", 200, -1},
      {"negative", -7, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueListCursorB = c.cursor;
    DesignateQueDependant();
    EXPECT_EQ(QueDesignatedDependant, c.designated);
  }
  blocks_[1].QueStudentTransferFlag = 0;
  blocks_[1].QueAdultTransferFlag = 1;
  QueListCursorB = 1;
  DesignateQueDependant();
  EXPECT_EQ(QueDesignatedDependant, -1);
}

// Two students both asked for by a claim record (kind 1): the later one is
// designated, and only it takes lines 17 and 19 into its amount:
// 2,585.00 + 1,780.00 + 220.00 (+ 1,400.00 for a single parent) less its
// income; the other gets 2,585.00 + 1,780.00 = 4,365.00.
TEST_F(QueDependantSharing, TwoStudentsAskedForTheLaterStands) {
  Student(0, 21, 0).ClaimKind1Seen = 1;
  MemberBlock& later = Student(1, 19, 1'000'00);
  later.ClaimKind1Seen = 1;
  later.SingleParentMark = 1;
  CalcQueChildAmounts();
  EXPECT_EQ(QueDesignatedDependant, 1);
  EXPECT_EQ(R(kQueForm21000Line17), 220'00);
  EXPECT_EQ(R(kQueForm21000Line19), 1'400'00);
  EXPECT_EQ(blocks_[1].QueDependantAmount, 2'585'00 + 1'780'00 + 220'00 + 1'400'00 - 1'000'00);
  EXPECT_EQ(blocks_[0].QueDependantAmount, 4'365'00);
}

// A child under 18 of the child assistance is the family's first child:
// the student then takes neither line 17 nor line 19 (2,585.00 + 1,780.00
// = 4,365.00); without it the student takes 220.00 and 1,400.00 more.
TEST_F(QueDependantSharing, MinorChildKeepsLines17And19FromTheStudent) {
  struct Case {
    const char* what;
    bool minor;
    int64_t line17, line19, amount;
  } cases[] = {
      {"a student alone", false, 220'00, 1'400'00, 5'985'00},
      {"a student and a child of 12", true, 0, 0, 4'365'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Student(0, 19, 0).SingleParentMark = 1;
    if (c.minor) Child(1, 12, 0);
    CalcQueChildAmounts();
    EXPECT_EQ(QueDesignatedDependant, 0);
    EXPECT_EQ(QueDependantCount, c.minor ? 1 : 0);
    EXPECT_EQ(R(kQueForm21000Line17), c.line17);
    EXPECT_EQ(R(kQueForm21000Line19), c.line19);
    EXPECT_EQ(blocks_[0].QueDependantAmount, c.amount);
  }
}

// A share counts as given only within 0 and 1; one outside is no share.
TEST_F(QueDependantSharing, SharesGivenWithinZeroAndOne) {
  struct Case {
    double applicant, spouse;
    int32_t given;
  } cases[] = {
      {-1.0, -1.0, 0}, {0.4, -1.0, 1}, {-1.0, 0.0, 1}, {1.0, -1.0, 1},
      {1.5, -1.0, 0},  {-0.2, 2.0, 0}, {100.0, 60.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.applicant) + " " + std::to_string(c.spouse));
    SetUp();
    Child(0, 10, 0);
    blocks_[0].SharePair1[0] = c.applicant;
    blocks_[0].SharePair1[1] = c.spouse;
    DesignateQueDependant();
    EXPECT_EQ(QueSharesGiven, c.given);
  }
}

}  // namespace
