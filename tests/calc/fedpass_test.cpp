// The federal pass as a fixed point: the repeats and the final repeat, the
// change tests, and the family steps the pass itself settles (the shared
// dependant amounts, one spouse amount per couple, the spouse transfer,
// income taken as entered, an additive override applied once).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/fedpass.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

int g_changeTests = 0;
bool g_alwaysMove = false;
int64_t g_sharedSum2 = 0;
int64_t g_claim = 0;

int32_t PrepareStub() {
  std::memset(&Optimiser, 0, sizeof Optimiser);
  Optimiser.shareRatio = 1.0;
  Optimiser.sharedDependantSum2 = g_sharedSum2;
  return 0;
}
bool DividendStub() {
  ++g_changeTests;
  return g_alwaysMove;
}
bool NoMove() { return false; }
bool DeductionStub(int32_t) {
  Optimiser.claim[0][0] = g_claim;
  return false;
}
bool NoMoveIn(int32_t) { return false; }

class FedPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      PersonSlots[s].results[kResSpouseNetIncomeEntered] = kEmptyAmount;
      PersonSlots[s].results[kResSpouseTransferOverride] = kEmptyAmount;
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 6;  // Ontario
      PersonSlots[s].age = 40;
      PersonSlots[s].printQueueSlot = -1;
    }
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    MemberBlocks = nullptr;
    MemberCount = 0;
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    g_changeTests = 0;
    g_alwaysMove = false;
    g_sharedSum2 = 0;
    g_claim = 0;
    FedPassOptimiserTable = FedPassOptimiser{PrepareStub, DividendStub, NoMove, DeductionStub, NoMoveIn};
    SelectPerson(0);
  }
  void TearDown() override {
    RestoreFedPassOptimiser();
    for (int32_t s = 0; s < 2; ++s) {
      SetupLineOV(s, 0);
      std::free(FamilyTable[s].stream);
      FamilyTable[s] = PersDBRec{};
      ResetPersonSlot(s);
    }
    MemberBlocks = nullptr;
    MemberCount = 0;
    HasFamilyMembers = 0;
    CoupleFlag = 0;
    LastPass = 0;
    SelectPerson(0);
  }
  void MakeCouple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  // The person's employment income: the income lines and net income the
  // chain computes from it, set beside it.
  static void GiveIncome(int32_t slot, int64_t amount) {
    int64_t* r = PersonSlots[slot].results;
    r[kLine101EmploymentIncome] = amount;
    r[kResEmploymentIncomeTotal] = amount;
    r[kLine150TotalIncome] = amount;
    r[kLine234NetIncomeBefore] = amount;
    r[kLine236NetIncome] = amount;
  }
  // The user's line overrides of a slot, as its client data gives them.
  static void GiveOverrides(int32_t slot, const std::string& items) {
    std::free(FamilyTable[slot].stream);
    FamilyTable[slot] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[slot], StreamItem(100, "1") + items);
    PersonSlots[slot].pPersDBRec = &FamilyTable[slot];
    SelectPerson(slot);
    SetupLineOV(slot, 1);
    SelectPerson(0);
  }
  static int64_t R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
};

}  // namespace

