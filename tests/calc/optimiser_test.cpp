// The optimiser: the user's controls read from section 149, the family sums
// of the dependants' amounts, and the four change tests as state machines,
// alone and as a sequence of repeats with a family result that depends on
// the share ratio or the claims.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calc/brackettax.h"
#include "calc/familyclaims.h"
#include "calc/fedpass.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

class OptimiserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    Optimiser = OptimiserState{};
    QueDependantShareMode = QuePersonShareMode = 0;
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    MemberBlocks = nullptr;
    MemberCount = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    HasFamilyMembers = 0;
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    SelectPerson(0);
  }
  void MakeCouple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  void UseMembers(std::vector<MemberBlock>& blocks) {
    MemberBlocks = blocks.data();
    MemberCount = static_cast<int32_t>(blocks.size());
    HasFamilyMembers = 1;
  }
  static int64_t* R(int32_t slot) { return PersonSlots[slot].results; }
  static uint8_t State(int test) { return Optimiser.testStates[test]; }
};

constexpr double kNotGiven = -1.0;

MemberBlock Member() {
  MemberBlock b{};
  b.SharePair3[0] = b.SharePair3[1] = kNotGiven;
  return b;
}

// ---- Family sums ----

TEST_F(OptimiserTest, WithoutMembersTheSumsStayZeroAndTheRatioIsOne) {
  Optimiser.sharedDependantSum2 = 99;
  Optimiser.testStates[kTestDependantShare] = kTestDone;
  EXPECT_EQ(PrepareOptimiser(), 0);
  EXPECT_EQ(Optimiser.sharedDependantSum1, 0);
  EXPECT_EQ(Optimiser.sharedDependantSum2, 0);
  EXPECT_EQ(Optimiser.personSums[0], 0);
  EXPECT_EQ(Optimiser.personSums[1], 0);
  EXPECT_EQ(Optimiser.shareRatio, 1.0);
  EXPECT_EQ(Optimiser.bestResult, kNotComputed);
  EXPECT_EQ(State(kTestDependantShare), kTestNotStarted);
}

