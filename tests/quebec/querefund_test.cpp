// The last TP-1 stages: the payments against the tax (lines 451 to 475),
// the refund applied to the spouse's balance and the accelerated refund
// (lines 476 to 480), and what is left to pay (lines 477 to 481).  Amounts
// are set by hand on the lines the stages read; each expectation says how
// it was computed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "quebec/stages/quecredits.h"
#include "quebec/stages/querefund.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int kIdValueAccelRefund = 0;

class QueRefundStages : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 1;  // Quebec
      PersonSlots[s].printQueueSlot = -1;
      PersonSlots[s].QuebecReturn = 1;
      SelectPerson(s);
      ResetReturnLines();
    }
    std::memcpy(savedRunDate_, RunDateText, sizeof RunDateText);
    std::strcpy(RunDateText, "15-03-2006");
    CoupleFlag = 0;
    LastPass = 0;
    PlanNumber = 0;
    ReturnJurisdiction = 1;
    SelectPerson(0);
  }
  void TearDown() override {
    std::memcpy(RunDateText, savedRunDate_, sizeof RunDateText);
    RestoreQuePassSteps();
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    CoupleFlag = 0;
    LastPass = 0;
    PlanNumber = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static int64_t& R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
  static void ForBoth(void (*stage)()) {
    SelectPerson(0);
    stage();
    if (CoupleFlag != 0) {
      SelectPerson(1);
      stage();
    }
    SelectPerson(0);
  }
  // The three stages in the order of the pass.
  static void RunStages() {
    ForBoth(CalcQueRefund);
    ForBoth(CalcQueLines476To480);
    ForBoth(CalcQueLines477To481);
  }

  char savedRunDate_[sizeof RunDateText] = {};
};

