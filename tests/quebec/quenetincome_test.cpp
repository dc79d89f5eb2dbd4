// The Quebec net income stage: the copyright deduction, line 136 with its
// loss offset, the "GainShare-Hist" deduction, total income, the
// deductions and net income (TP-1 lines 256 and 275) with their overrides,
// and the statements pass of the provisional net income.  Expected amounts
// are worked by hand from the inputs and the fixed amounts of the law
// (copyright: 15,000.00 less half of the amount above 30,000.00;
// "GainShare-Hist": 3,000.00 a year, 6,000.00 in all).
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "quebec/stages/queincome.h"
#include "quebec/stages/quenetincome.h"
#include "statements/statementset.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class QueNetIncome : public ::testing::Test {
 protected:
  void SetUp() override {
    savedYear_ = TaxYear;
    TaxYear = 2005;
    InitYearParameters(2005);
    // Slot 1 as the round leaves it (no spouse's figures entered).
    ResetPersonSlot(1);
    SelectPerson(1);
    ResetReturnLines();
    ResetPersonSlot(0);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;  // Quebec
    PersonSlots[0].printQueueSlot = -1;
    PersonSlots[0].QuebecReturn = 1;
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].age = 40;
    SelectPerson(0);
    ResetReturnLines();
    std::memset(&Optimiser, 0, sizeof Optimiser);
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 1;
    testsupport::GivePersonData(0, "");
  }
  void TearDown() override {
    QueNetIncomeStatements = CalcStatements;
    RestoreQuePassSteps();
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    LastPass = 0;
    ReturnJurisdiction = 0;
    TaxYear = savedYear_;
    SelectPerson(0);
  }
  void GiveData(const std::string& items) { testsupport::GivePersonData(0, items); }
  static std::string Override(const char* amount, int key) {
    return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  // A Quebec employee: 48,000.00 on the Quebec slips, 500.00 union dues,
  // 1,000.00 on line 260.
  static void Employee() {
    R(kResEmploymentOtherSlipAmount1205) = 48'000'00;
    R(kResUnionDuesSecondAmount) = 500'00;
    R(kQueLine260) = 1'000'00;
  }

 private:
  int32_t savedYear_ = 0;
};

TEST_F(QueNetIncome, CopyrightAmountReducedAboveTheThreshold) {
  struct Case {
    int64_t amount, reduced;
  };
  const Case cases[] = {
      {20'000'00, 15'000'00},  // the ceiling
      {30'001'00, 14'999'50},  // 15,000 - 0.5 x 1.00
      {40'000'00, 10'000'00},  // 15,000 - 0.5 x 10,000
      {60'000'00, 0},          // 15,000 - 0.5 x 30,000
      {80'000'00, 0},          // never below 0
  };
  for (const Case& c : cases) {
    SetUp();
    R(kResCopyrightDeduction) = c.amount;
    CalcQueNetIncome();
    EXPECT_EQ(R(kResCopyrightAmount), c.amount);
    EXPECT_EQ(R(kResReducedCopyrightAmount), c.reduced) << c.amount;
    EXPECT_EQ(R(kQueLine297SumDeductionAmounts), c.reduced) << c.amount;
    TearDown();
  }
}

// A rental loss is offset by the restricted allowance, at most up to 0.
TEST_F(QueNetIncome, Line136LossOffset) {
  struct Case {
    int64_t rental, restricted, line136, offset;
  };
  const Case cases[] = {
      {-800'00, 500'00, -300'00, 500'00},
      {-300'00, 500'00, 0, 300'00},
      {200'00, 500'00, 200'00, 77'00},  // no loss: the offset keeps its value
  };
  for (const Case& c : cases) {
    SetUp();
    R(kResQueNetIncomeRentalStatements) = c.rental;
    R(kResQueRentalRestrictedCcaR4) = c.restricted;
    R(kResOffsetAddedNegativeTp1) = 77'00;
    CalcQueNetIncome();
    EXPECT_EQ(R(kQueLine136), c.line136) << c.rental;
    EXPECT_EQ(R(kResOffsetAddedNegativeTp1), c.offset) << c.rental;
    EXPECT_EQ(R(kQueLine199TotalIncome), c.line136) << c.rental;
    TearDown();
  }
}

TEST_F(QueNetIncome, GainShareDeductionCaps) {
  struct Case {
    const char* entry;  // "GainShare-Hist": amount and year, or none
    int64_t before, deduction;
  };
  const Case cases[] = {
      {"1000.00 2003", 5'000'00, 3'000'00},  // the yearly cap
      {"4500.00 2004", 5'000'00, 1'500'00},  // 6,000 - 4,500 left in all
      {"1000.00 2001", 5'000'00, 3'000'00},  // four years back: still deductible
      {"1000.00 2000", 5'000'00, 0},         // five years back: gone
      {nullptr, 1'000'00, 1'000'00},         // no entry: this year's amount
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.entry) GiveData(StreamItem(13744, c.entry));
    R(kResCappedGainShareHistDeduction) = c.before;
    CalcQueNetIncome();
    EXPECT_EQ(R(kResCappedGainShareHistDeduction), c.deduction) << (c.entry ? c.entry : "none");
    TearDown();
  }
}

