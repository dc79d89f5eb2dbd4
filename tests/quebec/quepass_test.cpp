// The Quebec pass as a fixed point, with stub stages: the order of the
// stages in a repeat, the end of the pass (no forced final repeat), and the
// couple steps the pass itself settles: the Quebec net income, TP-1 line
// 386 of a couple and the split of TP-1 line 361.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/fedpass.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/start.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "tests/support/person_data.h"

namespace {

std::string g_log;
bool g_alwaysMove = false;
int g_incomeCalls = 0;

void Log(const std::string& step) { g_log += step + " "; }
// A per-person stage logs its name and the slot it ran for.
template <const char* Name>
void PersonStage() {
  Log(std::string(Name) + std::to_string(CurrentPerson));
}
template <const char* Name>
void FamilyStage() {
  Log(Name);
}

constexpr char kIncome[] = "income", kNet[] = "net", kA03Fam[] = "a03fam", kTaxable[] = "taxable",
               kA0333[] = "a03l33", kTax[] = "tax", kF52[] = "f52", kL358[] = "l358", kStore[] = "store",
               kResid[] = "resid", kA0336[] = "a03l36", kL355[] = "l355", kA04[] = "a04", kAge[] = "age",
               kL424[] = "l424", kL431[] = "l431", kL432[] = "l432", kRefund[] = "refund", kL476[] = "l476",
               kL477[] = "l477", kSum[] = "sum", kCheck[] = "check", kShare[] = "share", kMed[] = "med",
               kDon[] = "don", kCare[] = "care", kL460[] = "l460";

void IncomeStage() {
  ++g_incomeCalls;
  PersonStage<kIncome>();
}
int32_t EligibleStage() {
  Log("elig" + std::to_string(CurrentPerson));
  return CurrentPerson == 0 ? 1 : 0;
}
void CreditStage(int32_t slot) { Log("credit" + std::to_string(slot)); }
int32_t PrepareStub() {
  Log("prepare");
  std::memset(&Optimiser, 0, sizeof Optimiser);
  Optimiser.shareRatio = 1.0;
  return 0;
}
void ReadStub() { Log("read"); }
bool DependantStub() {
  Log("dep");
  return g_alwaysMove;
}
bool DeductionStub(int32_t jurisdiction) {
  Log("ded" + std::to_string(jurisdiction));
  Optimiser.claim[0][0] = 200'00;
  Optimiser.claim[0][1] = 300'00;
  return false;
}
bool SecondStub(int32_t jurisdiction) {
  Log("sec" + std::to_string(jurisdiction));
  return false;
}

constexpr QuePassSteps kStubSteps = {
    PrepareStub,          ReadStub,          DependantStub,       DeductionStub,       SecondStub,
    IncomeStage,          PersonStage<kNet>, PersonStage<kA03Fam>, PersonStage<kTaxable>, EligibleStage,
    PersonStage<kA0333>,  PersonStage<kTax>, PersonStage<kF52>,   PersonStage<kL358>,  PersonStage<kStore>,
    PersonStage<kResid>,  PersonStage<kA0336>, PersonStage<kL355>, PersonStage<kA04>,  PersonStage<kAge>,
    PersonStage<kL424>,   PersonStage<kL431>, PersonStage<kL432>, PersonStage<kRefund>, PersonStage<kL476>,
    PersonStage<kL477>,   CreditStage,       FamilyStage<kSum>,   FamilyStage<kCheck>, FamilyStage<kShare>,
    FamilyStage<kMed>,    FamilyStage<kDon>, FamilyStage<kCare>,  FamilyStage<kL460>,
};

class QuePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 1;  // Quebec
      PersonSlots[s].printQueueSlot = -1;
      PersonSlots[s].QuebecReturn = 1;
      SelectPerson(s);
      ResetReturnLines();
    }
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    g_log.clear();
    g_alwaysMove = false;
    g_incomeCalls = 0;
    QuePassStepTable = kStubSteps;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    RestoreQuePassSteps();
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    HasFamilyMembers = 0;
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static void MakeCouple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  static int64_t& R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
};

// The stages of one repeat of a couple with dependants, in order; the
// stages "for both" run for slot 0, then slot 1.
const std::string kCoupleRepeat =
    "income0 income1 net0 net1 credit0 credit1 a03fam0 a03fam1 sum taxable0 taxable1 a03fam0 a03fam1 "
    "elig0 elig1 check share a03l330 a03l331 tax0 tax1 f520 f521 l3580 l3581 store0 store1 store0 store1 "
    "resid0 resid1 med a03l360 a03l361 don l3550 l3551 a040 a041 care age0 age1 l4240 l4241 l4310 l4311 "
    "l4320 l4321 l460 refund0 refund1 l4760 l4761 l4770 l4771 ";

