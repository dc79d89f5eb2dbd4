// The round driver with stubbed passes: convergence over the round carry
// table, the damping of the foreign-country entries, the round limit, the
// member whose return is not computed, the summary frame and the couple
// steps of the preparation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "calc/calcforms.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/protocol.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/calcknobs/calcknobs.h"
#include "tests/support/person_data.h"

namespace {

int g_fedPasses = 0;
int32_t g_presentInPass = -1;  // DependantsPresent as the federal pass saw it
int g_quePasses = 0;
int g_completions = 0;

void CountFedPass() { ++g_fedPasses; }
void CountQuePass() { ++g_quePasses; }
void CountCompletion() { ++g_completions; }
void NoStep() {}
void SeePresentFlag() { g_presentInPass = DependantsPresent; }
// A Quebec capital gains amount that grows every round: never settles.
void GrowingFedPass() {
  ++g_fedPasses;
  PersonSlots[0].results[kResQueCapGainsSchedule] += 100;
}

class RoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
    CoupleFlag = 0;
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    SetCalcKnobs(nullptr);
    RoundStepTable = RoundSteps{CountFedPass, CountQuePass, CountCompletion, NoStep};
    g_fedPasses = g_quePasses = g_completions = 0;
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].printQueueSlot = -1;
    PersonSlots[1].printQueueSlot = -1;
    // The output phase of these tests is the summary frame, read back from
    // a pipe: one frame per output phase.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    readEnd_ = p[0];
    OutputPipe = p[1];
    RunMode = 0;
    SummaryMode = true;
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    testsupport::ReleasePersonData(1);
    RestoreRoundSteps();
    SummaryMode = false;
    close(OutputPipe);
    OutputPipe = -1;
    close(readEnd_);
    CoupleFlag = 0;
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
  }

  // Gives the person in slot (its person type set) a complete
  // identification, so that the input checks let it be computed.
  static void Identify(int32_t slot, uint32_t maritalStatus = 1) {
    testsupport::GivePersonData(slot, testsupport::IdentificationItems());
    testsupport::GiveIdentification(PersonSlots[slot], 6, maritalStatus);
  }

  // The texts of the summary frames sent so far.
  std::string Frames() {
    FlushFrames();  // the frames wait for the end of the request
    std::string bytes;
    char buf[1024];
    for (ssize_t n; (n = read(readEnd_, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
    std::string texts;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
      const size_t size = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
      const unsigned code = static_cast<unsigned char>(bytes[at + 2]) | static_cast<unsigned char>(bytes[at + 3]) << 8;
      if (size < 2 || at + 2 + size > bytes.size()) break;
      texts += std::to_string(code) + ":" + bytes.substr(at + 4, size - 2) + "|";
      at += 2 + size;
    }
    return texts;
  }

  int readEnd_ = -1;
};

TEST_F(RoundTest, ASettledRoundRunsTheOutputPhaseOnce) {
  int32_t count = 0;
  EXPECT_FALSE(CalcRound(&count, 0));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(g_fedPasses, 1);
  EXPECT_EQ(g_quePasses, 0);  // nobody files in Quebec
  EXPECT_EQ(g_completions, 1);
  EXPECT_EQ(Frames(), "4:App:0|");
}

TEST_F(RoundTest, TheQuebecPassRunsWhenEitherSpouseFilesInQuebec) {
  const struct {
    int32_t couple;
    uint32_t applicant, spouse;
    int expected;
  } cases[] = {{0, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 0, 0}};
  for (const auto& c : cases) {
    CoupleFlag = c.couple;
    PersonSlots[0].QuebecReturn = c.applicant;
    PersonSlots[1].QuebecReturn = c.spouse;
    g_quePasses = 0;
    int32_t count = 0;
    CalcRound(&count, 0);
    EXPECT_EQ(g_quePasses, c.expected) << c.couple << c.applicant << c.spouse;
  }
}

TEST_F(RoundTest, AMemberNotComputedRunsNoPassButIsRecorded) {
  MemberBlock block{};
  PersonRecord& p = PersonSlots[0];
  p.personType = kPersonOtherMember;
  p.clientNumber = 42;
  p.memberBlock = &block;
  int32_t count = 0;
  EXPECT_FALSE(CalcRound(&count, 0));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(g_fedPasses + g_completions, 0);
  EXPECT_EQ(Frames(), "");  // no outputs
  EXPECT_EQ(block.memberId, 42u);

  // A re-run records nothing.
  MemberBlock again{};
  p.memberBlock = &again;
  count = 0;
  EXPECT_FALSE(CalcRound(&count, 1));
  EXPECT_EQ(again.memberId, 0u);
  p.memberBlock = nullptr;
}

// The flag is 1 through the round of the applicant (or the spouse in slot
// 0) once a dependant's member block is filled, and 0 after the round; a
// dependant's own round and a family without blocks leave it at 0.
TEST_F(RoundTest, DependantsArePresentWhileTheCoupleIsComputedWithMemberBlocks) {
  MemberBlock blocks[2]{};
  const struct {
    int32_t type;
    bool withBlocks;
    int32_t count;
    int32_t expected;
  } cases[] = {
      {kPersonApplicant, true, 2, 1}, {kPersonSpouse, true, 1, 1},      {kPersonApplicant, true, 0, 0},
      {kPersonApplicant, false, 2, 0}, {kPersonFamilyMember, true, 2, 0},
  };
  RoundStepTable.fedPass = SeePresentFlag;
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " count " + std::to_string(c.count));
    PersonSlots[0].personType = c.type;
    MemberBlocks = c.withBlocks ? blocks : nullptr;
    MemberCount = c.count;
    DependantsPresent = 0;
    g_presentInPass = -1;
    int32_t count = 0;
    CalcRound(&count, 1);
    EXPECT_EQ(g_presentInPass, c.expected);
    EXPECT_EQ(DependantsPresent, 0) << "back to 0 after the round";
  }
  MemberBlocks = nullptr;
  MemberCount = 0;
}