TEST_F(QueRefundStages, RefundOrBalanceTable) {
  struct Case {
    const char* name;
    int64_t line450, line451, line462;
    int64_t line465, line470, line474, line475;
  } cases[] = {
      // 465 = 451 + 462 = 1,000 + 200; 470 = 1,200 - 1,200 = 0.
      {"zero balance", 1'200'00, 1'000'00, 200'00, 1'200'00, 0, 0, 0},
      // 470 = 1,000 - 1,500 = -500: a refund of 500.00.
      {"refund", 1'000'00, 1'500'00, 0, 1'500'00, -500'00, 500'00, 0},
      // 470 = 2,000 - 800 = 1,200 due.
      {"balance due", 2'000'00, 500'00, 300'00, 800'00, 1'200'00, 0, 1'200'00},
  };
  for (const Case& c : cases) {
    SetUp();
    R(0, kQueLine450Total) = c.line450;
    R(0, kQueLine451TaxDeducted) = c.line451;
    R(0, kQueLine462) = c.line462;
    RunStages();
    EXPECT_EQ(R(0, kQueLine465TotalPaymentsCredits), c.line465) << c.name;
    EXPECT_EQ(R(0, kQueLine470), c.line470) << c.name;
    EXPECT_EQ(R(0, kQueLine474Refund), c.line474) << c.name;
    EXPECT_EQ(R(0, kQueLine475BalanceDue), c.line475) << c.name;
    // No spouse: nothing applied, the refund is left whole.
    EXPECT_EQ(R(0, kQueLine476OwnRefundApplied), 0) << c.name;
    EXPECT_EQ(R(0, kQueLine478Refund), c.line474) << c.name;
    EXPECT_EQ(R(0, kQueLine479BalanceOwing), c.line475) << c.name;
    EXPECT_EQ(R(0, kResQueLine475Less474), c.line475 - c.line474) << c.name;
    TearDown();
  }
}

TEST_F(QueRefundStages, OtherQuebecTaxWithheldIsPaid) {
  // "Other-PIT" 250.00 is added to line 451: 465 = 250.00, refund 250.00.
  R(0, kExtOtherPit) = 250'00;
  RunStages();
  EXPECT_EQ(R(0, kQueLine451TaxDeducted), 250'00);
  EXPECT_EQ(R(0, kQueLine474Refund), 250'00);
}

TEST_F(QueRefundStages, AcceleratedRefundTable) {
  struct Case {
    const char* name;
    int64_t refund;
    const char* runDate;
    int64_t line480;
  } cases[] = {
      {"3,000.00 before the first of May", 3'000'00, "30-04-2006", 3'000'00},
      {"3,000.01 is too much", 3'000'01, "30-04-2006", 0},
      {"1.00 is too little", 1'00, "30-04-2006", 0},
      {"1.01 is enough", 1'01, "30-04-2006", 1'01},
      {"on the first of May it is too late", 3'000'00, "01-05-2006", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    std::strcpy(RunDateText, c.runDate);
    PersonSlots[0].IdNumbers[kIdValueAccelRefund] = 1;
    R(0, kQueLine451TaxDeducted) = c.refund;  // line 450 is 0: all refunded
    RunStages();
    ASSERT_EQ(R(0, kQueLine474Refund), c.refund) << c.name;
    EXPECT_EQ(R(0, kQueLine480AcceleratedRefund), c.line480) << c.name;
    TearDown();
  }
}

TEST_F(QueRefundStages, AcceleratedRefundConditions) {
  struct Case {
    const char* name;
    void (*change)(PersonRecord&);
  } cases[] = {
      {"not asked for", [](PersonRecord& p) { p.IdNumbers[kIdValueAccelRefund] = 2; }},
      {"a plan other than the ordinary one", [](PersonRecord&) { PlanNumber = 1; }},
      {"a status change", [](PersonRecord& p) { p.sectionCounts[51] = 1; }},
      {"a first return", [](PersonRecord& p) { p.FirstYearFlags[0] = 1; }},
      {"a bankruptcy", [](PersonRecord& p) { p.bankruptcyStatus = 2; }},
      {"a change of name", [](PersonRecord& p) { p.IdTexts[34] = "Tremblay"; }},
  };
  for (const Case& c : cases) {
    SetUp();
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueAccelRefund] = 1;
    c.change(p);
    R(0, kQueLine451TaxDeducted) = 500'00;
    RunStages();
    EXPECT_EQ(R(0, kQueLine480AcceleratedRefund), 0) << c.name;
    TearDown();
  }
  // A recorded old name starting with "2" still allows it.
  SetUp();
  PersonSlots[0].IdNumbers[kIdValueAccelRefund] = 1;
  PersonSlots[0].IdTexts[34] = "2";
  R(0, kQueLine451TaxDeducted) = 500'00;
  RunStages();
  EXPECT_EQ(R(0, kQueLine480AcceleratedRefund), 500'00);
}

TEST_F(QueRefundStages, RefundAppliedToTheSpousesBalance) {
  // Slot 0: refund 500.00, applies at most 500.00; slot 1 owes 300.00.
  // 476 = min(500, 500, 300) = 300; 478 = 200; slot 1: 477 = 300, 479 = 0.
  CoupleFlag = 1;
  R(0, kQueLine451TaxDeducted) = 500'00;
  R(0, kResMostRefundApplySpouseBalance) = 500'00;
  R(1, kQueLine450Total) = 300'00;
  RunStages();
  EXPECT_EQ(R(0, kQueLine476OwnRefundApplied), 300'00);
  EXPECT_EQ(R(0, kQueLine478Refund), 200'00);
  EXPECT_EQ(R(1, kQueLine477), 300'00);
  EXPECT_EQ(R(1, kQueLine479BalanceOwing), 0);
  EXPECT_EQ(R(0, kQueLine477), 0);
  EXPECT_EQ(R(0, kQueLine479BalanceOwing), 0);
}

TEST_F(QueRefundStages, OverridesOfTheBalanceLines) {
  // Line 470 overridden to -120.00: a refund of 120.00, nothing due.
  testsupport::GivePersonData(0, StreamItem(14208, "-120.00 20470"));
  SelectPerson(0);
  R(0, kQueLine450Total) = 1'000'00;
  RunStages();
  EXPECT_EQ(R(0, kQueLine474Refund), 120'00);
  EXPECT_EQ(R(0, kQueLine475BalanceDue), 0);

  // Line 474 overridden to 50.00 on a balance due of 1,000.00: line 475
  // stays 1,000.00.
  testsupport::ReleasePersonData(0);
  testsupport::GivePersonData(0, StreamItem(14208, "50.00 20474"));
  SelectPerson(0);
  R(0, kQueLine450Total) = 1'000'00;
  RunStages();
  EXPECT_EQ(R(0, kQueLine474Refund), 50'00);
  EXPECT_EQ(R(0, kQueLine475BalanceDue), 1'000'00);
}

// ---- Line 462 through the repeats of the Quebec pass ----

void NoStage() {}
void NoFamilyStage(int32_t) {}
int32_t NotEligible() { return 0; }
int32_t PrepareNothing() {
  std::memset(&Optimiser, 0, sizeof Optimiser);
  Optimiser.shareRatio = 1.0;
  return 0;
}
int g_moves = 0;
bool MovesTwice() { return ++g_moves <= 2; }
bool NoMove(int32_t) { return false; }

// Every stage a stub but those of lines 432 to 475.
QuePassSteps RefundSteps() {
  QuePassSteps s = QuePassStepTable;
  s.prepareOptimiser = PrepareNothing;
  s.readOptimiserControls = NoStage;
  s.dependantShare = MovesTwice;
  s.deductionClaim = NoMove;
  s.secondClaim = NoMove;
  for (void (**stage)() : {&s.income, &s.netIncome, &s.a03FamilyIncome, &s.taxableIncome, &s.a03Lines33To34,
                           &s.taxOnIncome, &s.form21000Line52, &s.lines358To386, &s.storeA03Line34, &s.residency,
                           &s.a03Lines36To40, &s.lines355To430, &s.a03A04, &s.age55To64Income, &s.lines424To430,
                           &s.line431, &s.sumMemberAmounts, &s.checkMemberIncome, &s.shareMemberAmounts,
                           &s.medicalExpenses, &s.donationCredit, &s.childCare, &s.lines460To583})
    *stage = NoStage;
  s.a03Eligible = NotEligible;
  s.familyIncomeCredit = NoFamilyStage;
  s.lines432To462 = CalcQueLines432To462;
  s.refund = CalcQueRefund;
  s.lines476To480 = CalcQueLines476To480;
  s.lines477To481 = CalcQueLines477To481;
  return s;
}

// Line 462 takes its override where it is computed and the refund stage
// applies it again: an added amount counts once, in every repeat.
TEST_F(QueRefundStages, Line462OverrideCountsOnceThroughTheRepeats) {
  struct Case {
    const char* name;
    const char* override462;
    int64_t line462;
  } cases[] = {
      // Taxi refund 100.00 + 10.00 added.
      {"added", "10.00 -20462", 110'00},
      // Replaced by 500.00.
      {"replaced", "500.00 20462", 500'00},
  };
  for (const Case& c : cases) {
    SetUp();
    g_moves = 0;
    QuePassStepTable = RefundSteps();
    testsupport::GivePersonData(0, StreamItem(14208, c.override462));
    SelectPerson(0);
    R(0, kResTaxiRefund) = 100'00;
    R(0, kQueLine430) = 1'000'00;
    QuePass();
    // Two repeats that moved, one that did not and the final one: four
    // repeats, each from the same results.
    EXPECT_EQ(g_moves, 3) << c.name;
    // Line 450 = 432 = 1,000.00; 465 = 462; 475 = 1,000 - 462.
    EXPECT_EQ(R(0, kQueLine462), c.line462) << c.name;
    EXPECT_EQ(R(0, kQueLine465TotalPaymentsCredits), c.line462) << c.name;
    EXPECT_EQ(R(0, kQueLine475BalanceDue), 1'000'00 - c.line462) << c.name;
    TearDown();
  }
}

}  // namespace
