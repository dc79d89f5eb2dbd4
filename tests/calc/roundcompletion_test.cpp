// The completion of a round: the optimiser's claims kept through the final
// statements and contributions, the warning for foreign business income
// beside a statement allocated outside Canada, the parent who gets the
// child benefit pages, the disability-year mark, the notices and the
// spouse's net income figures.
#include <gtest/gtest.h>

#include <string>

#include "calc/roundsteps.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

class RoundCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    for (int32_t s = 0; s < 2; ++s) {
      PersonSlots[s].printQueueSlot = -1;
      PersonSlots[s].age = 40;
      PersonSlots[s].coupleCategory = 1;
      R(s)[kResSpouseNetIncomeBeforeChange] = kEmptyAmount;
      R(s)[kResSpouseQueNetIncomeEntered] = kEmptyAmount;
    }
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    CoupleFlag = 0;
    ChildrenUnder19Count = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    testsupport::ReleaseSectionLoad();
    CoupleFlag = 0;
    ChildrenUnder19Count = 0;
    TaxYear = 2005;
    InitYearParameters(2005);
    SelectPerson(0);
  }
  void MakeCouple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  static int64_t* R(int32_t slot) { return PersonSlots[slot].results; }
};

TEST_F(RoundCompletion, OptimiserClaimsKeptAndSlotZeroSelected) {
  MakeCouple();
  R(0)[kResOptimiserClaimFed] = 1'234'56;
  R(0)[kResOptimiserClaimQue] = 2'345'67;
  R(1)[kResOptimiserClaimFed] = 3'456'78;
  R(1)[kResOptimiserClaimQue] = 4'567'89;
  SelectPerson(1);
  CompleteRoundPersons();
  EXPECT_EQ(CurrentPerson, 0);
  EXPECT_EQ(R(0)[kResOptimiserClaimFed], 1'234'56);
  EXPECT_EQ(R(0)[kResOptimiserClaimQue], 2'345'67);
  EXPECT_EQ(R(1)[kResOptimiserClaimFed], 3'456'78);
  EXPECT_EQ(R(1)[kResOptimiserClaimQue], 4'567'89);
}

// A business statement allocated to jurisdiction 17: one warning per
// foreign income entry of kind 1 or 8 to 11 (kinds 1 and 8 here, not 2).
// Without such a statement no entry counts.
TEST_F(RoundCompletion, ForeignBusinessIncomeBesideStatementOutsideCanada) {
  const std::string foreign = SectionInstance(26, StreamItem(17010, "1")) + SectionInstance(26, StreamItem(17010, "8")) +
                              SectionInstance(26, StreamItem(17010, "2"));
  struct Case {
    const char* name;
    std::string statements;
    int32_t expected;
  } cases[] = {
      {"jurisdiction 17 second", SectionInstance(35, StreamItem(12521, "60 6") + StreamItem(12521, "40 17")), 2},
      {"no statement outside Canada", SectionInstance(35, StreamItem(12521, "100 6")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    testsupport::LoadApplicantSections(c.statements + foreign);
    PersonSlots[0].printQueueSlot = -1;
    CompleteRoundPersons();
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnFederalSurtaxCalculatedLine10], c.expected);
    TearDown();
  }
}