TEST_F(RoundTest, AmountsThatNeverSettleStopAfterElevenRoundsWithOneOutputPhase) {
  RoundStepTable.fedPass = GrowingFedPass;
  int32_t count = 0;
  int rounds = 0;
  bool again = true;
  while (again && rounds < 20) {
    again = CalcRound(&count, 0);
    ++rounds;
    if (again) {
      EXPECT_EQ(Frames(), "") << "round " << rounds;
    }
  }
  EXPECT_EQ(rounds, kMaxRounds);
  EXPECT_EQ(count, kMaxRounds);
  EXPECT_EQ(g_fedPasses, kMaxRounds);
  EXPECT_EQ(Frames(), "4:App:0|");  // in the last round only
}

TEST_F(RoundTest, AForeignCountryEntryIsDampedWhereTheBlockExists) {
  int dummy = 0;
  PersonRecord& p = PersonSlots[0];
  p.foreignCountryBlocks[3] = &dummy;
  RoundCarryTable[0][3][kCarryPrevious] = 1'000'00;
  RoundCarryTable[0][3][kCarryCurrent] = 1'100'00;
  // Entry 5 has no block: it counts as a change but is left alone.
  RoundCarryTable[0][5][kCarryCurrent] = 50'00;
  int32_t count = 0;
  EXPECT_TRUE(CheckRounds(&count));
  p.foreignCountryBlocks[3] = nullptr;
  EXPECT_EQ(RoundCarryTable[0][3][kCarryPrevious], 1'128'00);
  EXPECT_EQ(RoundCarryTable[0][5][kCarryPrevious], 0);
  EXPECT_EQ(count, 1);
}