// Tests that settle at once: one ordinary repeat and the final one; the
// final repeat keeps the claim the optimiser left.
TEST_F(FedPassTest, SettlesAtOnceInTwoRepeats) {
  g_claim = 123'45;
  GiveIncome(0, 30'000'00);
  FedPass();
  EXPECT_EQ(g_changeTests, 1) << "the final repeat asks no test";
  EXPECT_EQ(Optimiser.PassCount, 1);
  EXPECT_EQ(LastPass, 1);
  EXPECT_EQ(R(0, kResOptimiserClaimFed), 123'45);
  EXPECT_EQ(CurrentPerson, 0);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

// Tests that never agree: repeats 0 to 500 ordinary, repeat 501 final.
TEST_F(FedPassTest, StopsAfterTheRepeatLimit) {
  g_alwaysMove = true;
  FedPass();
  EXPECT_EQ(g_changeTests, 501);
  EXPECT_EQ(Optimiser.PassCount, 501);
  EXPECT_EQ(LastPass, 1);
}

TEST_F(FedPassTest, QuitRequestEndsTheProcess) {
  EXPECT_EXIT(
      {
        QuitFlag.store(1);
        FedPass();
      },
      ::testing::ExitedWithCode(254), "");
}

// Both spouses claim the spouse amount: the one with the lower or equal net
// income loses it.  Each computes it from the other's net income (8,079.00
// less the income, at most 7,344.00).
TEST_F(FedPassTest, OneSpouseAmountPerCouple) {
  struct Case {
    int64_t income0, income1;
    int64_t line303Slot0, line303Slot1;
  } cases[] = {
      {500'00, 500'00, 0, 7'344'00},  // equal: slot 0 loses
      {4'000'00, 2'000'00, 6'079'00, 0},
      {2'000'00, 4'000'00, 0, 6'079'00},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeCouple();
    GiveIncome(0, c.income0);
    GiveIncome(1, c.income1);
    FedPass();
    EXPECT_EQ(R(0, kLine303Spouse), c.line303Slot0) << c.income0 << " / " << c.income1;
    EXPECT_EQ(R(1, kLine303Spouse), c.line303Slot1) << c.income0 << " / " << c.income1;
  }
}

// The shared dependant amount of line 306 goes to the spouse with the
// larger total income (slot 0 on equal incomes); the amounts the spouses
// gave for a member are added to each.
TEST_F(FedPassTest, SharedDependantAmountFollowsTheLargerIncome) {
  MemberBlock blocks[2] = {};
  blocks[0].AmountPair2[0] = 300'00;
  blocks[0].AmountPair2[1] = 200'00;
  blocks[1].AmountPair2[0] = 999'00;  // the spouse gave nothing: skipped
  blocks[1].AmountPair2[1] = -1;
  struct Case {
    int64_t income0, income1;
    int64_t line306Slot0, line306Slot1;
    int32_t markedSlot;
  } cases[] = {
      {35'000'00, 35'000'00, 1'000'00 + 300'00, 200'00, 0},
      {30'000'00, 35'000'00, 300'00, 1'000'00 + 200'00, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeCouple();
    HasFamilyMembers = 1;
    MemberBlocks = blocks;
    MemberCount = 2;
    g_sharedSum2 = 1'000'00;
    GiveIncome(0, c.income0);
    GiveIncome(1, c.income1);
    FedPass();
    EXPECT_EQ(R(0, kLine306InfirmDependants), c.line306Slot0);
    EXPECT_EQ(R(1, kLine306InfirmDependants), c.line306Slot1);
    EXPECT_EQ(R(c.markedSlot, kResMarkSpouseLargerTotalIncome), 1);
    EXPECT_EQ(R(1 - c.markedSlot, kResMarkSpouseLargerTotalIncome), 0);
  }
}

// The spouse's own overrides of lines 318 and 306 reach the spouse's lines
// only, and the applicant's lines keep their amounts.
TEST_F(FedPassTest, SpouseOverridesOfTheDependantLinesStayWithTheSpouse) {
  MakeCouple();
  HasFamilyMembers = 1;
  g_sharedSum2 = 1'000'00;
  GiveIncome(0, 35'000'00);
  GiveIncome(1, 35'000'00);
  GiveOverrides(1, StreamItem(14208, "700.00 318") + StreamItem(14208, "400.00 306"));
  FedPass();
  EXPECT_EQ(R(1, kLine318Dependant), 700'00);
  EXPECT_EQ(R(1, kLine306InfirmDependants), 400'00);
  EXPECT_EQ(R(0, kLine318Dependant), 0);
  EXPECT_EQ(R(0, kLine306InfirmDependants), 1'000'00);
  EXPECT_EQ(CurrentPerson, 0);
}

// Each spouse's replacing overrides of the lines the pass settles for both
// spouses (236, 303, 305, 326, 331) reach that spouse's lines only, with
// either spouse giving them, and the pass ends with slot 0 selected.
TEST_F(FedPassTest, EachSpousesOverridesOfTheSettledLinesStayWithThem) {
  const std::string overrides = StreamItem(14208, "30000.00 236") + StreamItem(14208, "500.00 303") +
                                StreamItem(14208, "1234.00 305") + StreamItem(14208, "200.00 326") +
                                StreamItem(14208, "75.00 331");
  for (int32_t giver = 0; giver < 2; ++giver) {
    SetUp();
    MakeCouple();
    GiveIncome(0, 40'000'00);
    GiveIncome(1, 20'000'00);
    GiveOverrides(giver, overrides);
    FedPass();
    const int32_t other = 1 - giver;
    EXPECT_EQ(R(giver, kLine236NetIncome), 30'000'00) << giver;
    EXPECT_EQ(R(other, kLine236NetIncome), giver == 0 ? 20'000'00 : 40'000'00) << giver;
    EXPECT_EQ(R(giver, kLine303Spouse), 500'00) << giver;
    EXPECT_EQ(R(giver, kLine305EligibleDependant), 1'234'00) << giver;
    EXPECT_EQ(R(other, kLine305EligibleDependant), 0) << giver;
    EXPECT_EQ(R(giver, kLine326SpouseTransfer), 200'00) << giver;
    EXPECT_EQ(R(other, kLine326SpouseTransfer), 0) << giver;
    EXPECT_EQ(R(giver, kLine331OtherDependantsMedical), 75'00) << giver;
    EXPECT_EQ(R(other, kLine331OtherDependantsMedical), 0) << giver;
    EXPECT_EQ(CurrentPerson, 0);
    EXPECT_EQ(CurResults, PersonSlots[0].results);
  }
}

// A single parent keeps the shared amount even with a negative total
// income: there is no spouse slot to take it.
TEST_F(FedPassTest, SingleParentKeepsTheSharedAmount) {
  HasFamilyMembers = 1;
  g_sharedSum2 = 1'000'00;
  GiveIncome(0, -5'000'00);
  FedPass();
  EXPECT_EQ(R(0, kLine306InfirmDependants), 1'000'00);
  EXPECT_EQ(R(1, kLine306InfirmDependants), 0);
}

// ResidencyFlags bit 0 clears lines 300, 303, 305, 306 and 318; the
// override of line 306 applied after the first clearing reaches the sum of
// lines 305 and 306.
TEST_F(FedPassTest, ResidencyClearsTheDependantAmounts) {
  HasFamilyMembers = 1;
  g_sharedSum2 = 1'000'00;
  PersonSlots[0].ResidencyFlags = 0x01;
  int64_t* r = PersonSlots[0].results;
  r[kLine300BasicPersonal] = 8'648'00;
  r[kLine303Spouse] = 7'344'00;
  GiveOverrides(0, StreamItem(14208, "500.00 306"));
  FedPass();
  for (int entry : {kLine300BasicPersonal, kLine303Spouse, kLine305EligibleDependant, kLine306InfirmDependants,
                    kLine318Dependant}) {
    EXPECT_EQ(R(0, entry), 0) << "entry " << entry;
  }
  EXPECT_EQ(R(0, kResDependantAmounts305And306), 500'00);
}

// Both spouses transfer amounts on line 326 while neither has a previous
// value in entry 16 of the round carry table: both lose them.
TEST_F(FedPassTest, SpouseTransferBothWays) {
  for (int64_t previous : {int64_t{0}, int64_t{50'00}}) {
    SetUp();
    MakeCouple();
    PersonSlots[0].results[kLine326SpouseTransfer] = 100'00;
    PersonSlots[1].results[kLine326SpouseTransfer] = 100'00;
    RoundCarryTable[1][kCarryProvCredits][kCarryPrevious] = previous;
    FedPass();
    EXPECT_EQ(R(0, kLine326SpouseTransfer), 0);
    EXPECT_EQ(R(1, kLine326SpouseTransfer), previous == 0 ? 0 : 100'00);
  }
}

// An additive override of line 316 is made once: the year setup added it
// to the adult's amount, the pass adds it to the child's amount it
// computes itself, never both.
TEST_F(FedPassTest, AdditiveDisabilityOverrideMadeOnce) {
  PersonSlots[0].FedDisability = 1;
  PersonSlots[0].results[kLine316Disability] = 6'596'00 + 100'00;  // as the year setup left it
  GiveOverrides(0, StreamItem(14208, "100.00 -316"));
  FedPass();
  EXPECT_EQ(R(0, kLine316Disability), 6'696'00);

  SetUp();
  PersonSlots[0].FedDisability = 1;
  PersonSlots[0].age = 10;
  // Line 215 of 1,000.00, as the user enters it.
  GiveOverrides(0, StreamItem(14208, "100.00 -316") + StreamItem(14208, "1000.00 215"));
  FedPass();
  // 2005: base amount 6,596.00 and the whole supplement of 3,848.00 (no
  // child care expenses), plus the 100.00 override.
  EXPECT_EQ(R(0, kLine316Disability), 6'596'00 + 3'848'00 + 100'00);
}

// The medical expenses step applies line 331's override to what it
// computes; the pass does not add it a second time.
TEST_F(FedPassTest, AdditiveLine331OverrideMadeOnce) {
  GiveIncome(0, 30'000'00);
  GiveOverrides(0, StreamItem(14208, "100.00 -331"));
  FedPass();
  EXPECT_EQ(R(0, kLine331OtherDependantsMedical), 100'00);
}

// Total and net income taken as entered: both lines take the amount, the
// person's warning rises once per repeat and the return is not e-filed.
TEST_F(FedPassTest, IncomeTakenAsEntered) {
  PersonSlots[0].inputCounts[kIdAmountNetIncome] = 1;
  InputAmounts(PersonSlots[0])[kIdAmountNetIncome] = 12'345'00;
  FedPass();
  EXPECT_EQ(R(0, kLine150TotalIncome), 12'345'00);
  EXPECT_EQ(R(0, kLine236NetIncome), 12'345'00);
  EXPECT_EQ(R(0, kResNetIncomeFloored0), 12'345'00);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnEstimatedIncomeNoReturn], 2);
  EXPECT_EQ(PersonSlots[0].IdNumbers[kIdValueEfileQuebec], 2u);
  EXPECT_EQ(PersonSlots[0].IdNumbers[kIdValueEfile], 2u);
}

// The change tests compare each person's tax left after the pass: the tax
// on taxable income less the credits that reduce it (lines 350, 425, 426
// and 427), the federal foreign tax credit and plus the line-430 surtax.
// A single Ontario person whose net income of 30,000.00 is entered, no
// slips: by hand from the 2005 figures, tax 15% x 30,000.00 = 4,500.00,
// credits 15% x 8,648.00 = 1,297.20, tax left 3,202.80 (line 429).
TEST_F(FedPassTest, TheChangeTestsSeeTheTaxLeftAfterTheCredits) {
  PersonSlots[0].inputCounts[kIdAmountNetIncome] = 1;
  InputAmounts(PersonSlots[0])[kIdAmountNetIncome] = 30'000'00;
  FedPass();
  EXPECT_EQ(R(0, kResTaxOnTaxableIncome), 4'500'00);
  EXPECT_EQ(R(0, kLine429BasicFederalTax), 3'202'80);
  EXPECT_EQ(Optimiser.taxLeft[0], 3'202'80);
}