// Both spouses would get the child benefit pages: only the one chosen by
// identification value 48 keeps them; a status change rules a parent out.
TEST_F(RoundCompletion, ChildBenefitPagesGoToOneParent) {
  struct Case {
    const char* name;
    uint32_t applicantValue48;
    uint32_t spouseStatus;
    int64_t applicant, spouse;
  } cases[] = {
      {"applicant value 1: the spouse keeps them", 1, 0, 0, 1},
      {"applicant value 2: the applicant keeps them", 2, 0, 1, 0},
      {"spouse's status changed", 1, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeCouple();
    ChildrenUnder19Count = 2;
    R(0)[kResChooseBenefitEstimate] = 1;
    R(1)[kResChooseBenefitEstimate] = 1;
    PersonSlots[0].IdNumbers[kIdValueSex] = c.applicantValue48;
    PersonSlots[1].IdNumbers[kIdValueSex] = 3 - c.applicantValue48;
    PersonSlots[1].status = c.spouseStatus;
    CompleteRoundPersons();
    EXPECT_EQ(R(0)[kResChooseBenefitEstimate], c.applicant);
    EXPECT_EQ(R(1)[kResChooseBenefitEstimate], c.spouse);
  }
}

TEST_F(RoundCompletion, NoBenefitChoiceWithoutChildren) {
  MakeCouple();
  R(0)[kResChooseBenefitEstimate] = 1;
  R(1)[kResChooseBenefitEstimate] = 1;
  PersonSlots[1].status = 2;
  PersonSlots[0].IdNumbers[kIdValueSex] = 1;
  CompleteRoundPersons();
  EXPECT_EQ(R(0)[kResChooseBenefitEstimate], 1);
  EXPECT_EQ(R(1)[kResChooseBenefitEstimate], 1);
}

// The notices are set or cleared every round.
TEST_F(RoundCompletion, Notices) {
  struct Case {
    const char* name;
    int32_t year;
    uint32_t province;
    int32_t age;
    int64_t employment, business, qppPension;
    int32_t saving, pension;
  } cases[] = {
      // 2005: employment and business income above 30,000.00.
      {"30,000.01", 2005, 1, 40, 20'000'00, 10'000'01, 0, 1, 0},
      {"30,000.00", 2005, 1, 40, 20'000'00, 10'000'00, 0, 0, 0},
      {"age 24", 2005, 1, 24, 50'000'00, 0, 0, 0, 0},
      {"age 55", 2005, 1, 55, 50'000'00, 0, 0, 1, 0},
      {"Ontario", 2005, 6, 40, 50'000'00, 0, 0, 0, 0},
      // 2004: any positive sum.
      {"2004, one cent", 2004, 1, 40, 0, 1, 0, 1, 0},
      {"2004, nothing", 2004, 1, 40, 0, 0, 0, 0, 0},
      // Above 58 without a QPP pension on line 119.
      {"age 59", 2005, 1, 59, 0, 0, 0, 0, 1},
      {"age 58", 2005, 1, 58, 0, 0, 0, 0, 0},
      {"age 59 with a pension", 2005, 1, 59, 0, 0, 5'000'00, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TaxYear = c.year;
    InitYearParameters(c.year);
    PersonRecord& p = PersonSlots[0];
    p.NoteCounters[kNoteFindOutHowMuchNeed] = 1 - c.saving;
    p.NoteCounters[kNoteTimesComesApplyRetirementPension] = 1 - c.pension;
    p.IdNumbers[kIdValueProvResidence] = c.province;
    p.age = c.age;
    R(0)[kQueLine101EmploymentIncome] = c.employment;
    R(0)[kQueLine164BusinessIncomeTotal] = c.business;
    R(0)[kQueLine119] = c.qppPension;
    CompleteRoundPersons();
    EXPECT_EQ(p.NoteCounters[kNoteFindOutHowMuchNeed], c.saving);
    EXPECT_EQ(p.NoteCounters[kNoteTimesComesApplyRetirementPension], c.pension);
  }
}

// The note on the QPP contributions deducted on the federal return.  Line
// 308 is computed again by the contributions: 0 for this person without
// earnings, so the Quebec line 351 decides whether they differ.
TEST_F(RoundCompletion, QppDeductionNotice) {
  struct Case {
    const char* name;
    uint32_t quebecReturn;
    int64_t codes34, code3;
    uint8_t businessStatements;
    int64_t line308, line351;
    int32_t expected;
  } cases[] = {
      {"all conditions", 1, 2'000'00, 1'000'00, 0, 1'500'00, 1'400'00, 1},
      {"no Quebec return", 0, 2'000'00, 1'000'00, 0, 1'500'00, 1'400'00, 0},
      {"equal slip amounts", 1, 1'000'00, 1'000'00, 0, 1'500'00, 1'400'00, 0},
      {"business statements", 1, 2'000'00, 1'000'00, 1, 1'500'00, 1'400'00, 0},
      {"same contributions", 1, 2'000'00, 1'000'00, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonRecord& p = PersonSlots[0];
    p.OptimizationCounters[kOptAmountDeductedQppContributionsFederal] = 1 - c.expected;
    p.QuebecReturn = c.quebecReturn;
    p.sectionCounts[35] = c.businessStatements;
    R(0)[kResT4FCompanionCodes34] = c.codes34;
    R(0)[kResT4FCompanionCode3Amounts] = c.code3;
    R(0)[kLine308CppQppContributions] = c.line308;
    R(0)[kQueLine351QppContributionsAllowed] = c.line351;
    CompleteRoundPersons();
    EXPECT_EQ(p.OptimizationCounters[kOptAmountDeductedQppContributionsFederal], c.expected);
  }
}

// A disability amount first claimed in the tax year, the person's own or
// the spouse's transferred one, marks the person and counts once a round.
TEST_F(RoundCompletion, DisabilityFirstClaimedInTheYear) {
  struct Case {
    const char* name;
    int64_t line316, line326, line318;
    int32_t ownYear, spouseYear, memberYear;
    uint8_t expected;
  } cases[] = {
      {"own, this year", 6'596'00, 0, 0, 2005, 0, 0, 1},
      {"own, earlier year", 6'596'00, 0, 0, 2003, 0, 0, 0},
      {"spouse's transferred, this year", 0, 2'000'00, 0, 0, 2005, 0, 1},
      {"spouse's year without a transfer", 0, 0, 0, 0, 2005, 0, 0},
      {"a dependant's, this year", 0, 0, 1'500'00, 0, 0, 2005, 1},
      {"a dependant's, earlier year", 0, 0, 1'500'00, 0, 0, 2004, 0},
      {"a dependant's year without line 318", 0, 0, 0, 0, 0, 2005, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeCouple();
    PersonSlots[0].FedDisability = 1;
    PersonSlots[1].FedDisability = 1;
    PersonSlots[0].FedInfirmityYear = c.ownYear;
    PersonSlots[1].FedInfirmityYear = c.spouseYear;
    R(0)[kLine316Disability] = c.line316;
    R(0)[kLine326SpouseTransfer] = c.line326;
    R(0)[kLine318Dependant] = c.line318;
    MemberBlock member{};
    member.FedDisabilityFlag = 1;
    member.FedDisabilityYear = c.memberYear;
    MemberBlocks = &member;
    MemberCount = 1;
    CompleteRoundPersons();
    EXPECT_EQ(PersonSlots[0].DisabilityYearFlag, c.expected);
    EXPECT_EQ(PersonSlots[0].SituationFlags[kCountFedDisabilityFirstYear], c.expected);
    CompleteRoundPersons();
    EXPECT_EQ(PersonSlots[0].SituationFlags[kCountFedDisabilityFirstYear], 2 * c.expected) << "once a round";
    MemberBlocks = nullptr;
    MemberCount = 0;
  }
}

// The spouse's net income each person keeps: the other's net income for a
// couple (a loss counts as 0), else the amount entered for a spouse of the
// year; on the Quebec return the other's Quebec net income unless an amount
// was entered.
TEST_F(RoundCompletion, SpouseNetIncome) {
  MakeCouple();
  R(0)[kLine236NetIncome] = -3'000'00;
  R(1)[kLine236NetIncome] = 42'000'00;
  R(0)[kQueLine275NetIncome] = 11'000'00;
  R(1)[kQueLine275NetIncome] = 41'000'00;
  PersonSlots[0].QuebecReturn = 1;
  PersonSlots[1].QuebecReturn = 1;
  R(0)[kResSpouseQueNetIncomeEntered] = 0;
  R(1)[kResSpouseQueNetIncomeEntered] = 7'000'00;
  CompleteRoundPersons();
  EXPECT_EQ(R(0)[kResSpouseNetIncomePerson], 42'000'00);
  EXPECT_EQ(R(1)[kResSpouseNetIncomePerson], 0);
  EXPECT_EQ(R(0)[kResSpouseQueNetIncomePerson], 41'000'00);
  EXPECT_EQ(R(1)[kResSpouseQueNetIncomePerson], 7'000'00);
}

TEST_F(RoundCompletion, SpouseNetIncomeEnteredWithoutCouple) {
  struct Case {
    const char* name;
    uint8_t mark;
    int64_t entered;
    int64_t expected;
  } cases[] = {
      {"entered", 1, 12'000'00, 12'000'00},
      {"not entered", 1, kEmptyAmount, 5'00},
      {"no spouse in the year", 0, 12'000'00, 5'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PersonSlots[0].SpouseEnteredMark = c.mark;
    R(0)[kResSpouseNetIncomeBeforeChange] = c.entered;
    R(0)[kResSpouseNetIncomePerson] = 5'00;
    CompleteRoundPersons();
    EXPECT_EQ(R(0)[kResSpouseNetIncomePerson], c.expected);
  }
}

}  // namespace

namespace {

// A post-bankruptcy applicant who kept 1,000.00 of net income from before
// the bankruptcy (information 13, line 13): the spouse's figure of the
// applicant's net income takes it in (41,000.00 + 1,000.00), and keeps it
// after the spouse's own step; the applicant's figure of the spouse's
// income is not touched by the applicant's own bankruptcy.
TEST_F(RoundCompletion, PreBankruptcyIncomeOfTheOtherSpouse) {
  testsupport::LoadApplicantSections(SectionInstance(
      15, StreamItem(13999, "13") + StreamItem(9988, "50") + StreamItem(13997, "1000.00 13") + StreamItem(9989, "")));
  MakeCouple();
  PersonSlots[0].printQueueSlot = -1;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 2;
  R(0)[kLine236NetIncome] = 41'000'00;
  R(1)[kLine236NetIncome] = 30'000'00;
  CompleteRoundPersons();
  EXPECT_EQ(R(1)[kResSpouseNetIncomePerson], 42'000'00);
  EXPECT_EQ(R(0)[kResSpouseNetIncomePerson], 30'000'00);
}

}  // namespace
