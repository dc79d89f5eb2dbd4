// Each spouse's net income on the other spouse's lines: result 857 (the
// spouse's net income) from the other's result 1357 (own net income floored
// at 0), the family net income 153 = 857 + 1357, the adjusted income 1150 =
// 1357 less line 250, and the reduced income 1651 = 1150 less result 1544.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "calc/spouselines.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"

namespace {

using testsupport::StreamItem;

class SpouseLines : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      SelectPerson(s);
      ResetReturnLines();
      PersonSlots[s].ProrationFactor1 = 1.0;
      PersonSlots[s].ProrationFactor2 = 1.0;
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 6;
    }
    FamilyRoundValues[kFamilyRoundFlags] = 0;
    LastPass = 0;
    CoupleFlag = 1;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    FamilyRoundValues[kFamilyRoundFlags] = 0;
    CoupleFlag = 0;
    SelectPerson(0);
  }
  static int64_t* R(int32_t s) { return PersonSlots[s].results; }
  static void NetIncome(int32_t s, int64_t amount) { R(s)[kResNetIncomeFloored0] = amount; }
};

TEST_F(SpouseLines, CoupleGetEachOthersIncome) {
  NetIncome(0, 40'000'00);
  NetIncome(1, 12'000'00);
  R(0)[kLine250OtherPaymentsDeduction] = 1'500'00;
  R(0)[kResProvLine6054Total] = 30'000'00;
  CalcSpouseNetIncomeLines();
  EXPECT_EQ(R(0)[kResOwnSpouseTestIncome], 40'000'00);
  EXPECT_EQ(R(0)[kResSpouseIncomeAmount], 12'000'00);
  EXPECT_EQ(R(1)[kResSpouseIncomeAmount], 40'000'00);
  EXPECT_EQ(R(0)[kResFamilyNetIncome], 52'000'00);
  EXPECT_EQ(R(1)[kResFamilyNetIncome], 52'000'00);
  // 40,000 - 1,500 = 38,500; 38,500 - 30,000 = 8,500.
  EXPECT_EQ(R(0)[kResAdjustedFamilyIncome], 38'500'00);
  EXPECT_EQ(R(0)[kProvForm52000Line6005ReducedIncome], 8'500'00);
  EXPECT_EQ(R(1)[kProvForm52000Line6005ReducedIncome], 12'000'00);
  EXPECT_EQ(CurrentPerson, 0);
}

