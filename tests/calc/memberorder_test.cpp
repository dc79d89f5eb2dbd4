// The family's member blocks before the couple's rounds: their order, the
// family's counts, the eligible dependant and the child care each member is
// given.  Amounts are the 2005 figures: spouse amount base 7,344.00 and
// threshold 735.00, weekly child care limits 250.00 / 175.00 / 100.00.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"

namespace {

class MemberOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    ResetFamilyState(true);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].ProrationFactor1 = 1.0;
    PersonSlots[0].EligibleDependantMark = 1;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = blocks_;
    MemberCount = 0;
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    ResetFamilyState(true);
  }
  // A member: client number, age in years and its age in months.
  MemberBlock& Add(uint32_t client, int32_t age, int32_t ageMonths, int32_t relationship = 3) {
    MemberBlock& b = blocks_[MemberCount++];
    b.ClientNumber = client;
    b.memberId = client;
    b.AgeYears = age;
    b.AgeMonths = ageMonths;
    b.Relationship = relationship;
    b.ResidenceFactor = 1.0;
    b.LivesAtFamilyAddress = 1;
    return b;
  }
  std::vector<uint32_t> Order() const {
    std::vector<uint32_t> order;
    for (int32_t m = 0; m < MemberCount; ++m) order.push_back(blocks_[m].ClientNumber);
    return order;
  }
  MemberBlock blocks_[40];
};

TEST_F(MemberOrderTest, OldestFirstAndTwinsKeepTheirOrderInEveryRound) {
  // Twins 3 and 5 (born the same month), their older sister 4 and a baby 6.
  Add(3, 8, 100);
  Add(4, 12, 150);
  Add(5, 8, 100);
  Add(6, 0, 3);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    OrderFamilyMembers();
    EXPECT_EQ(Order(), (std::vector<uint32_t>{4, 3, 5, 6}));
    // All four have the same eligible-dependant amount (no income): the
    // later twin would win against the earlier one, and the baby, last,
    // wins in every round.
    EXPECT_EQ(EligibleDependantIndex, 3);
    // The counts start again in every round.
    EXPECT_EQ(ChildrenUnder7Count, 1);
    EXPECT_EQ(ChildrenUnder19Count, 4);
  }
}

TEST_F(MemberOrderTest, ManyMembersOfTheSameAgesKeepTheirLoadOrder) {
  // 40 members in four ages, loaded youngest and oldest mixed: within an age
  // the load order (the client numbers) stays, whatever the sort does with
  // that many.
  for (uint32_t k = 0; k < 40; ++k) Add(100 + k, 0, static_cast<int32_t>(10 * ((k * 7) % 4)));
  OrderFamilyMembers();
  for (int32_t m = 1; m < MemberCount; ++m) {
    const MemberBlock& a = blocks_[m - 1];
    const MemberBlock& b = blocks_[m];
    ASSERT_GE(a.AgeMonths, b.AgeMonths);
    if (a.AgeMonths == b.AgeMonths) {
      EXPECT_LT(a.ClientNumber, b.ClientNumber) << m;
    }
  }
}

TEST_F(MemberOrderTest, RelationshipFlagsAndFamilyCounts) {
  MemberBlock& grandchild = Add(3, 5, 60, 13);
  MemberBlock& nephew = Add(4, 6, 70, 7);
  MemberBlock& parent = Add(5, 70, 840, 9);
  MemberBlock& away = Add(6, 2, 30, 4);
  away.LivesAtFamilyAddress = 0;
  nephew.QueDependantFlag = 1;
  grandchild.QueDependantFlag = 1;
  parent.ResidenceFactor = 0.001;  // not above 0.001: not counted
  OrderFamilyMembers();
  EXPECT_EQ(Order(), (std::vector<uint32_t>{5, 4, 3, 6}));
  EXPECT_EQ(blocks_[0].FamilyChildFlag, 0);
  EXPECT_EQ(blocks_[0].RelatedChildFlag, 0);
  EXPECT_EQ(blocks_[1].FamilyChildFlag, 0);
  EXPECT_EQ(blocks_[1].RelatedChildFlag, 1);
  EXPECT_EQ(blocks_[2].FamilyChildFlag, 1);
  EXPECT_EQ(blocks_[2].RelatedChildFlag, 1);
  EXPECT_EQ(ChildrenUnder7Count, 2) << "the grandchild and the nephew; the child away is not counted";
  EXPECT_EQ(ChildrenUnder19Count, 2);
  EXPECT_EQ(QueDependantFlagCount, 2);
}

