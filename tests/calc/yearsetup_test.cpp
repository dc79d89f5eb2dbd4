// The person's year: couple category and single-parent marks, the status
// changes of the year, the bankruptcy period, the residence period, the
// basic personal, disability and impairment amounts, the old age security
// pension computed from the age, the courtesy title and the donation limits.
//
// Expected amounts are computed by hand from the 2005 figures: basic
// personal amount $8,648.00, disability amount $6,596.00 (supplement under
// 18 $3,848.00), Quebec impairment amount $2,200.00, a 365-day year, and the
// monthly old age security pension of each quarter: $471.76 (January to
// March), $473.65 (April to June), $476.97 (July to September) and $479.83
// (October to December).  Amounts are rounded half up to the cent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/yearsetup.h"
#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::StreamItem;

constexpr int kIdValueMaritalStatus = 49;
constexpr int kIdTextEmigrationDate = 20;
constexpr int kIdTextReturnLabel = 41;
constexpr int kIdTextTitle = 51;
constexpr int kIdAmountOasEntered = kExtOapOv - kExtendedResultsBase;

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

// A status change record of section 51.
std::string StatusChange(const char* kind, const char* date, const char* dependant = nullptr,
                         const char* singleParent = nullptr) {
  std::string items = StreamItem(12100, kind) + StreamItem(12101, date);
  if (dependant) items += StreamItem(14238, dependant);
  if (singleParent) items += StreamItem(13481, singleParent);
  return Section(51, items);
}

class YearSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedYear_ = TaxYear;
    savedFlags_ = SetupFlags;
    savedOption_ = TitlesValueChar;
    TaxYear = 2005;
    SetupFlags = 0x40;       // bankruptcies count
    TitlesValueChar = '1';   // line 113 takes the computed pension
    SingleWithDependants = 0;
    CoupleFlag = 0;
    Fresh();
  }
  void TearDown() override {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    TaxYear = savedYear_;
    SetupFlags = savedFlags_;
    TitlesValueChar = savedOption_;
    SingleWithDependants = 0;
    CoupleFlag = 0;
  }

  // Both slots cleared; slot 0 an English applicant of 40, single, resident
  // the whole year, with no client data.
  void Fresh() {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    PersonRecord& p = PersonSlots[0];
    p.personType = kPersonApplicant;
    p.age = 40;
    p.IdNumbers[kIdValueLanguage] = 1;
    p.IdNumbers[kIdValueMaritalStatus] = 1;
    SelectPerson(0);
  }
  // Slot 0 reads items as its client data (sections counted by the caller).
  void Give(const std::string& items) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    SelectPerson(0);
    SetupLineOV(0, 0);
    SetupLineOV(0, 1);
  }
  // A bankruptcy return of status with the bankruptcy date item given.
  void GiveBankruptcy(uint8_t status, const std::string& items) {
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueBankruptcy] = status;
    p.bankruptcyStatus = status;
    p.sectionCounts[15] = 1;
    Give(Section(15, items));
  }
  PersonRecord& P() { return PersonSlots[0]; }
  int64_t R(int entry) const { return PersonSlots[0].results[entry]; }

 private:
  int32_t savedYear_ = 0;
  uint16_t savedFlags_ = 0;
  char savedOption_ = 0;
};

// ---- Proration of the personal amounts ----