TEST_F(QuePassTest, StagesRunInOrderAndTheFinalRepeatAsksNoTest) {
  MakeCouple();
  HasFamilyMembers = 1;
  QuePass();
  EXPECT_EQ(g_log, "read prepare " + kCoupleRepeat + "dep ded1 sec1 " + kCoupleRepeat);
  EXPECT_EQ(Optimiser.PassCount, 1);
  EXPECT_EQ(LastPass, 1);
  EXPECT_EQ(ReturnJurisdiction, 1);
  EXPECT_EQ(CurrentPerson, 0);
  EXPECT_EQ(PersonSlots[0].QueA03Eligible, 1);
  EXPECT_EQ(PersonSlots[1].QueA03Eligible, 0);
  // Line 275's claim is the one the deduction test left for each person.
  EXPECT_EQ(R(0, kResOptimiserClaimQue), 200'00);
  EXPECT_EQ(R(1, kResOptimiserClaimQue), 300'00);
}

TEST_F(QuePassTest, ASingleSkipsTheSpouseAndTheMemberSteps) {
  QuePass();
  const std::string first = g_log.substr(0, g_log.find("dep"));
  EXPECT_EQ(first,
            "read prepare income0 net0 credit0 a03fam0 taxable0 a03fam0 elig0 a03l330 tax0 l3580 store0 store0 "
            "resid0 med a03l360 don l3550 a040 care age0 l4240 l4310 l4320 l460 refund0 l4760 l4770 ");
}

// Tests that never agree: repeats with PassCount 0 to 500, and no final
// repeat under LastPass.
TEST_F(QuePassTest, EndsAfterFiveHundredAndOneRepeatsWithoutAFinalOne) {
  g_alwaysMove = true;
  QuePass();
  EXPECT_EQ(g_incomeCalls, 501);
  EXPECT_EQ(Optimiser.PassCount, 501);
  EXPECT_EQ(LastPass, 0);
  EXPECT_EQ(R(0, kResOptimiserClaimQue), 0);  // the deduction test never ran
}

TEST_F(QuePassTest, QuitRequestEndsTheProcess) {
  EXPECT_EXIT(
      {
        QuitFlag.store(1);
        QuePass();
      },
      ::testing::ExitedWithCode(254), "");
}

// Every repeat starts from the results the federal pass left, while the
// credit room carries over and loses 20 % of line 381 in each repeat.
TEST_F(QuePassTest, RepeatsRestartFromTheSavedResultsButTheRoomCarriesOver) {
  R(0, kQueLine381) = 100'00;
  R(0, kExtTaxAfterCredits) = 1'000'00;
  R(0, kQueForm21000Line27) = 50'00;
  QuePass();  // two repeats
  EXPECT_EQ(R(0, kExtTaxAfterCredits), 1'000'00 - 2 * 20'00);
  EXPECT_EQ(R(0, kQueLine367DependantAmountsTotal), 50'00);
}

// What the pass itself writes between the stages of a repeat: the spouse's
// Quebec net income entered in the spouse section, the income of a person
// entered by net income only (the Quebec amount first, even at zero), and
// the figures it hands the change tests.
TEST_F(QuePassTest, EnteredIncomesAndTheFiguresOfTheChangeTests) {
  MakeCouple();
  // The spouse entered the applicant's Quebec net income.
  PersonSlots[1].SpouseEnteredMark = 1;
  R(1, kResSpouseQueNetIncomeEntered) = 12'000'00;
  // The spouse is entered by net income: a Quebec amount of 0 wins over
  // the federal one.
  PersonSlots[1].inputCounts[kIdAmountQueNetIncome] = 1;
  PersonSlots[1].inputCounts[kIdAmountNetIncome] = 1;
  InputAmounts(PersonSlots[1])[kIdAmountQueNetIncome] = 0;
  InputAmounts(PersonSlots[1])[kIdAmountNetIncome] = 30'000'00;
  R(1, kQueLine199TotalIncome) = 5'000'00;
  // Tax left of the applicant: line 401 less lines 424, 399 and entries
  // 33, 75 and 904: 5,000.00 - (100 + 200 + 300 + 400 + 1,000) = 3,000.00.
  R(0, kQueLine401TaxTaxableIncome) = 5'000'00;
  R(0, kQueLine424Credit) = 100'00;
  R(0, kResQueAmountSubtractedTaxLeft) = 200'00;
  R(0, kResProvForeignTaxCredit) = 300'00;
  R(0, kResQuePoliticalContributionCreditTp) = 400'00;
  R(0, kQueLine399CreditsAmount) = 1'000'00;
  R(0, kQueLine470) = -250'00;
  R(1, kQueLine470) = 75'00;
  QuePass();

  EXPECT_EQ(R(0, kResQueNetIncomeProvisional), 12'000'00);
  EXPECT_EQ(R(0, kResQueFamilyCreditIncome), 12'000'00);
  EXPECT_EQ(R(1, kQueLine199TotalIncome), 0);
  EXPECT_EQ(R(1, kResQueNetIncomeProvisional), 0);
  EXPECT_EQ(R(1, kResQueFamilyCreditIncome), 0);
  EXPECT_EQ(Optimiser.taxLeft[0], 3'000'00);
  EXPECT_EQ(Optimiser.taxLeft[1], 0);
  EXPECT_EQ(Optimiser.familyResult, -175'00);
}

// TP-1 line 367 (form 21000 lines 27 + 45) and line 386 (entries 1306 +
// 1230) of each person; a trustee return keeps neither.
TEST_F(QuePassTest, DependantAmountsAndLine386) {
  MakeCouple();
  for (int32_t s = 0; s < 2; ++s) {
    R(s, kQueForm21000Line27) = 300'00;
    R(s, kQueForm21000Line45) = 200'00;
    R(s, kResQuePersonAmount1306) = 1'000'00;
    R(s, kResQuePersonAmount) = 250'00;
  }
  PersonSlots[1].IdNumbers[kIdValueBankruptcy] = 3;
  QuePass();
  EXPECT_EQ(R(0, kQueLine367DependantAmountsTotal), 500'00);
  EXPECT_EQ(R(1, kQueLine367DependantAmountsTotal), 0);
  EXPECT_EQ(R(0, kQueLine386), 1'250'00);
}

TEST_F(QuePassTest, QuebecNetIncomeOfTheCouple) {
  MakeCouple();
  // The spouse lives in Ontario: the federal net income is the Quebec one.
  PersonSlots[1].IdNumbers[kIdValueProvResidence] = 6;
  R(1, kLine236NetIncome) = 41'000'00;
  R(1, kQueLine275NetIncome) = 0;
  // The applicant's income is taken as entered, the Quebec amount first.
  PersonSlots[0].inputCounts[kIdAmountNetIncome] = 1;
  PersonSlots[0].inputCounts[kIdAmountQueNetIncome] = 1;
  InputAmounts(PersonSlots[0])[kIdAmountNetIncome] = 30'000'00;
  InputAmounts(PersonSlots[0])[kIdAmountQueNetIncome] = -2'000'00;
  SelectPerson(1);
  SettleQueNetIncome();
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(R(1, kQueLine275NetIncome), 41'000'00);
  EXPECT_EQ(R(0, kQueLine275NetIncome), -2'000'00);
  EXPECT_EQ(R(0, kResQueNetIncomeFloored0), 0);
  EXPECT_EQ(R(1, kResQueNetIncomeFloored0), 41'000'00);

  // A Quebec net income entered for the spouse replaces the spouse's.
  R(0, kResSpouseQueNetIncome) = 12'345'00;
  SettleQueNetIncome();
  EXPECT_EQ(R(1, kQueLine275NetIncome), 12'345'00);
}

TEST_F(QuePassTest, BothSpousesWithTheAmountKeepNoneOfIt) {
  MakeCouple();
  for (int32_t s = 0; s < 2; ++s) {
    R(s, kResQueAmountClearedBankruptcyCouples) = 10'00;
    R(s, kResQuePersonAmount1306) = 500'00;
    R(s, kResQuePersonAmount) = 70'00;
  }
  CalcQueLine386Couple();
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(R(s, kResQueAmountClearedBankruptcyCouples), 0);
    EXPECT_EQ(R(s, kQueLine386), 70'00) << "line 386 = 0 + 70.00, summed after the clearing";
  }
  // Only one spouse with the amount keeps it.
  R(0, kResQueAmountClearedBankruptcyCouples) = 10'00;
  R(0, kResQuePersonAmount1306) = 500'00;
  CalcQueLine386Couple();
  EXPECT_EQ(R(0, kQueLine386), 570'00);
  EXPECT_EQ(R(1, kQueLine386), 70'00);
}

// TP-1 line 361 by who entered an amount and by the credit rooms.
TEST_F(QuePassTest, Line361SplitBetweenTheSpouses) {
  const int64_t E = kEmptyAmount;
  struct Case {
    const char* name;
    bool joint;
    int64_t shareable0, shareable1, entered0, entered1, room0, room1;
    int64_t line361_0, line361_1;
  } cases[] = {
      // 1,500.00 - x = 900.00 - (1,000.00 - x): x = 800.00, both rooms 700.00.
      {"rooms equalised", true, 1'000'00, 0, E, E, 1'500'00, 900'00, 800'00, 200'00},
      // Equalising would need more than the amount: it all goes to the larger room.
      {"amount too small to equalise", true, 300'00, 0, E, E, 2'000'00, 500'00, 300'00, 0},
      {"spouse without room", true, 1'000'00, 400'00, E, E, 1'500'00, 0, 1'000'00, 0},
      {"applicant without room", true, 1'000'00, 400'00, E, E, 0, 900'00, 0, 400'00},
      {"spouse entered", true, 1'000'00, 600'00, E, 250'00, 10'00, 10'00, 750'00, 250'00},
      {"spouse entered more than its amount", true, 1'000'00, 600'00, E, 900'00, 10'00, 10'00, 400'00, 600'00},
      {"applicant entered", true, 1'000'00, 600'00, 700'00, 100'00, 10'00, 10'00, 700'00, 0},
      {"alone, nothing entered", false, 1'000'00, 0, E, E, 10'00, 10'00, 1'000'00, 0},
      {"alone, an amount entered", false, 1'000'00, 0, 300'00, E, 10'00, 10'00, 300'00, 700'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeCouple();
    ReturnJurisdiction = 1;
    PersonSlots[0].jointClaim = c.joint ? 1 : 0;
    R(0, kQueForm22000Line32Shareable) = c.shareable0;
    R(1, kQueForm22000Line32Shareable) = c.shareable1;
    R(0, kResQueLine361Entered) = c.entered0;
    R(1, kResQueLine361Entered) = c.entered1;
    R(0, kExtTaxAfterCredits) = c.room0;
    R(1, kExtTaxAfterCredits) = c.room1;
    SplitQueLine361();
    EXPECT_EQ(R(0, kQueLine361SplitBetweenSpouses), c.line361_0);
    EXPECT_EQ(R(1, kQueLine361SplitBetweenSpouses), c.line361_1);
  }
}

TEST_F(QuePassTest, Line361OfAPersonAbroadIsNil) {
  PersonSlots[0].ResidencyFlags = 0x01;
  R(0, kQueForm22000Line32Shareable) = 1'000'00;
  R(0, kQueLine361SplitBetweenSpouses) = 5'00;
  SplitQueLine361();
  EXPECT_EQ(R(0, kQueForm22000Line32Shareable), 0);
  EXPECT_EQ(R(0, kQueLine361SplitBetweenSpouses), 5'00) << "nothing to share leaves the line as it was";
}

// The user's override of form 22000 line 34: an amount added to line 361
// counts once.  Form 22000 applies it to the line it leaves; the split
// adds it again only to a line it computes itself, and otherwise only lets
// a replacing override replace the line.
TEST_F(QuePassTest, Form22000Line34OverrideCountsOnce) {
  const struct {
    const char* name;
    const char* override;
    int64_t shareable, before, line361;
  } cases[] = {
      {"computed here, amount added", "100.00 -22034", 1'000'00, 0, 1'100'00},
      {"left by form 22000, amount added", "100.00 -22034", 0, 250'00, 250'00},
      {"left by form 22000, amount replaced", "300.00 22034", 0, 250'00, 300'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    testsupport::GivePersonData(0, testsupport::StreamItem(14208, c.override));
    ReturnJurisdiction = 1;
    R(0, kQueForm22000Line32Shareable) = c.shareable;
    R(0, kQueLine361SplitBetweenSpouses) = c.before;
    SplitQueLine361();
    EXPECT_EQ(R(0, kQueLine361SplitBetweenSpouses), c.line361);
    testsupport::ReleasePersonData(0);
  }
}

}  // namespace