// Federal: the infirm adults' amounts left to share go to sum 2; a child
// member adds nothing to sum 1; disability amounts follow the user's shares
// (shares not given, not finite or negative count as 0), else the
// dependant's transferable amount goes to the applicant and is counted.
TEST_F(OptimiserTest, FederalSums) {
  std::vector<MemberBlock> blocks(5, Member());
  blocks[0].InfirmAdultFlag = 1;
  blocks[0].DependantAmountClaimed = 1'200'00;
  blocks[1].ChildFlag = 1;
  blocks[1].DependantAmountClaimed = 800'00;
  blocks[2].SharePair3[0] = 0.6;
  blocks[2].SharePair3[1] = 0.4;
  blocks[2].DisabilityTransferAmount = 1'000'00;
  // Disabled adult dependant: 2005 base 6,596.00 + own credits 0 less
  // taxable income 6,096.00 leaves a room of 500.00, the amount transferred.
  blocks[3].FedDisabilityFlag = 1;
  blocks[3].AgeYears = 30;
  blocks[3].TaxableIncome = 6'096'00;
  blocks[3].DisabilityTransferAmount = 9'999'00;  // not used without shares
  // Shares that are not numbers or negative: as not given; no disability.
  blocks[4].SharePair3[0] = std::numeric_limits<double>::quiet_NaN();
  blocks[4].SharePair3[1] = -0.5;
  blocks[4].DisabilityTransferAmount = 700'00;
  UseMembers(blocks);

  PrepareOptimiser();
  EXPECT_EQ(Optimiser.sharedDependantSum2, 1'200'00);
  EXPECT_EQ(Optimiser.sharedDependantSum1, 0);
  EXPECT_EQ(Optimiser.personSums[0], 600'00 + 500'00);
  EXPECT_EQ(Optimiser.personSums[1], 400'00);
  EXPECT_EQ(R(0)[kResCountDependantsDisabilityTransfer], 1);
  EXPECT_EQ(Optimiser.shareRatio, 1.0);
}

// Quebec: adult transfers to sum 2, student transfers to sum 1, every
// member's person amount to the applicant.
TEST_F(OptimiserTest, QuebecSums) {
  std::vector<MemberBlock> blocks(3, Member());
  blocks[0].QueAdultTransferFlag = 1;
  blocks[0].QueStudentTransferFlag = 1;
  blocks[0].QueDependantAmount = 2'000'00;
  blocks[0].QuePersonAmount = 100'00;
  blocks[1].QueStudentTransferFlag = 1;
  blocks[1].QueDependantAmount = 1'500'00;
  blocks[1].QuePersonAmount = 200'00;
  blocks[2].QueDependantAmount = 9'000'00;
  blocks[2].QuePersonAmount = 300'00;
  blocks[2].InfirmAdultFlag = 1;  // a federal flag: not read on the Quebec return
  blocks[2].DependantAmountClaimed = 5'000'00;
  UseMembers(blocks);
  ReturnJurisdiction = 1;

  PrepareOptimiser();
  EXPECT_EQ(Optimiser.sharedDependantSum2, 2'000'00);
  EXPECT_EQ(Optimiser.sharedDependantSum1, 1'500'00);
  EXPECT_EQ(Optimiser.personSums[0], 600'00);
  EXPECT_EQ(Optimiser.personSums[1], 0);
}

// ---- Controls of section 149 ----

class OptimiserControls : public OptimiserTest {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    OptimiserTest::SetUp();
  }
  void TearDown() override {
    testsupport::ReleaseSectionLoad();
    OptimiserTest::TearDown();
  }
  // One record: item, control code and, when not empty, an amount.
  static std::string Record(int item, int code, const std::string& amount = "") {
    std::string items = StreamItem(14259, std::to_string(item)) + StreamItem(14260, std::to_string(code));
    if (!amount.empty()) items += StreamItem(14261, amount);
    return SectionInstance(149, items);
  }
  // Loads the applicant's records and, for a couple, the spouse's.
  void Load(const std::string& applicant, const std::string& spouse = "", bool couple = false) {
    testsupport::SetFamilyEntryStream(0, applicant);
    testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
    if (couple) {
      testsupport::SetFamilyEntryStream(1, spouse);
      testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
      MakeCouple();
    }
    SelectPerson(0);
    ReturnJurisdiction = 0;
  }
  static int64_t Setting(int32_t slot, int item) { return PersonSlots[slot].OptimiserSettings[item]; }
};

TEST_F(OptimiserControls, SettingsByItemAndCode) {
  Load(Record(14, 4) +                  // user target without an amount
       Record(5, 4, "2500.00") +        // Quebec user target with one
       Record(10, 15) + Record(11, 20, "300.00") + Record(19, 7) + Record(21, 36) + Record(26, 48) +
       Record(31, 20) + Record(33, 15) + Record(32, 45) + Record(12, 16) + Record(34, 15) + Record(3, 22, "75.00") +
       Record(6, 5) +                   // not a choice code: ignored
       Record(4, 18) + Record(7, 11) +  // 11 leaves item 7 unchanged
       Record(30, 42) + Record(30, 43) +  // a later record wins
       Record(8, 9) + Record(40, 9));     // items without effect
  ReadOptimiserControls();

  EXPECT_EQ(Optimiser.claimMode[ClaimIndex(0, 0)], kClaimUserTarget);
  EXPECT_EQ(Optimiser.targetAmount[ClaimIndex(0, 0)], 0);
  EXPECT_EQ(Optimiser.claimMode[ClaimIndex(0, 1)], kClaimUserTarget);
  EXPECT_EQ(Optimiser.targetAmount[ClaimIndex(0, 1)], 2'500'00);
  EXPECT_EQ(Setting(0, 10), -1);
  EXPECT_EQ(Setting(0, 11), 300'00);
  EXPECT_EQ(Setting(0, 19), kNotComputed) << "an amount counts only under code 20";
  EXPECT_EQ(Setting(0, 21), 0) << "code 36 without an amount leaves it";
  EXPECT_EQ(Setting(0, 26), 0);
  EXPECT_EQ(PersonSlots[0].OptimiserItem26Second, 1);
  EXPECT_EQ(Setting(0, 31), kNotComputed) << "code 20 without an amount";
  EXPECT_EQ(Setting(0, 33), kNotComputed);
  EXPECT_EQ(Setting(0, 32), 2);
  EXPECT_EQ(R(0)[kResProvCreditClaimChoice], -1);
  EXPECT_EQ(R(0)[kResProvLowIncomeClaimChoice], 1);
  EXPECT_EQ(PersonSlots[0].optimiserState[0], 22);
  EXPECT_EQ(PersonSlots[0].ClaimChoiceAmounts[0], 75'00);
  EXPECT_EQ(PersonSlots[0].optimiserState[1], 0);
  EXPECT_EQ(Setting(0, 4), 18);
  EXPECT_EQ(Setting(0, 7), 0);
  EXPECT_EQ(Setting(0, 30), -1);
  EXPECT_EQ(Setting(1, 30), kEmptyAmount) << "both spouses' item 30 start empty";
  EXPECT_EQ(Optimiser.dividendTestOff, 0);
}

TEST_F(OptimiserControls, ItemTenCodesAndAmounts) {
  struct Case {
    int code;
    std::string amount;
    int64_t expected;
  } cases[] = {{15, "", -1}, {40, "", -2}, {20, "1234.56", 1'234'56}, {20, "", kNotComputed}, {7, "50.00", kNotComputed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Load(Record(10, c.code, c.amount));
    ReadOptimiserControls();
    EXPECT_EQ(Setting(0, 10), c.expected);
  }
}

// The Quebec medical choice (item 7) and the line 460 choice (item 10) are
// also kept where the Quebec forms read them; without a record the line 460
// choice stays empty.
TEST_F(OptimiserControls, QuebecChoicesReachTheResults) {
  Load(Record(7, 10) + Record(10, 40));
  ReadOptimiserControls();
  EXPECT_EQ(R(0)[kResPersonCodeOptimiser], 10);
  EXPECT_EQ(R(0)[kResQueLine460Choice], -2);
  // A new round: the results start over, the line 460 choice empty.
  ResetPersonSlot(0);
  Load(Record(7, 11));  // not a choice code
  ResetReturnLines();
  ReadOptimiserControls();
  EXPECT_EQ(R(0)[kResPersonCodeOptimiser], 0);
  EXPECT_EQ(R(0)[kResQueLine460Choice], kEmptyAmount);
}

// Item 27 names the spouse who takes every shared claim; the spouse's
// records are read after the applicant's.
TEST_F(OptimiserControls, OneSpouseTakesEverySharedClaim) {
  Load(Record(27, 42) + Record(14, 2), Record(14, 27) + Record(1, 9), true);
  ReadOptimiserControls();

  const PersonRecord& a = PersonSlots[0];
  const PersonRecord& s = PersonSlots[1];
  EXPECT_EQ(a.optimiserState[0], 101);
  EXPECT_EQ(a.optimiserState[1], 101);
  EXPECT_EQ(s.optimiserState[0], 99);
  EXPECT_EQ(s.optimiserState[1], 99);
  EXPECT_EQ(a.SharingKind, 2);
  EXPECT_EQ(s.SharingKind, 6);
  EXPECT_EQ(Setting(0, 4), 28);
  EXPECT_EQ(Setting(0, 7), 28);
  EXPECT_EQ(Setting(0, 10), kNotComputed);
  EXPECT_EQ(Setting(0, 11), kNotComputed);
  EXPECT_EQ(Setting(0, 19), kNotComputed);
  EXPECT_EQ(R(0)[kResProvCreditClaimChoice], 1);
  EXPECT_EQ(R(0)[kResProvLowIncomeClaimChoice], 1);
  EXPECT_EQ(R(1)[kResProvCreditClaimChoice], -1);
  EXPECT_EQ(R(1)[kResProvLowIncomeClaimChoice], -1);
  EXPECT_EQ(Optimiser.claimMode[ClaimIndex(0, 0)], kClaimAll);
  EXPECT_EQ(Optimiser.claimMode[ClaimIndex(1, 0)], kClaimNone);
  EXPECT_EQ(Optimiser.dividendTestOff, 255);
  EXPECT_EQ(s.DividendElection, 1);
}

// The spouse's records come after the applicant's: a spouse's record that
// clears the election undoes the applicant's.
TEST_F(OptimiserControls, SpouseRecordsReadAfterTheApplicants) {
  Load(Record(1, 9), Record(2, 10), true);
  ReadOptimiserControls();
  EXPECT_EQ(PersonSlots[0].DividendElection, 0);
  EXPECT_EQ(PersonSlots[1].DividendElection, 0);
  EXPECT_EQ(Optimiser.dividendTestOff, 255);
}

// Naming the spouse when there is none: the applicant keeps its claims.
TEST_F(OptimiserControls, SpouseNamedWithoutSpouseChangesNothing) {
  Load(Record(27, 43));
  ReadOptimiserControls();
  EXPECT_EQ(PersonSlots[0].optimiserState[0], 0);
  EXPECT_EQ(PersonSlots[0].SharingKind, 0);
  EXPECT_EQ(R(0)[kResProvCreditClaimChoice], 0);
}

// The federal reading clears the election flags first; a control fixing the
// election switches the test off.
TEST_F(OptimiserControls, DividendElectionFixedByTheUser) {
  Load(Record(2, 10));
  PersonSlots[0].DividendElection = 1;
  PersonSlots[1].DividendElection = 1;
  PrepareOptimiser();
  EXPECT_EQ(PersonSlots[0].DividendElection, 0);
  EXPECT_EQ(PersonSlots[1].DividendElection, 0);
  EXPECT_EQ(Optimiser.dividendTestOff, 255);
  EXPECT_FALSE(OptimiseDividendElection());
  EXPECT_EQ(State(kTestDividendElection), kTestNotApplicable);
}

// ---- Dividend election ----

class DividendElection : public OptimiserTest {
 protected:
  // Net income floored at 0 and line 120 of each spouse: the figure is
  // 8,079.00 (735.00 + 7,344.00) less their difference.
  void Give(int64_t net0, int64_t div0, int64_t net1, int64_t div1) {
    MakeCouple();
    R(0)[kResNetIncomeFloored0] = net0;
    R(0)[kLine120TaxableDividends] = div0;
    R(1)[kResNetIncomeFloored0] = net1;
    R(1)[kLine120TaxableDividends] = div1;
  }
};

TEST_F(DividendElection, TheSmallerFigureKeepsTheElection) {
  struct Case {
    const char* name;
    int64_t div0, div1;
    uint8_t flag0, flag1;
  } cases[] = {
      // 10,000.00 - 2,421.00 = 7,579.00: figure 500.00; 10,000.00 - 2,721.00: figure 800.00.
      {"applicant 500, spouse 800", 2'421'00, 2'721'00, 1, 0},
      {"applicant 800, spouse 500", 2'721'00, 2'421'00, 0, 1},
      {"equal figures: the spouse", 2'421'00, 2'421'00, 0, 1},
      // 10,000.00 - 1,000.00 leaves 9,000.00 above 8,079.00: figure 0.
      {"only the spouse has a figure", 1'000'00, 2'421'00, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Optimiser = OptimiserState{};
    PersonSlots[0].DividendElection = PersonSlots[1].DividendElection = 0;
    Give(10'000'00, c.div0, 10'000'00, c.div1);
    Optimiser.familyResult = -2'000'00;
    EXPECT_TRUE(OptimiseDividendElection());
    EXPECT_EQ(PersonSlots[0].DividendElection, c.flag0);
    EXPECT_EQ(PersonSlots[1].DividendElection, c.flag1);
    EXPECT_EQ(Optimiser.bestResult, -2'000'00);
    EXPECT_EQ(State(kTestDividendElection), kTestSearching);
  }
}

// Tried once: kept when the family result is lower by a cent, otherwise
// undone with exactly one more repeat.
TEST_F(DividendElection, UndoneWithOneMoreRepeatWhenItDoesNotHelp) {
  struct Case {
    int64_t resultWithElection;
    bool undone;
  } cases[] = {{-2'000'00, true}, {-1'000'00, true}, {-2'000'01, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resultWithElection);
    Optimiser = OptimiserState{};
    Give(10'000'00, 2'421'00, 50'000'00, 0);
    Optimiser.familyResult = -2'000'00;
    ASSERT_TRUE(OptimiseDividendElection());
    ASSERT_EQ(PersonSlots[0].DividendElection, 1);
    Optimiser.familyResult = c.resultWithElection;
    EXPECT_EQ(OptimiseDividendElection(), c.undone);
    EXPECT_EQ(PersonSlots[0].DividendElection, c.undone ? 0 : 1);
    EXPECT_FALSE(OptimiseDividendElection()) << "no further repeat";
    EXPECT_EQ(State(kTestDividendElection), kTestDone);
    EXPECT_FALSE(OptimiseDividendElection());
  }
}

TEST_F(DividendElection, NotApplicable) {
  struct Case {
    const char* name;
    uint8_t category;
    int64_t div0, div1;
    int32_t jurisdiction;
  } cases[] = {
      {"not living as a couple", 1, 2'421'00, 0, 0},
      {"no dividends", 2, 0, 0, 0},
      {"net income at the threshold", 2, 735'00, 0, 0},  // figure set below
      {"Quebec return", 2, 2'421'00, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Optimiser = OptimiserState{};
    Give(10'000'00, c.div0, 10'000'00, c.div1);
    if (std::string(c.name) == "net income at the threshold") {
      R(0)[kResNetIncomeFloored0] = R(1)[kResNetIncomeFloored0] = 735'00;
    }
    PersonSlots[0].coupleCategory = c.category;
    ReturnJurisdiction = c.jurisdiction;
    EXPECT_FALSE(OptimiseDividendElection());
    EXPECT_EQ(State(kTestDividendElection), kTestNotApplicable);
    EXPECT_EQ(PersonSlots[0].DividendElection + PersonSlots[1].DividendElection, 0);
  }
}

// ---- Share ratio search ----

class DependantShare : public OptimiserTest {
 protected:
  void SetUp() override {
    OptimiserTest::SetUp();
    MakeCouple();
    HasFamilyMembers = 1;
    Optimiser.shareRatio = 1.0;
    Optimiser.bestResult = kNotComputed;
    Optimiser.sharedDependantSum2 = 4'000'00;
  }
  // Runs the search with a family result that is a function of the ratio
  // in use; returns the ratio of each repeat, the last one being the ratio
  // of the repeat the search asked for at its end (after which it answers
  // no change).
  static std::vector<double> Search(const std::function<int64_t(double)>& familyResult) {
    std::vector<double> ratios;
    for (int call = 0; call < 100; ++call) {
      ratios.push_back(Optimiser.shareRatio);
      Optimiser.familyResult = familyResult(Optimiser.shareRatio);
      if (!OptimiseDependantShare()) break;
    }
    return ratios;
  }
};

// Higher ratios better: 1.0, 0.5, then back half-way toward 1.0 each time;
// after the third step a ratio at or above 0.99 ends it and the ratio snaps
// to 1.0 (the best ratio is above 0.975).
TEST_F(DependantShare, SnapsBackToOne) {
  const std::vector<double> ratios = Search([](double r) { return std::llround(100'000'00 * (1.0 - r)); });
  const std::vector<double> expected = {1.0, 0.5, 0.75, 0.875, 0.9375, 0.96875, 0.984375, 0.9921875, 1.0};
  EXPECT_EQ(ratios, expected);
  EXPECT_EQ(State(kTestDependantShare), kTestDone);
}

// Lower ratios better: the ratio halves at every step; at or below 0.01
// after the third step the search ends and the ratio snaps to 0.
TEST_F(DependantShare, HalvesAndSnapsToZero) {
  const std::vector<double> ratios = Search([](double r) { return std::llround(100'000'00 * r); });
  const std::vector<double> expected = {1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125, 0.0};
  EXPECT_EQ(ratios, expected);
}

// A family result that moves by less than 5 cents ends the search at once;
// at 5 cents it goes on.
TEST_F(DependantShare, FiveCentEnd) {
  std::vector<double> ratios = Search([](double r) { return r < 1.0 ? 1'000'00 - 4 : 1'000'00; });
  EXPECT_EQ(ratios, (std::vector<double>{1.0, 0.5, 1.0})) << "flat: back to 1.0 for the last repeat";

  SetUp();
  ratios = Search([](double r) { return r < 1.0 ? 1'000'00 - 5 : 1'000'00; });
  ASSERT_GE(ratios.size(), 3u);
  EXPECT_EQ(ratios[2], 0.75) << "5 cents is no gain: back half-way";
}

// A best ratio inside the range: the search homes in below it and the step
// bound of 20 ends it.
TEST_F(DependantShare, TwentyStepBound) {
  const std::vector<double> ratios = Search([](double r) { return std::llround(1e10 * std::fabs(r - 0.3)); });
  ASSERT_EQ(ratios.size(), 22u) << "20 search steps, the end, and the last repeat";
  EXPECT_EQ(ratios[3], 0.125);
  EXPECT_EQ(ratios[4], 0.1875);
  EXPECT_EQ(ratios[21], ratios[20]) << "the last repeat keeps the last ratio tried";
  EXPECT_EQ(Optimiser.stepCounter, 22);
}

TEST_F(DependantShare, NotApplicable) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"no dependants", [] { HasFamilyMembers = 0; }},
      {"share entered", [] { QuePersonShareMode = 1; }},
      {"nothing to share", [] { Optimiser.sharedDependantSum2 = 0; }},
      {"trustee return", [] { PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change();
    EXPECT_FALSE(OptimiseDependantShare());
    EXPECT_EQ(State(kTestDependantShare), kTestNotApplicable);
    EXPECT_EQ(Optimiser.shareRatio, 1.0);
    QuePersonShareMode = 0;
  }
}

// ---- Deduction claim ----

class DeductionClaim : public OptimiserTest {
 protected:
  void Available(int64_t a0, int64_t a1, int32_t j = 0) {
    const int entry = j == 0 ? kResFedComputedInventoryAdjustmentFirst : kResQueComputedInventoryAdjustmentFirst;
    R(0)[entry] = a0;
    R(1)[entry] = a1;
  }
  // Calls the test until it answers no change; the number of calls that
  // answered "changed".
  static int Run(int32_t j, const std::function<void()>& beforeCall = [] {}) {
    int changed = 0;
    for (int call = 0; call < 600; ++call) {
      beforeCall();
      if (!OptimiseDeductionClaim(j)) break;
      ++changed;
    }
    return changed;
  }
};

TEST_F(DeductionClaim, NothingAvailableEndsAtOnce) {
  Available(0, 0);
  EXPECT_FALSE(OptimiseDeductionClaim(0));
  EXPECT_EQ(State(kTestDeductionClaim), kTestNotApplicable);
  EXPECT_EQ(Optimiser.stepCounter, 1);
  EXPECT_FALSE(OptimiseDeductionClaim(0));
}

// Claim modes, one spouse: the first call's claim and the calls that
// answered "changed" before the test settled.
TEST_F(DeductionClaim, ClaimModes) {
  struct Case {
    const char* name;
    uint8_t mode;
    int64_t available, taxLeft, taxable, target;
    int64_t firstClaim;
    int changed;
  } cases[] = {
      // 6,000.00 of federal tax is carried by 35,595.00 + 661.00 / 0.22 = 38,599.55 of income;
      // the tax left stays, so the claim grows by it again until the available amount caps it.
      {"optimise", kClaimOptimise, 50'000'00, 6'000'00, 0, 0, 38'599'55, 2},
      {"optimise, tax left 0", kClaimOptimise, 50'000'00, 0, 0, 0, 0, 0},
      {"optimise, tax left negative", kClaimOptimise, 50'000'00, -6'000'00, 0, 0, 0, 0},
      // Taxable income 60,000.00 above the target 45,000.00; the taxable income stays, so the
      // claim grows by 15,000.00 a step: 15,000.00, 30,000.00, 45,000.00, 50,000.00 (capped).
      {"user target", kClaimUserTarget, 50'000'00, 0, 60'000'00, 45'000'00, 15'000'00, 4},
      {"user target above", kClaimUserTarget, 50'000'00, 0, 40'000'00, 45'000'00, 0, 0},
      {"claim all", kClaimAll, 12'345'67, 0, 0, 0, 12'345'67, 1},
      {"claim none", kClaimNone, 12'345'67, 9'000'00, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Optimiser = OptimiserState{};
    Available(c.available, 0);
    Optimiser.claimMode[ClaimIndex(0, 0)] = c.mode;
    Optimiser.targetAmount[ClaimIndex(0, 0)] = c.target;
    Optimiser.taxLeft[0] = c.taxLeft;
    R(0)[kLine260TaxableIncome] = c.taxable;
    const bool first = OptimiseDeductionClaim(0);
    EXPECT_EQ(Optimiser.claim[0][0], c.firstClaim);
    EXPECT_EQ(OptimiserDeductionClaim(0), c.firstClaim);
    const int changed = (first ? 1 : 0) + (first ? Run(0) : 0);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(State(kTestDeductionClaim), kTestDone);
    EXPECT_LE(Optimiser.claim[0][0], c.available);
    EXPECT_GE(Optimiser.claim[0][0], 0);
  }
}

// The Quebec test reads the Quebec available amounts and the Quebec row of
// the tax table: 4,484.80 of tax is carried by 28,030.00 of income.
TEST_F(DeductionClaim, QuebecReadsItsOwnFigures) {
  Available(0, 0, 0);
  Available(40'000'00, 0, 1);
  Optimiser.taxLeft[0] = 4'484'80;
  EXPECT_TRUE(OptimiseDeductionClaim(1));
  EXPECT_EQ(Optimiser.claim[0][0], 28'030'00);
}

// A spouse whose claim keeps moving is held to the step bound as the
// applicant is: 20 steps, then no change.  1,000.00 of tax left is carried
// by 1,000.00 / 0.15 = 6,666.67 of income, added at each call; the call
// that answers no change has computed the 21st step.
TEST_F(DeductionClaim, SpouseHeldToTheStepBound) {
  MakeCouple();
  Available(0, 999'999'999'00);
  Optimiser.taxLeft[1] = 1'000'00;
  EXPECT_EQ(Run(0), 20);
  EXPECT_EQ(Optimiser.claim[0][1], 21 * 6'666'67);
  EXPECT_EQ(State(kTestDeductionClaim), kTestDone);
  EXPECT_FALSE(OptimiseDeductionClaim(0));
}

// The spouse's claim is searched only for a couple.
TEST_F(DeductionClaim, SpouseSlotUnusedWithoutCouple) {
  Available(0, 5'000'00);
  Optimiser.taxLeft[1] = 1'000'00;
  EXPECT_FALSE(OptimiseDeductionClaim(0));
  EXPECT_EQ(Optimiser.claim[0][1], 0);
}

TEST_F(DeductionClaim, SecondClaimAnswersNoChange) {
  MakeCouple();
  R(0)[kResFedFarmingCcaPlusEligible] = 10'000'00;
  Optimiser.taxLeft[0] = 1'000'00;
  EXPECT_FALSE(OptimiseSecondClaim(0));
  EXPECT_FALSE(OptimiseSecondClaim(1));
}

// ---- The change tests as the federal pass asks them ----

// The federal pass with the real change tests: its repeats compute a
// family without income, and the fake below replaces the family result and
// the tax left after each repeat by functions of the share ratio and the
// claims, then asks the tests in the pass's order.
struct FakeFamily {
  std::function<int64_t(double ratio, int64_t claim0)> result;
  int64_t taxLeft0 = 0;
  int64_t taxLeft1 = 0;
  int repeatsAsked = 0;
  std::vector<double> ratios;
};
FakeFamily* g_fake = nullptr;

int32_t PrepareWithSums() {
  PrepareOptimiser();
  Optimiser.sharedDependantSum2 = 4'000'00;
  return 0;
}
bool FakeFamilyTests() {
  FakeFamily& f = *g_fake;
  ++f.repeatsAsked;
  f.ratios.push_back(Optimiser.shareRatio);
  Optimiser.familyResult = f.result(Optimiser.shareRatio, Optimiser.claim[0][0]);
  Optimiser.taxLeft[0] = f.taxLeft0 - ApplyRate(Optimiser.claim[0][0], 0.15);
  Optimiser.taxLeft[1] = f.taxLeft1;
  if (OptimiseDividendElection()) return true;
  if (OptimiseDependantShare()) return true;
  if (OptimiseDeductionClaim(0)) return true;
  return OptimiseSecondClaim(0);
}
bool Answered(int32_t) { return false; }
bool AnsweredNone() { return false; }

class OptimiserSequence : public OptimiserTest {
 protected:
  void SetUp() override {
    OptimiserTest::SetUp();
    for (int32_t s = 0; s < 2; ++s) {
      R(s)[kResSpouseNetIncomeEntered] = kEmptyAmount;
      R(s)[kResSpouseTransferOverride] = kEmptyAmount;
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 6;
      PersonSlots[s].age = 40;
      PersonSlots[s].printQueueSlot = -1;
    }
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    MakeCouple();
    HasFamilyMembers = 1;
    FedPassOptimiserTable = FedPassOptimiser{PrepareWithSums, FakeFamilyTests, AnsweredNone, Answered, Answered};
    g_fake = &fake_;
  }
  void TearDown() override {
    RestoreFedPassOptimiser();
    g_fake = nullptr;
    LastPass = 0;
    OptimiserTest::TearDown();
  }
  FakeFamily fake_;
};

// The ratio search, then the claim search: each ends with one repeat at
// its final figures, and the pass ends with its final repeat.
TEST_F(OptimiserSequence, RatioThenClaimThroughThePass) {
  R(0)[kResFedComputedInventoryAdjustmentFirst] = 30'000'00;
  fake_.taxLeft0 = 3'000'00;
  fake_.result = [](double r, int64_t claim) { return std::llround(100'000'00 * r) - claim / 10; };
  FedPass();

  // Ratio: 1.0, halving down to 0.0078125 (8 repeats), one repeat snapped
  // to 0.0.  Claim: 3,000.00 of tax left is carried by 3,000.00 / 0.15 =
  // 20,000.00 of income; with that claim the tax left is 0 and the claim
  // stays: 10 repeats ask the tests, then the final repeat.
  ASSERT_GE(fake_.ratios.size(), 9u);
  EXPECT_EQ(fake_.ratios[0], 1.0);
  EXPECT_EQ(fake_.ratios[1], 0.5);
  EXPECT_EQ(fake_.ratios[7], 0.0078125);
  EXPECT_EQ(fake_.ratios[8], 0.0);
  EXPECT_EQ(Optimiser.shareRatio, 0.0);
  EXPECT_EQ(State(kTestDependantShare), kTestDone);
  EXPECT_EQ(State(kTestDeductionClaim), kTestDone);
  EXPECT_EQ(State(kTestDividendElection), kTestNotApplicable);
  EXPECT_LE(Optimiser.stepCounter, 21);
  // Every repeat but the final one asked the tests.
  EXPECT_EQ(Optimiser.PassCount, fake_.repeatsAsked);
  EXPECT_LT(Optimiser.PassCount, kMaxPassCount);
  EXPECT_EQ(fake_.repeatsAsked, 10);
  EXPECT_EQ(R(0)[kResOptimiserClaimFed], 20'000'00);
}

// A dividend election that does not help is undone with one more repeat;
// then the other tests run.
TEST_F(OptimiserSequence, ElectionUndoneWithOneMoreRepeat) {
  HasFamilyMembers = 0;
  // The pass computes no income: results 26 and 210 of the fake family are
  // put back before each test by the result function.
  fake_.result = [](double, int64_t) {
    PersonSlots[0].results[kResNetIncomeFloored0] = 10'000'00;
    PersonSlots[0].results[kLine120TaxableDividends] = 2'421'00;
    return PersonSlots[0].DividendElection != 0 ? 500'00 : 400'00;
  };
  FedPass();
  EXPECT_EQ(fake_.repeatsAsked, 3) << "without, with the election, without again";
  EXPECT_EQ(Optimiser.PassCount, 3);
  EXPECT_EQ(PersonSlots[0].DividendElection, 0);
  EXPECT_EQ(State(kTestDividendElection), kTestDone);
}

// A spouse's claim that would move on every repeat (its tax left never
// falls) is settled by the step bound: 20 repeats move it, the 21st asks
// no more, then the final repeat; far from the pass's own limit.
TEST_F(OptimiserSequence, ClaimSettledWithinTwentySteps) {
  HasFamilyMembers = 0;
  R(1)[kResFedComputedInventoryAdjustmentFirst] = 999'999'999'00;
  fake_.taxLeft1 = 1'000'00;
  fake_.result = [](double, int64_t) { return int64_t{0}; };
  FedPass();
  EXPECT_EQ(fake_.repeatsAsked, 21);
  EXPECT_EQ(Optimiser.PassCount, 21);
  EXPECT_EQ(State(kTestDeductionClaim), kTestDone);
  // 1,000.00 / 0.15 = 6,666.67 a step; the 21st call computed one more step.
  EXPECT_EQ(R(1)[kResOptimiserClaimFed], 21 * 6'666'67);
}

// Tests that keep moving are stopped by the pass after 501 ordinary
// repeats and one final repeat.
bool AlwaysMoves() {
  ++g_fake->repeatsAsked;
  return true;
}
TEST_F(OptimiserSequence, RepeatCap) {
  FedPassOptimiserTable.dividendElection = AlwaysMoves;
  FedPass();
  EXPECT_EQ(fake_.repeatsAsked, 501);
  EXPECT_EQ(Optimiser.PassCount, 501);
  EXPECT_EQ(LastPass, 1);
}

}  // namespace