// Cases where one spouse's income does not reach the other's lines.
TEST_F(SpouseLines, SpouseIncomeCleared) {
  struct Case {
    const char* name;
    void (*set)();
    int64_t applicant857, spouse857;
  };
  const Case cases[] = {
      {"spouse with a status change", [] { PersonSlots[1].status = 2; }, 0, 40'000'00},
      {"spouse not resident in the year", [] { PersonSlots[1].ProrationFactor1 = 0.0; }, 0, 40'000'00},
      {"spouse living abroad", [] { PersonSlots[1].ResidencyFlags = 0x04; }, 0, 40'000'00},
      {"Ontario couple living apart",
       [] { FamilyRoundValues[kFamilyRoundFlags] |= kRoundFlagSeparateResidences; }, 0, 0},
      {"Quebec couple living apart",
       [] {
         FamilyRoundValues[kFamilyRoundFlags] |= kRoundFlagSeparateResidences;
         PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
         PersonSlots[1].IdNumbers[kIdValueProvResidence] = 1;
       },
       12'000'00, 40'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    NetIncome(0, 40'000'00);
    NetIncome(1, 12'000'00);
    c.set();
    CalcSpouseNetIncomeLines();
    EXPECT_EQ(R(0)[kResSpouseIncomeAmount], c.applicant857) << c.name;
    EXPECT_EQ(R(1)[kResSpouseIncomeAmount], c.spouse857) << c.name;
    EXPECT_EQ(R(0)[kResFamilyNetIncome], 40'000'00 + c.applicant857) << c.name;
  }
}

// A single applicant takes slot 1's income (0 after the request's
// clearing); slot 1 is not adjusted, so its own line keeps its value.
TEST_F(SpouseLines, SingleApplicantReadsTheEmptySlot) {
  CoupleFlag = 0;
  NetIncome(0, 25'000'00);
  NetIncome(1, 9'000'00);  // never copied to slot 1's own line
  CalcSpouseNetIncomeLines();
  EXPECT_EQ(R(0)[kResSpouseIncomeAmount], 0);
  EXPECT_EQ(R(1)[kResOwnSpouseTestIncome], 0);
  EXPECT_EQ(R(0)[kResFamilyNetIncome], 25'000'00);
}

// An additive override of form 50000 line 6030 given by the spouse adds
// 1,000.00 once to the spouse's line, however many passes run; a replacing
// override of form 52000 line 6005 sets the applicant's reduced income.
TEST_F(SpouseLines, OverridesApplyOncePerPass) {
  testsupport::GivePersonData(1, StreamItem(14208, "1000.00 -50030"));
  testsupport::GivePersonData(0, StreamItem(14208, "777.00 52005"));
  NetIncome(0, 40'000'00);
  NetIncome(1, 12'000'00);
  for (int pass = 0; pass < 3; ++pass) CalcSpouseNetIncomeLines();
  EXPECT_EQ(R(1)[kResSpouseIncomeAmount], 41'000'00);
  EXPECT_EQ(R(1)[kResFamilyNetIncome], 53'000'00);
  EXPECT_EQ(R(0)[kResSpouseIncomeAmount], 12'000'00);
  EXPECT_EQ(R(0)[kProvForm52000Line6005ReducedIncome], 777'00);
}

// The other person's overrides reach the other person's lines whichever
// spouse is current, and the current one stays selected.
TEST_F(SpouseLines, OtherPersonsOverridesWhoeverIsCurrent) {
  for (int32_t current = 0; current < 2; ++current) {
    SetUp();
    const int32_t other = 1 - current;
    testsupport::GivePersonData(other, StreamItem(14208, "555.00 52005") + StreamItem(14208, "250.00 -57030"));
    NetIncome(0, 40'000'00);
    NetIncome(1, 12'000'00);
    SelectPerson(current);
    CalcSpouseNetIncomeLines();
    EXPECT_EQ(CurrentPerson, current);
    EXPECT_EQ(CurResults, R(current));
    EXPECT_EQ(R(other)[kProvForm52000Line6005ReducedIncome], 555'00) << current;
    EXPECT_EQ(R(other)[kResSpouseIncomeAmount], R(current)[kResOwnSpouseTestIncome] + 250'00) << current;
    EXPECT_EQ(R(current)[kResSpouseIncomeAmount], R(other)[kResOwnSpouseTestIncome]) << current;
    testsupport::ReleasePersonData(other);
  }
}

// A spouse on the return after a bankruptcy adds what the return before it
// kept for the spouse's income (information and line 13) to the figure the
// other person's lines take; a spouse without a bankruptcy adds nothing.
TEST_F(SpouseLines, TheSpousesPreBankruptcyAmountReachesTheOtherLines) {
  for (uint32_t bankruptcy : {0u, 2u}) {
    SetUp();
    testsupport::GivePersonData(1, StreamItem(9998, "15") + StreamItem(12574, "2") + StreamItem(13999, "13") +
                                       StreamItem(9988, "50") + StreamItem(13997, "500.00 13") +
                                       StreamItem(9989, "") + StreamItem(9999, ""));
    PersonSlots[1].sectionCounts[15] = 1;
    PersonSlots[1].IdNumbers[kIdValueBankruptcy] = bankruptcy;
    NetIncome(0, 40'000'00);
    NetIncome(1, 12'000'00);
    SelectPerson(0);
    CalcSpouseNetIncomeLines();
    const int64_t kept = bankruptcy == 2 ? 500'00 : 0;
    EXPECT_EQ(R(1)[kResOwnSpouseTestIncome], 12'000'00 + kept) << bankruptcy;
    EXPECT_EQ(R(0)[kResSpouseIncomeAmount], 12'000'00 + kept) << bankruptcy;
    EXPECT_EQ(R(1)[kResSpouseIncomeAmount], 40'000'00) << bankruptcy;
    EXPECT_EQ(CurrentPerson, 0);
    testsupport::ReleasePersonData(1);
  }
}

}  // namespace