TEST_F(RoundTest, TheConvergenceTestsEntryRules) {
  PersonRecord& p = PersonSlots[0];
  int64_t* r = p.results;
  int32_t count = 0;

  // The provincial credits entry does not count while line 326 holds an amount.
  RoundCarryTable[0][kCarryProvCredits][kCarryCurrent] = 300'00;
  r[kLine326SpouseTransfer] = 10'00;
  EXPECT_FALSE(CheckRounds(&count));
  r[kLine326SpouseTransfer] = 0;
  EXPECT_TRUE(CheckRounds(&count));
  EXPECT_EQ(RoundCarryTable[0][kCarryProvCredits][kCarryPrevious], 300'00);  // copied

  // The computed entries: statement balance floored at zero, the resource credits summed.
  r[kResQueReconciliationAddition] = 100'00;
  r[kResBusinessStatementsTotalSubtractedConvergence] = 300'00;
  r[kResBritishColumbiaMiningExplorationCredit500] = 1'00;
  r[kResQueStatementCca] = 2'00;
  r[kResEntry788] = 3'00;
  r[kResProvCreditAmountTrackedConvergence] = 4'00;
  EXPECT_TRUE(CheckRounds(&count));
  EXPECT_EQ(RoundCarryTable[0][kCarryStatementBalance][kCarryCurrent], 0);
  EXPECT_EQ(RoundCarryTable[0][kCarryResourceCredits][kCarryPrevious], 10'00);
  EXPECT_FALSE(CheckRounds(&count));  // nothing moved since

  // The employment expenses bases: taken in the first round only.
  p.sectionCounts[141] = 1;
  r[kLine234NetIncomeBefore] = -5'00;
  r[kResEmploymentExpensesDeductionAmount] = 7'00;
  r[kResQueEmploymentExpensesAmountLeft] = 1'00;
  r[kQueLine275NetIncome] = 2'00;
  int32_t first = 0;
  EXPECT_TRUE(CheckRounds(&first));
  EXPECT_EQ(RoundCarryTable[0][kCarryEmplExpensesBase][kCarryPrevious], 7'00);
  EXPECT_EQ(RoundCarryTable[0][kCarryEmplExpensesQueBase][kCarryPrevious], 3'00);
  r[kResEmploymentExpensesDeductionAmount] = 70'00;
  EXPECT_FALSE(CheckRounds(&first));  // later rounds keep the first values

  // The Quebec age flag never settles: its previous value stays 0 and the
  // round limit ends the rounds.
  RoundCarryTable[0][kCarryQueAge55To64][kCarryCurrent] = 1;
  int32_t late = 9;
  EXPECT_TRUE(CheckRounds(&late));
  EXPECT_EQ(RoundCarryTable[0][kCarryQueAge55To64][kCarryPrevious], 0);
  EXPECT_FALSE(CheckRounds(&late));
  EXPECT_EQ(late, 11);
}

TEST_F(RoundTest, TheSummaryFrameCarriesTheLow32BitsOfTotalIncome) {
  const struct {
    int32_t couple;
    int64_t applicant, spouse;
    const char* text;
  } cases[] = {
      {0, 25'000'00, 0, "4:App:2500000|"},
      {1, 25'000'00, 1'234'56, "4:App:2500000 Sps:123456|"},
      {0, (int64_t{1} << 32) + 5, 0, "4:App:5|"},
      {1, -1'00, int64_t{3'000'000'000}, "4:App:-100 Sps:-1294967296|"},
  };
  for (const auto& c : cases) {
    CoupleFlag = c.couple;
    PersonSlots[0].results[kLine150TotalIncome] = c.applicant;
    PersonSlots[1].results[kLine150TotalIncome] = c.spouse;
    PersonSlots[1].personType = kPersonSpouse;
    int32_t count = 0;
    EXPECT_FALSE(CalcRound(&count, 0));
    EXPECT_EQ(Frames(), c.text);
  }
}

TEST_F(RoundTest, TheCouplesClaimDesignationsGoToOneSpouse) {
  const struct {
    uint8_t applicant, spouse;
    uint8_t applicantAfter, spouseAfter;
    int32_t warnings;
  } cases[] = {{1, 1, 1, 2, 1}, {1, 0, 1, 2, 0}, {0, 1, 2, 1, 0}, {2, 2, 2, 2, 0}};
  for (const auto& c : cases) {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    CoupleFlag = 1;
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    Identify(0, 2);
    Identify(1, 2);
    PersonSlots[0].FedClaimDesignation = PersonSlots[0].QueClaimDesignation = c.applicant;
    PersonSlots[1].FedClaimDesignation = PersonSlots[1].QueClaimDesignation = c.spouse;
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    EXPECT_FALSE(abort);
    EXPECT_EQ(PersonSlots[0].FedClaimDesignation, c.applicantAfter);
    EXPECT_EQ(PersonSlots[1].FedClaimDesignation, c.spouseAfter);
    EXPECT_EQ(PersonSlots[0].QueClaimDesignation, c.applicantAfter);
    EXPECT_EQ(PersonSlots[1].QueClaimDesignation, c.spouseAfter);
    EXPECT_EQ(PersonSlots[1].WarningCounters[kWarnSpouseAppliedGstCreditCra], c.warnings);
    EXPECT_EQ(PersonSlots[1].WarningCounters[kWarnSpouseAppliedGstCreditCra34], c.warnings);
  }
}

TEST_F(RoundTest, PreparationCarriesBasesAndTurnsAMemberWithIncomeIntoACalculatedOne) {
  PersonRecord& p = PersonSlots[0];
  p.personType = kPersonOtherMember;
  Identify(0);
  p.results[kResSlipsOldAgeSecurity] = 1'00;  // becomes line 113 in the preparation
  RoundCarryTable[0][kCarryEmplExpensesBase][kCarryPrevious] = 11'00;
  RoundCarryTable[0][kCarryEmplExpensesQueBase][kCarryPrevious] = 22'00;
  bool abort = false;
  ASSERT_EQ(CalcPersons(&abort), 1);
  EXPECT_EQ(p.personType, kPersonFamilyMember);
  EXPECT_EQ(p.results[kResCopyRoundCarry14], 11'00);
  EXPECT_EQ(p.results[kResCopyRoundCarry15], 22'00);
  EXPECT_EQ(HasFamilyMembers, 0);

  // Without income or disability the member stays uncalculated.
  ResetPersonSlot(0);
  PersonSlots[0].personType = kPersonOtherMember;
  Identify(0);
  ASSERT_EQ(CalcPersons(&abort), 1);
  EXPECT_EQ(PersonSlots[0].personType, kPersonOtherMember);
}

TEST_F(RoundTest, TheApplicantWithAStatusChangeLeavesTheClaimsToTheOther) {
  PersonRecord& p = PersonSlots[0];
  Identify(0);
  p.status = 2;
  p.FedClaimDesignation = 1;
  bool abort = false;
  ASSERT_EQ(CalcPersons(&abort), 1);
  EXPECT_EQ(p.FedClaimDesignation, 2);
  EXPECT_EQ(p.QueClaimDesignation, 2);
  EXPECT_EQ(p.optimiserState[0], 'e');
  EXPECT_EQ(p.optimiserState[1], 'e');
  EXPECT_EQ(p.jointClaim, 0);
}

}  // namespace