TEST_F(MemberOrderTest, NoEligibleDependantWithoutTheMarkOrWithoutAnEligibleMember) {
  Add(3, 30, 372, 3);  // an adult child without infirmity: not eligible
  OrderFamilyMembers();
  EXPECT_EQ(EligibleDependantIndex, -1);
  Add(4, 5, 60);
  PersonSlots[0].EligibleDependantMark = 0;
  OrderFamilyMembers();
  EXPECT_EQ(EligibleDependantIndex, -1) << "the applicant may not claim it";
  CoupleFlag = 1;
  PersonSlots[1].EligibleDependantMark = 1;
  OrderFamilyMembers();
  EXPECT_EQ(EligibleDependantIndex, 1) << "the spouse may";
  CoupleFlag = 0;
}

TEST_F(MemberOrderTest, TheEligibleDependantAmount) {
  struct Case {
    const char* name;
    int64_t netIncome;
    uint8_t choice;
    double factor;
    int64_t amount;
  } cases[] = {
      {"no income", 0, 0, 1.0, 7'344'00},
      {"at the threshold", 735'00, 0, 0.5, 3'672'00},             // 7,344.00 x 0.5
      {"above the threshold", 736'00, 0, 0.5, 3'303'50},          // 8,079.00 x 0.5 - 736.00
      {"at base + threshold", 8'079'00, 0, 1.0, 0},
      {"cut to the cent", 0, 0, 0.3333, 2'447'75},                // 7,344.00 x 0.3333 = 2,447.7552
      {"designated", 50'000'00, 1, 1.0, 999'999'999'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberBlock b{};
    b.NetIncome = c.netIncome;
    b.EligibleDependantChoice = c.choice;
    EXPECT_EQ(EligibleDependantAmount(b, c.factor), c.amount);
  }
}

TEST_F(MemberOrderTest, ChoosingTheEligibleDependant) {
  struct Member {
    int64_t netIncome;
    uint8_t choice;
    uint8_t childFlag;
    int64_t dependantAmount;
  };
  struct Case {
    const char* name;
    std::vector<Member> members;  // oldest first
    int32_t chosen;
  } cases[] = {
      {"designated over computed", {{0, 1, 0, 0}, {0, 0, 0, 0}}, 0},
      {"a later designated member", {{0, 1, 0, 0}, {0, 1, 0, 0}}, 1},
      {"excluded", {{0, 0, 0, 0}, {0, 0xFF, 0, 0}}, 0},
      {"equal amounts: the younger", {{1'000'00, 0, 0, 0}, {1'000'00, 0, 0, 0}}, 1},
      {"the larger amount", {{0, 0, 0, 0}, {1'000'00, 0, 0, 0}}, 0},
      // The child's own line-306 amount is taken off what it gives.
      {"less the other amount", {{1'000'00, 0, 0, 0}, {0, 0, 1, 2'000'00}}, 0},
      // A member scoring 0 is still chosen when nobody scores more.
      {"zero", {{9'000'00, 0, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const Member& m : c.members) {
      MemberBlock& b = Add(static_cast<uint32_t>(MemberCount + 3), 10, 120);
      b.NetIncome = m.netIncome;
      b.EligibleDependantChoice = m.choice;
      b.ChildFlag = m.childFlag;
      b.DependantAmountClaimed = m.dependantAmount;
    }
    EligibleDependantIndex = -1;
    ChooseEligibleDependant();
    EXPECT_EQ(EligibleDependantIndex, c.chosen);
  }
}

// One child-care entry of the family table.
void Entry(int row, uint32_t client, int64_t fed, int64_t que, int64_t weeks, int64_t kind) {
  int64_t* r = FamilyChildCareTable[row];
  r[kChildCareFedAmount] = fed;
  r[kChildCareQueAmount] = que;
  r[kChildCareClient] = client;
  r[kChildCareWeeks] = weeks;
  r[kChildCareKind] = kind;
  if (ChildCareRowCount < row + 1) ChildCareRowCount = row + 1;
}

TEST_F(MemberOrderTest, ChildCareWithinTheWeeklyLimits) {
  struct Case {
    const char* name;
    int32_t age;
    uint8_t fedDisabled, queDisabled, infirm;
    int64_t weeks, kind;
    int64_t fed, que;  // allocated
  } cases[] = {
      // 10 weeks x 175.00 under 7.
      {"under 7", 5, 0, 0, 0, 10, 2, 1'750'00, 1'750'00},
      // 10 weeks x 100.00 from 7.
      {"aged 10", 10, 0, 0, 0, 10, 3, 1'000'00, 1'000'00},
      // Kind 1 or no weeks: no limit.
      {"kind 1", 5, 0, 0, 0, 10, 1, 5'000'00, 5'000'00},
      {"no weeks", 5, 0, 0, 0, 0, 2, 5'000'00, 5'000'00},
      // Aged 17 without the infirmity flag: no federal limit, the Quebec
      // one of other children.
      {"aged 17", 17, 0, 0, 0, 10, 2, 5'000'00, 1'000'00},
      {"aged 17 infirm", 17, 0, 0, 1, 10, 2, 1'000'00, 1'000'00},
      // Disabled, aged 8: 250.00 a week.
      {"disabled", 8, 1, 1, 0, 10, 2, 2'500'00, 2'500'00},
      // Disabled, aged 0: the under-7 rate.
      {"disabled baby", 0, 1, 1, 0, 10, 2, 1'750'00, 1'750'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MemberBlock& b = Add(3, c.age, 12 * c.age);
    b.FamilyChildFlag = 1;
    b.FedDisabilityFlag = c.fedDisabled;
    b.QueDisabilityFlag = c.queDisabled;
    b.FedInfirmityFlag = c.infirm;
    Entry(0, 3, 5'000'00, 5'000'00, c.weeks, c.kind);
    Entry(1, 9, 800'00, 800'00, 4, 1);  // another family's child: ignored
    AllocateChildCareToMember(0);
    EXPECT_EQ(b.FedChildCareTotal, c.fed);
    EXPECT_EQ(b.QueChildCareTotal, c.que);
    EXPECT_EQ(b.ChildCareWeeks, c.weeks);
    EXPECT_EQ(FamilyChildCareTable[0][kChildCareFedAmount], c.fed) << "the entry itself is capped";
    EXPECT_EQ(FamilyChildCareTable[1][kChildCareFedAmount], 800'00);
  }
}

TEST_F(MemberOrderTest, ChildCareOfARelatedChildDependsOnItsIncome) {
  // A nephew with 9,000.00 of net income (above the 2005 basic amount of
  // 8,648.00) and 6,000.00 of Quebec income (under 6,365.00): only the
  // Quebec expenses are his.  Entries past the 30th are not read.
  MemberBlock& b = Add(3, 5, 60, 7);
  b.RelatedChildFlag = 1;
  b.NetIncome = 9'000'00;
  b.QueNetIncome = 6'000'00;
  Entry(0, 3, 100'00, 200'00, 1, 1);
  Entry(30, 3, 1'000'00, 1'000'00, 1, 1);
  AllocateChildCareToMember(0);
  EXPECT_EQ(b.FedChildCareTotal, 0);
  EXPECT_EQ(b.QueChildCareTotal, 200'00);
  EXPECT_EQ(b.ChildCareWeeks, 0);
}

TEST_F(MemberOrderTest, TheOrderAllocatesTheChildCareOfEveryMember) {
  Add(3, 5, 60);
  Add(4, 10, 120);
  Entry(0, 3, 3'000'00, 3'000'00, 10, 2);
  Entry(1, 4, 3'000'00, 3'000'00, 10, 2);
  OrderFamilyMembers();
  EXPECT_EQ(blocks_[0].ClientNumber, 4u);
  EXPECT_EQ(blocks_[0].FedChildCareTotal, 1'000'00);
  EXPECT_EQ(blocks_[1].FedChildCareTotal, 1'750'00);
}

}  // namespace