TEST_F(YearSetup, TheResidenceAndBankruptcyPeriodsProrateThePersonalAmounts) {
  struct Case {
    const char* name;
    uint8_t residency;
    const char* entry;
    const char* departure;
    uint8_t bankruptcy;  // 0 none, else the status with the date below
    const char* bankruptDate;
    int32_t residenceDays;
    int32_t firstMonth, lastMonth;
    double factor2;
    int64_t line300, line316, line376;
  };
  const Case cases[] = {
      // A full year: the whole amounts.
      {"full year", 0, "", "", 0, "", 365, 1, 12, 1.0, 8'648'00, 6'596'00, 2'200'00},
      // Arrived 1 July: day 182 to day 365 = 184 days.  8,648 x 184/365 =
      // 4,359.54; 6,596 x 184/365 = 3,325.11; 2,200 x 184/365 = 1,109.04.
      {"arrived 1 July", 0x20, "01-07-2005", "", 0, "", 184, 7, 12, 1.0, 4'359'54, 3'325'11, 1'109'04},
      // Left 30 June: days 1 to 181.  8,648 x 181/365 = 4,288.46; 6,596 x
      // 181/365 = 3,270.89; 2,200 x 181/365 = 1,090.96.
      {"left 30 June", 0x40, "", "30-06-2005", 0, "", 181, 1, 6, 1.0, 4'288'46, 3'270'89, 1'090'96},
      // An arrival dated in another year is dropped: the whole year.
      {"arrival of another year", 0x20, "15-05-2004", "", 0, "", 365, 1, 12, 1.0, 8'648'00, 6'596'00, 2'200'00},
      // A departure before the arrival leaves no day, not a negative share.
      {"left before arriving", 0x60, "01-09-2005", "31-03-2005", 0, "", 0, 9, 3, 1.0, 0, 0, 0},
      // Pre-bankruptcy return, bankrupt 15 March (day 74): 73 days, 73/365 =
      // 0.2 of the year.  8,648 x 0.2 = 1,729.60; 6,596 x 0.2 = 1,319.20;
      // 2,200 x 0.2 = 440.00.
      {"pre-bankruptcy", 0, "", "", 1, "15-03-2005", 365, 1, 12, 0.2, 1'729'60, 1'319'20, 440'00},
      // Post-bankruptcy return: 365 - 73 = 292 days, 0.8 of the year.
      {"post-bankruptcy", 0, "", "", 2, "15-03-2005", 365, 1, 12, 0.8, 6'918'40, 5'276'80, 1'760'00},
      // A bankruptcy dated in another year covers nothing of this one.
      {"bankrupt in another year", 0, "", "", 1, "15-03-2004", 365, 1, 12, 0.0, 0, 0, 0},
      // The trustee's return has no personal amounts.
      {"trustee's return", 0, "", "", 3, "15-03-2005", 365, 1, 12, 0.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.bankruptcy != 0) GiveBankruptcy(c.bankruptcy, StreamItem(12506, c.bankruptDate));
    PersonRecord& p = P();
    p.ResidencyFlags = c.residency;
    p.IdTexts[kIdTextImmigrationDate] = c.entry;
    p.IdTexts[kIdTextEmigrationDate] = c.departure;
    p.FedDisability = 1;
    p.QueDisability = 1;
    SetupMaritalStatus();
    EXPECT_EQ(p.ResidenceDays, c.residenceDays);
    EXPECT_DOUBLE_EQ(p.ProrationFactor1, c.residenceDays / 365.0);
    EXPECT_EQ(p.firstResidenceMonth, c.firstMonth);
    EXPECT_EQ(p.lastResidenceMonth, c.lastMonth);
    EXPECT_DOUBLE_EQ(p.ProrationFactor2, c.factor2);
    EXPECT_DOUBLE_EQ(p.ProrationFactor2Copy, c.factor2);
    EXPECT_EQ(R(kLine300BasicPersonal), c.line300);
    EXPECT_EQ(R(kLine316Disability), c.line316);
    EXPECT_EQ(R(kQueLine376Disability), c.line376);
  }
  // The dropped arrival date is emptied.
  Fresh();
  P().ResidencyFlags = 0x20;
  P().IdTexts[kIdTextImmigrationDate] = "15-05-2004";
  SetupMaritalStatus();
  EXPECT_STREQ(P().IdTexts[kIdTextImmigrationDate], "");
}

TEST_F(YearSetup, TheBankruptcyPeriodKeepsItsDateMonthAndDays) {
  // Pre-bankruptcy on 15 March with code 4: month 3, 73 days, 3/12 of the
  // months.
  GiveBankruptcy(1, StreamItem(12506, "15-03-2005 4"));
  SetupMaritalStatus();
  EXPECT_STREQ(P().bankruptDateText, "15-03-2005");
  EXPECT_EQ(P().bankruptDateCode4, 1);
  EXPECT_EQ(P().bankruptcyMonth, 3);
  EXPECT_EQ(P().BankruptcyDays, 73);
  EXPECT_DOUBLE_EQ(P().bankruptcyMonthFactor, 0.25);

  // A post-proposal return has no BankruptDate: the Proposal-Date serves.
  // 1 October is day 274: 365 - 273 = 92 days, 1 - 10/12 of the months.
  Fresh();
  GiveBankruptcy(2, StreamItem(14435, "01-10-2005"));
  SetupMaritalStatus();
  EXPECT_STREQ(P().bankruptDateText, "01-10-2005");
  EXPECT_EQ(P().bankruptDateCode4, 0);
  EXPECT_EQ(P().bankruptcyMonth, 10);
  EXPECT_EQ(P().BankruptcyDays, 92);
  EXPECT_DOUBLE_EQ(P().bankruptcyMonthFactor, 1.0 - 10 / 12.0);
  EXPECT_DOUBLE_EQ(P().ProrationFactor2, 92 / 365.0);

  // Without the bankruptcy setup flag nothing of it counts.
  Fresh();
  SetupFlags = 0;
  GiveBankruptcy(1, StreamItem(12506, "15-03-2005 4"));
  SetupMaritalStatus();
  EXPECT_STREQ(P().bankruptDateText, "");
  EXPECT_EQ(P().bankruptcyMonth, 0);
  EXPECT_DOUBLE_EQ(P().ProrationFactor2, 1.0);
  EXPECT_EQ(R(kLine300BasicPersonal), 8'648'00);
}

TEST_F(YearSetup, TheNetIncomeEstimatesOfABankruptcyAreKeptByChoice) {
  GiveBankruptcy(1, StreamItem(12506, "15-03-2005") + StreamItem(13401, "5000.00 1") +
                        StreamItem(13401, "7000.00 2"));
  SetupMaritalStatus();
  EXPECT_EQ(R(kResPreBankruptcyNetIncome), 5'000'00);
  EXPECT_EQ(R(kResBankruptcySplitFirstSecond), 5'000'00);  // no Quebec value: the same
  EXPECT_EQ(R(kResBankruptcySplitSecondFirst), 7'000'00);
  EXPECT_EQ(R(kResBankruptcySplitSecondSecond), 7'000'00);
}

TEST_F(YearSetup, ABankruptcyReturnGetsItsLabelInTheClientsLanguage) {
  const struct {
    uint8_t kind;
    uint32_t language;
    const char* given;
    const char* expected;
  } cases[] = {
      {1, 1, "", "Pre-bankruptcy return"},
      {2, 2, "", "D\xE9" "claration post-faillite"},
      {3, 1, "", "Trustee's return"},
      {6, 2, "", "D\xE9" "cl. pr\xE9-proposition concordataire"},
      {7, 1, "", "Post-proposal return"},
      {1, 1, "Mon titre", "Mon titre"},  // a label the user gave stays
      {0, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Fresh();
    P().bankruptcyStatus = c.kind;
    P().IdNumbers[kIdValueLanguage] = c.language;
    P().IdTexts[kIdTextReturnLabel] = c.given;
    SetupMaritalStatus();
    EXPECT_STREQ(P().IdTexts[kIdTextReturnLabel], c.expected);
    if (*c.given == '\0') {
      EXPECT_EQ(P().idTextLengths[kIdTextReturnLabel], std::strlen(c.expected));
    }
  }
}

TEST_F(YearSetup, TheDisabilityAmountOfAChildTakesTheSupplement) {
  // Under 18: 6,596.00 + the supplement of 3,848.00 = 10,444.00.
  P().age = 10;
  P().FedDisability = 1;
  SetupMaritalStatus();
  EXPECT_EQ(R(kLine316Disability), 10'444'00);
  // Without the disability flag there is no amount at any age.
  Fresh();
  P().age = 10;
  SetupMaritalStatus();
  EXPECT_EQ(R(kLine316Disability), 0);
}

TEST_F(YearSetup, AnImpairmentStartingInTheYearIsCounted) {
  for (int32_t year : {2005, 2004}) {
    Fresh();
    P().QueDisability = 1;
    P().QueInfirmityYear = year;
    SetupMaritalStatus();
    EXPECT_EQ(P().SituationFlags[kCountPageA02], year == 2005 ? 1 : 0) << year;
  }
}

TEST_F(YearSetup, TheUsersOverridesApplyOnceToEachFreshAmount) {
  // Line 300 replaced by 5,000.00; 100.00 added to line 316.
  Give(StreamItem(14208, "5000.00 300") + StreamItem(14208, "100.00 -316"));
  P().FedDisability = 1;
  for (int round = 1; round <= 2; ++round) {
    SetupMaritalStatus();
    EXPECT_EQ(R(kLine300BasicPersonal), 5'000'00) << round;
    EXPECT_EQ(R(kLine316Disability), 6'696'00) << round;  // 6,596.00 + 100.00
  }
}

// ---- Old age security ----

TEST_F(YearSetup, OldAgeSecurityIsComputedFromTheAge) {
  struct Case {
    const char* name;
    int32_t age;
    const char* birth;
    uint32_t timing;
    const char* changeDate;
    uint8_t bankruptcy;
    int64_t computed;
  };
  const Case cases[] = {
      // 3 x (471.76 + 473.65 + 476.97 + 479.83) = 5,706.63.
      {"70 all year", 70, "15-06-1935", 0, "", 0, 5'706'63},
      // Born in August: September to December, 476.97 + 3 x 479.83.
      {"turning 65, born in August", 65, "10-08-1940", 0, "", 0, 1'916'46},
      // Born in December: no month left in the year.
      {"turning 65, born in December", 65, "03-12-1940", 0, "", 0, 0},
      // Died in May: January to May, 3 x 471.76 + 2 x 473.65.
      {"70, died in May", 70, "15-06-1935", 2, "20-05-2005", 0, 2'362'58},
      // Turned 65 in March, died in May: April and May, 2 x 473.65.
      {"65 in March, died in May", 65, "02-03-1940", 2, "20-05-2005", 0, 947'30},
      // The status change came before the year.
      {"change before the year", 70, "15-06-1935", 1, "", 0, 0},
      // Pre-bankruptcy return, bankrupt in March: January to March,
      // 3 x 471.76.
      {"pre-bankruptcy", 70, "15-06-1935", 0, "", 1, 1'415'28},
      // Post-bankruptcy return: April to December, 3 x (473.65 + 476.97 +
      // 479.83) = 4,291.35.
      {"post-bankruptcy", 70, "15-06-1935", 0, "", 2, 4'291'35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.bankruptcy != 0) GiveBankruptcy(c.bankruptcy, StreamItem(12506, "15-03-2005"));
    PersonRecord& p = P();
    p.age = c.age;
    p.IdTexts[kIdTextBirthDate] = c.birth;
    p.status = c.timing;
    std::strcpy(p.statusChangeDateText, c.changeDate);
    SetupMaritalStatus();
    EXPECT_EQ(R(kResOldAgeSecurityComputed), c.computed);
    EXPECT_EQ(R(kLine113OldAgeSecurity), c.computed);
    EXPECT_EQ(p.ErrorCounters[kErrAmountOldAgeSecurityMissing], 1);
  }
  // Under 65 nothing is computed and nobody is told; nor without a birth
  // date, which leaves the age unknown (the loading makes it the tax year).
  for (int32_t age : {64, 2005}) {
    Fresh();
    P().age = age;
    if (age == 64) P().IdTexts[kIdTextBirthDate] = "15-06-1941";
    SetupMaritalStatus();
    EXPECT_EQ(R(kResOldAgeSecurityComputed), 0) << age;
    EXPECT_EQ(P().ErrorCounters[kErrAmountOldAgeSecurityMissing], 0) << age;
  }
}

TEST_F(YearSetup, Line113TakesTheEnteredPensionWhenAskedTo) {
  struct Case {
    const char* name;
    char option;
    uint8_t residency;
    bool entered;
    int64_t line113;
  };
  // A person of 70: 5,706.63 computed; 5,000.00 entered when entered.
  const Case cases[] = {
      {"computed", '1', 0, false, 5'706'63},
      {"entered", '1', 0, true, 5'000'00},
      {"the setup asks for the entered amount", '2', 0, false, 0},
      {"the setup asks for it as the number 2", 2, 0, false, 0},
      {"a non-resident", '1', 0x01, false, 0},
      {"a deemed resident", '1', 0x08, false, 0},
      {"an emigrant keeps the computed pension", '1', 0x40, false, 5'706'63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    TitlesValueChar = c.option;
    PersonRecord& p = P();
    p.age = 70;
    p.IdTexts[kIdTextBirthDate] = "15-06-1935";
    p.ResidencyFlags = c.residency;
    if (c.entered) {
      p.results[kExtOapOv] = 5'000'00;
      p.inputCounts[kIdAmountOasEntered] = 1;
    }
    SetupMaritalStatus();
    EXPECT_EQ(R(kResOldAgeSecurityComputed), 5'706'63);
    EXPECT_EQ(R(kLine113OldAgeSecurity), c.line113);
  }
}

TEST_F(YearSetup, APensionEnteredUnder65IsIgnored) {
  PersonRecord& p = P();
  p.age = 60;
  p.results[kExtOapOv] = 5'000'00;
  p.inputCounts[kIdAmountOasEntered] = 1;
  SetupMaritalStatus();
  EXPECT_EQ(p.WarningCounters[kWarnAmountOasPensionReceivedIgnored], 1);
  EXPECT_EQ(R(kExtOapOv), 0);
  EXPECT_EQ(p.inputCounts[kIdAmountOasEntered], 0);
  EXPECT_EQ(R(kLine113OldAgeSecurity), 0);
}

// The computed pension raises an error counter of the person; the input
// checks of the next round must not refuse the person for it.  A single
// applicant of 70 runs three rounds and is answered with the end of a
// computed request (frame 98), not of a refused one (99).
TEST(YearSetupEngine, APersonOf70IsComputedInEveryRound) {
  testsupport::TempDir work;
  testsupport::TempDir store;
  std::filesystem::create_directories(store.path() + "/log");
  const std::string setupPath = work.File("setup.bin");
  ASSERT_TRUE(testsupport::ServerSetup(store.path()).WriteFile(setupPath));
  {
    familystore::Store s(store.path());
    s.PutMember(1, 0, familystore::Markup("Rose", "Gagnon", {{703, "6"}, {108, "15-06-1935"}}));
  }
  testsupport::EngineProcess engine(work.path());
  testsupport::EngineProcess::ServerOptions options;
  options.env.emplace_back("CALCENGINE_TEST_CALC", "rounds=3");
  ASSERT_TRUE(engine.StartServer(setupPath, options));
  ASSERT_TRUE(engine.Send(testsupport::BatchBytes(1) + testsupport::RequestBytes(' ', {{'A', 1}})));
  EXPECT_EQ(engine.ReadFrameTexts(3), (std::vector<std::string>{"2:Rose Gagnon", "3:1", "98"}));
  ASSERT_TRUE(engine.Send(testsupport::HeaderBytes(0)));
  engine.WaitExit();
  // The errors page tells the pension computed for the age:
  // 3 x (471.76 + 473.65 + 476.97 + 479.83) = 5,706.63.
  familystore::Store s(store.path());
  EXPECT_NE(s.Get(FlatFileNumber(kFileErrorsPage), 1, 0).find("5,706.63"), std::string::npos);
}

// ---- Couple category, marks and status changes ----

TEST_F(YearSetup, TheCoupleCategoryFollowsTheMaritalStatus) {
  struct Case {
    const char* name;
    uint32_t status;
    bool couple;
    uint32_t otherTiming;
    uint32_t relation;
    uint8_t singleWithDependants;
    uint32_t quebec;
    uint8_t category, dependantMark, singleParentMark;
  };
  const Case cases[] = {
      {"married", 2, false, 0, 1, 0, 0, 2, 0, 0},
      {"common-law", 7, false, 0, 1, 0, 0, 2, 0, 0},
      {"single", 1, false, 0, 1, 0, 0, 1, 0, 0},
      {"no status is single", 0, false, 0, 1, 0, 0, 1, 0, 0},
      {"widowed in the year", 5, true, 2, 1, 0, 0, 2, 0, 0},
      {"widowed before the year", 5, true, 1, 1, 0, 0, 1, 0, 0},
      {"widowed, spouse unknown", 5, false, 2, 1, 0, 0, 1, 0, 0},
      {"related as the spouse", 1, false, 0, 15, 0, 0, 2, 0, 0},
      {"single parent", 1, false, 0, 1, 1, 0, 1, 1, 0},
      {"single parent in Quebec", 4, false, 0, 1, 1, 1, 1, 1, 1},
      {"married parent", 2, false, 0, 1, 1, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PersonRecord& p = P();
    p.IdNumbers[kIdValueMaritalStatus] = c.status;
    p.IdNumbers[kIdValueRelation] = c.relation;
    p.QuebecReturn = c.quebec;
    CoupleFlag = c.couple ? 1 : 0;
    PersonSlots[1].status = c.otherTiming;
    SingleWithDependants = c.singleWithDependants;
    SetupMaritalStatus();
    EXPECT_EQ(p.coupleCategory, c.category);
    EXPECT_EQ(p.EligibleDependantMark, c.dependantMark);
    EXPECT_EQ(p.SingleParentMark, c.singleParentMark);
    if (c.status == 0) {
      EXPECT_EQ(p.IdNumbers[kIdValueMaritalStatus], 1u);
    }
  }
}

TEST_F(YearSetup, TheChangesOfTheYearSetAndClearTheMarks) {
  struct Case {
    const char* name;
    std::string records;
    uint8_t count;
    uint8_t singleWithDependants;
    uint8_t dependantMark, singleParentMark;
  };
  const Case cases[] = {
      {"a change of the year clears them", StatusChange("5", "15-06-2005", "2", "2"), 1, 1, 0, 0},
      {"only the answers 2 clear", StatusChange("5", "15-06-2005", "1", "1"), 1, 1, 1, 1},
      {"kind 4 keeps them", StatusChange("4", "15-06-2005", "2", "2"), 1, 1, 1, 1},
      {"a change of another year keeps them", StatusChange("5", "15-06-2004", "2", "2"), 1, 1, 1, 1},
      {"kind 11 gives them", StatusChange("11", "15-06-2005", "1", "1"), 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    P().QuebecReturn = 1;
    P().sectionCounts[51] = c.count;
    SingleWithDependants = c.singleWithDependants;
    Give(c.records);
    SetupMaritalStatus();
    EXPECT_EQ(P().EligibleDependantMark, c.dependantMark);
    EXPECT_EQ(P().SingleParentMark, c.singleParentMark);
  }
}

TEST_F(YearSetup, TheFirstSeparationOfTheYearMarksTheSpouseAndEarlierOnesAreWarnedAbout) {
  // 2004 (warned), an undated one (not warned), 2005 (counts), 2003 (after
  // the one that counts: not looked at).
  P().sectionCounts[51] = 4;
  Give(StatusChange("3", "01-02-2004") + StatusChange("2", "") + StatusChange("2", "01-08-2005") +
       StatusChange("3", "01-02-2003"));
  SetupMaritalStatus();
  EXPECT_EQ(P().SpouseEnteredMark, 1);
  EXPECT_EQ(P().WarningCounters[kWarnReportedChangeMaritalStatusNot], 1);

  // Separations of other years only: warned, the spouse not marked.
  Fresh();
  P().sectionCounts[51] = 2;
  Give(StatusChange("3", "01-02-2004") + StatusChange("5", "01-08-2005"));
  SetupMaritalStatus();
  EXPECT_EQ(P().SpouseEnteredMark, 0);
  EXPECT_EQ(P().WarningCounters[kWarnReportedChangeMaritalStatusNot], 1);
}

// ---- Title and donation limits ----

TEST_F(YearSetup, AMissingTitleComesFromGenderStatusAndLanguage) {
  const struct {
    const char* name;
    uint32_t sex, status, language;
    const char* given;
    const char* expected;
  } cases[] = {
      {"English man", 1, 1, 1, "", "Mr"},
      {"French man", 1, 2, 2, "", "M."},
      {"English married woman", 2, 2, 1, "", "Mrs"},
      {"English widow", 2, 5, 1, "", ""},
      {"French widow", 2, 5, 2, "", "Mme"},
      {"a title given stays", 2, 5, 1, "Dr", "Dr"},
      {"a starred title is none given", 1, 1, 1, "*Sir", "Mr"},
      {"a starred title, English widow", 2, 5, 1, "*", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    P().IdNumbers[kIdValueSex] = c.sex;
    P().IdNumbers[kIdValueMaritalStatus] = c.status;
    P().IdNumbers[kIdValueLanguage] = c.language;
    P().IdTexts[kIdTextTitle] = c.given;
    SetupMaritalStatus();
    EXPECT_STREQ(P().IdTexts[kIdTextTitle], c.expected);
  }
}

TEST_F(YearSetup, GiftsInTheYearOfDeathMayReachTheWholeIncome) {
  for (uint32_t timing : {0u, 1u, 2u}) {
    Fresh();
    P().status = timing;
    SetupMaritalStatus();
    const double expected = timing == 2 ? 1.0 : 0.75;
    EXPECT_DOUBLE_EQ(P().FedDonationLimitRate, expected) << timing;
    EXPECT_DOUBLE_EQ(P().QueDonationLimitRate, expected) << timing;
  }
}

// ---- Change before 65 ----

TEST(YearSetupChangeBeforeAge65, ComparesTheChangeWithThe65thBirthday) {
  const struct {
    const char* name;
    uint32_t timing;
    const char* birth;
    const char* change;
    int32_t expected;
  } cases[] = {
      {"no change", 0, "10-08-1940", "20-05-2005", 0},
      {"died before turning 65", 2, "10-08-1940", "20-05-2005", 1},
      {"died after turning 65", 2, "10-08-1940", "20-09-2005", 0},
      {"died on the birthday", 2, "10-08-1940", "10-08-2005", 0},
      {"died the day before", 2, "10-08-1940", "09-08-2005", 1},
      {"a change before the year, at 64", 1, "10-08-1940", "20-05-2004", 1},
      {"no birth date", 2, "", "20-05-2005", 0},
      {"no change date", 2, "10-08-1940", "", 0},
  };
  for (int32_t slot : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      PersonRecord& p = PersonSlots[slot];
      std::memset(&p, 0, sizeof p);
      p.status = c.timing;
      p.IdTexts[kIdTextBirthDate] = c.birth;
      std::strcpy(p.statusChangeDateText, c.change);
      EXPECT_EQ(IsChangeBeforeAge65(slot), c.expected) << slot;
      std::memset(&p, 0, sizeof p);
    }
  }
  EXPECT_EQ(IsChangeBeforeAge65(2), 0);
}

}  // namespace