// Net income of an employee: line 199 48,000; line 207 (dues) 500, so
// line 254 500; line 256 47,500; line 275 with line 260: 48,500.  The
// overrides of line 275 and 256 act on the amount before line 260; an added
// override of line 275 counts once, though the line takes it again after
// line 260 and once more when the pass settles the couple's net income.
TEST_F(QueNetIncome, NetIncomeAndItsOverrides) {
  struct Case {
    const char* name;
    std::string overrides;
    int64_t line256, line275;
  };
  const Case cases[] = {
      {"none", "", 47'500'00, 48'500'00},
      {"275 added", Override("100.00", -20275), 47'600'00, 48'600'00},
      {"256 replaced", Override("5000.00", 20256), 5'000'00, 6'000'00},
      {"275 replaced", Override("30000.00", 20275), 30'000'00, 30'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    GiveData(c.overrides);
    Employee();
    CalcQueIncome(0);
    CalcQueNetIncome();
    EXPECT_EQ(R(kQueLine199TotalIncome), 48'000'00) << c.name;
    EXPECT_EQ(R(kQueLine207EmploymentDeductions), 500'00) << c.name;
    EXPECT_EQ(R(kQueLine254TotalDeductions), 500'00) << c.name;
    EXPECT_EQ(R(kQueLine256NetIncomeBefore), c.line256) << c.name;
    EXPECT_EQ(R(kQueLine275NetIncome), c.line275) << c.name;
    EXPECT_EQ(R(kResQueNetIncomeProvisional), 47'500'00) << c.name;
    EXPECT_EQ(R(kResQueFamilyCreditIncome), c.line275) << c.name;
    // Line 207 differs from the federal line 229 (0 here).
    EXPECT_EQ(PersonSlots[0].NoteCounters[kNoteAmountQuebecEmploymentExpensesClaimed], 1) << c.name;
    SettleQueNetIncome();
    EXPECT_EQ(R(kQueLine275NetIncome), c.line275) << c.name;
    TearDown();
  }
}

// TP-1 line 148 with the federal benefits of section 195, line 295 less
// the old age security repaid on the supplements, and a negative pension
// amount moved to the other deductions of line 250 (code 1 of list 3).
TEST_F(QueNetIncome, PensionAndBenefitLines) {
  GiveData(StreamItem(9998, "195") + StreamItem(14715, "300.00") + StreamItem(9999, ""));
  PersonSlots[0].sectionCounts[195] = 1;
  R(kResPensionAmountTp1Line) = -200'00;
  R(kResNetFedSupplements) = 1'000'00;
  R(kResOldAgeSecurityRepayment) = 400'00;
  CalcQueNetIncome();
  EXPECT_EQ(R(kQueLine148OtherPensionBenefit), 1'300'00);  // 0 + 1,000 + 300
  EXPECT_EQ(R(kQueLine295), 900'00);                       // 1,300 - min(1,000, 400)
  EXPECT_EQ(R(kQueLine250OtherDeductions), 200'00);
  EXPECT_EQ(PersonSlots[0].codeLists[3].codes[0], 1);
}

// A net income the pass takes as entered has not been through the
// override yet: it takes the whole of it.
TEST_F(QueNetIncome, AnEnteredNetIncomeTakesTheWholeOverride) {
  GiveData(Override("100.00", -20275));
  Employee();
  CalcQueIncome(0);
  CalcQueNetIncome();
  PersonSlots[0].inputCounts[kIdAmountNetIncome] = 1;
  InputAmounts(PersonSlots[0])[kIdAmountNetIncome] = 30'000'00;
  SettleQueNetIncome();
  EXPECT_EQ(R(kQueLine275NetIncome), 30'100'00);
}

TEST_F(QueNetIncome, NegativeNetIncomeStaysNegative) {
  Employee();
  R(kResUnionDuesSecondAmount) = 60'000'00;
  CalcQueIncome(0);
  CalcQueNetIncome();
  EXPECT_EQ(R(kQueLine275NetIncome), -11'000'00);  // 48,000 - 60,000 + 1,000
  EXPECT_EQ(R(kResQueNetIncomeProvisional), 0);
}

TEST_F(QueNetIncome, Line100KeptWhenItsSourceIsEmpty) {
  R(kQueLine100) = 77'00;
  R(kResQueLine100Source) = kEmptyAmount;
  CalcQueNetIncome();
  EXPECT_EQ(R(kQueLine100), 77'00);
  R(kResQueLine100Source) = 12'345'00;
  CalcQueNetIncome();
  EXPECT_EQ(R(kQueLine100), 12'345'00);
}

// The statements pass runs as an ordinary repeat and may not change the
// federal optimiser claim: both come back whatever way the pass is left.
int32_t g_lastPassSeen = -1;
void StatementsStub(uint32_t flags, uint32_t) {
  EXPECT_EQ(flags, 0x2400u);
  g_lastPassSeen = LastPass;
  CurResults[kResOptimiserClaimFed] = 999'00;
  LastPass = 7;
}
void ThrowingStatementsStub(uint32_t flags, uint32_t reconciliation) {
  StatementsStub(flags, reconciliation);
  throw std::runtime_error("statements failed");
}

TEST_F(QueNetIncome, StatementsPassKeepsLastPassAndTheFederalClaim) {
  for (auto stub : {StatementsStub, ThrowingStatementsStub}) {
    SetUp();
    QueNetIncomeStatements = stub;
    LastPass = 1;
    R(kResOptimiserClaimFed) = 123'00;
    g_lastPassSeen = -1;
    try {
      CalcQueNetIncome();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(g_lastPassSeen, 0);
    EXPECT_EQ(LastPass, 1);
    EXPECT_EQ(R(kResOptimiserClaimFed), 123'00);
    TearDown();
  }
}

// The pass with the two real income stages and the other steps idle:
// added overrides of lines 139, 164 and 275 count once in every repeat,
// though each line takes its override a second time.
void Idle() {}
void IdleSlot(int32_t) {}
int32_t IdleInt() { return 0; }
int g_moves = 0;
bool MoveTwice() { return ++g_moves <= 2; }
bool NoMove(int32_t) { return false; }
void RealIncome() { CalcQueIncome(0); }

TEST_F(QueNetIncome, AddedOverridesCountOnceOverTheRepeats) {
  QuePassSteps steps = {
      IdleInt, Idle,       MoveTwice,  NoMove,     NoMove,  RealIncome, CalcQueNetIncome,
      Idle,    Idle,       IdleInt,    Idle,       Idle,    Idle,       Idle,
      Idle,    Idle,       Idle,       Idle,       Idle,    Idle,       Idle,
      Idle,    Idle,       Idle,       Idle,       Idle,    IdleSlot,   Idle,
      Idle,    Idle,       Idle,       Idle,       Idle,    Idle,
  };
  QuePassStepTable = steps;
  g_moves = 0;
  GiveData(Override("100.00", -20139) + Override("50.00", -20164) + Override("10.00", -20275));
  Employee();
  PersonSlots[0].QueCapGainIn.lines[10] = 4'000'00;  // line 139: 4,000 x 0.5 + 100
  R(kResQueBusinessNetIncomePartnership) = 4'000'00;  // line 164: 4,000 + 50
  QuePass();
  EXPECT_EQ(g_moves, 3);  // four repeats, the last one final
  EXPECT_EQ(R(kQueLine139), 2'100'00);
  EXPECT_EQ(R(kQueLine164BusinessIncomeTotal), 4'050'00);
  // 48,000 + 2,100 + 4,050.
  EXPECT_EQ(R(kQueLine199TotalIncome), 54'150'00);
  // Line 250: half the QPP contribution on the self-employment earnings of
  // line 23, (4,000 - 3,500) x 9.9% / 2 = 24.75; line 254 = 500 + 24.75.
  EXPECT_EQ(R(kQueLine254TotalDeductions), 524'75);
  // 54,150 - 524.75 + 10 = 53,635.25 for line 256; + 1,000 for line 275.
  EXPECT_EQ(R(kQueLine256NetIncomeBefore), 53'635'25);
  EXPECT_EQ(R(kQueLine275NetIncome), 54'635'25);
}

}  // namespace
