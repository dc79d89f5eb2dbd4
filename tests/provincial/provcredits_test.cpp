// The common provincial credits: the credit lines, the amounts transferred
// from the spouse, the tuition schedule and the credit total.  Expected
// amounts are computed by hand from the tax-year figures of the credit
// tables (2005 Ontario: basic amount 8,196.00, age amount 4,002.00 above
// 29,793.00 of net income reduced by 15%, spouse amount 6,960.00,
// disability amount 6,622.00, caregiver 3,863.00 up to 17,081.00, monthly
// education amounts 441.00 / 132.00, tuition transfer cap 5,667.00; lowest
// rate 6.05%).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int32_t kOntario = 6;
constexpr int32_t kNovaScotia = 4;
constexpr uint16_t kVarOverride = 14208;

std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

class ProvCredits : public ::testing::Test {
 protected:
  void SetUp() override { Reset(2005); }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) testsupport::ReleasePersonData(s);
    for (PersonRecord& p : PersonSlots) std::memset(&p, 0, sizeof(PersonRecord));
    MemberBlocks = nullptr;
    MemberCount = 0;
    HasFamilyMembers = 0;
    CoupleFlag = 0;
  }
  void Reset(int32_t year) {
    InitYearParameters(year);
    TaxYear = year;
    CoupleFlag = 0;
    MemberBlocks = nullptr;
    MemberCount = 0;
    HasFamilyMembers = 0;
    for (PersonRecord& p : PersonSlots) {
      std::memset(&p, 0, sizeof(PersonRecord));
      p.IdNumbers[kIdValueProvResidence] = kOntario;
      p.ProrationFactor1 = 1.0;
      p.ProrationFactor2 = 1.0;
      p.age = 40;
      p.personType = 1;
    }
    PersonSlots[1].personType = 2;
    SelectPerson(0);
  }
  // Gives slot its client data; sections lists the section numbers used.
  void Give(int32_t slot, const std::string& items, std::initializer_list<int> sections = {}) {
    for (int s : sections) PersonSlots[slot].sectionCounts[s] = 1;
    testsupport::GivePersonData(slot, items);
  }
  static int64_t* R(int32_t slot) { return PersonSlots[slot].results; }
};

// ---- Tuition and education amounts ----

struct TuitionCase {
  const char* name;
  int32_t province;
  std::string items;  // section 11 items
  int64_t taxable, base;
  uint8_t residency;
  int64_t claim, transferable, carriedOut;
  int32_t monthsWarning;
};

TEST_F(ProvCredits, TuitionSchedule) {
  const std::string fees4000 = StreamItem(13103, "4000.00 University");
  const std::string eightFull = StreamItem(16001, "8 1");
  const TuitionCase cases[] = {
      // 4,000 + 8 x 441 = 7,528 current; room 20,000 - 18,000 = 2,000 is
      // claimed; cap min(7,528, 5,667) - 2,000 = 3,667 transferable; 7,528 -
      // 2,000 = 5,528 carried forward (nothing transferred).
      {"Ontario with little room", kOntario, fees4000 + eightFull, 20'000'00, 18'000'00, 0, 2'000'00, 3'667'00,
       5'528'00, 0},
      // The same with room for all of it: 7,528 claimed, nothing left.
      {"Ontario with room", kOntario, fees4000 + eightFull, 100'000'00, 0, 0, 7'528'00, 0, 0, 0},
      // An entry of 100.00 is left out, 100.01 counts.
      {"fees at the minimum", kOntario, StreamItem(13103, "100.00 A") + StreamItem(13103, "100.01 B"), 100'000'00, 0,
       0, 100'01, 0, 0, 0},
      // 10 + 5 months: part-time cut to 2; 10 x 441 + 2 x 132 = 4,674.
      {"months over 12", kOntario, StreamItem(16001, "10 1") + StreamItem(16001, "5 3"), 100'000'00, 0, 0, 4'674'00,
       0, 0, 1},
      // A negative entry counts as no month: 3 x 441 = 1,323.
      {"negative months", kOntario, StreamItem(16001, "3 1") + StreamItem(16001, "-5 1"), 100'000'00, 0, 0, 1'323'00,
       0, 0, 0},
      // Two entries of 2,000,000,000 months add up beyond 32 bits: still
      // cut to 12, 12 x 441 = 5,292.
      {"months beyond 32 bits", kOntario, StreamItem(16001, "2000000000 1") + StreamItem(16001, "2000000000 1"),
       100'000'00, 0, 0, 5'292'00, 0, 0, 1},
      // No education amounts for a non-resident; the fees count.
      {"non-resident", kOntario, fees4000 + eightFull, 100'000'00, 0, 0x01, 4'000'00, 0, 0, 0},
      // Monthly amounts: Alberta 8 x 450, Nova Scotia 8 x 200.
      {"Alberta months", 9, eightFull, 100'000'00, 0, 0, 3'600'00, 0, 0, 0},
      {"Nova Scotia months", kNovaScotia, eightFull, 100'000'00, 0, 0, 1'600'00, 0, 0, 0},
  };
  for (const TuitionCase& c : cases) {
    Reset(2005);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(c.province);
    PersonSlots[0].ResidencyFlags = c.residency;
    Give(0, Section(11, c.items), {11});
    R(0)[kLine400] = c.taxable;
    R(0)[kResBaseProvCredits] = c.base;
    R(0)[kResProvTuitionTransferLimit] = kNotComputed;
    CalcProvTuition(c.province, 1, 0);
    EXPECT_EQ(R(0)[kResProvTuitionEducationClaimed], c.claim) << c.name;
    EXPECT_EQ(R(0)[kResTransferableTuitionAmount], c.transferable) << c.name;
    EXPECT_EQ(R(0)[kResProvTuitionAvailableTransferSpouse], c.transferable) << c.name;
    EXPECT_EQ(R(0)[kResProvTuitionCarriedForwardNext], c.carriedOut) << c.name;
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnTotalNumberMonthsAttendanceSchool], c.monthsWarning) << c.name;
    testsupport::ReleasePersonData(0);
  }
}

TEST_F(ProvCredits, TheOtherPersonsTuitionScheduleIsWorkedOutWithoutSelectingThem) {
  // Slot 1's fees of 4,000.00 are replaced by its override of line 5914
  // with 5,000.00: 5,000 + 8 x 441 = 8,528 current, room 20,000 - 18,000 =
  // 2,000 claimed, min(8,528, 5,667) - 2,000 = 3,667 transferable, 6,528
  // carried forward.  Slot 0 has no schedule.  Worked out with slot 0
  // selected or with slot 1 selected, slot 1's schedule is the same.
  CoupleFlag = 1;
  Give(0, "");
  Give(1,
       Section(11, StreamItem(13103, "4000.00 University") + StreamItem(16001, "8 1")) +
           StreamItem(kVarOverride, "5000.00 57914"),
       {11});
  for (const bool selected : {false, true}) {
    R(1)[kLine400] = 20'000'00;
    R(1)[kResBaseProvCredits] = 18'000'00;
    R(1)[kResProvTuitionTransferLimit] = kNotComputed;
    R(1)[kResProvTuitionEducationClaimed] = 0;
    R(1)[kResProvTuitionCarriedForwardNext] = 0;
    SelectPerson(selected ? 1 : 0);
    CalcProvTuitionOf(1, kOntario, 1, 0);
    EXPECT_EQ(R(1)[kResProvTuitionEducationClaimed], 2'000'00) << selected;
    EXPECT_EQ(R(1)[kResTransferableTuitionAmount], 3'667'00) << selected;
    EXPECT_EQ(R(1)[kResProvTuitionCarriedForwardNext], 6'528'00) << selected;
    EXPECT_EQ(CurrentPerson, selected ? 1 : 0) << selected;
    EXPECT_EQ(R(0)[kResProvTuitionEducationClaimed], 0) << selected;
  }
}

TEST_F(ProvCredits, TuitionOfADependantWhoKeepsItIsNotTransferred) {
  // Choice 2: nothing available to a parent, nothing transferred, so the
  // unclaimed 7,528 - 2,000 = 5,528 is carried forward.
  PersonSlots[0].personType = 3;
  PersonSlots[0].TuitionTransferChoice = 2;
  Give(0, Section(11, StreamItem(13103, "4000.00 U") + StreamItem(16001, "8 1")), {11});
  R(0)[kLine400] = 20'000'00;
  R(0)[kResBaseProvCredits] = 18'000'00;
  R(0)[kResProvTuitionTransferLimit] = kNotComputed;
  CalcProvTuition(kOntario, 1, 0);
  EXPECT_EQ(R(0)[kResProvTuitionAvailableTransferSpouse], 0);
  EXPECT_EQ(R(0)[kResProvTuitionCarriedForwardNext], 5'528'00);
}

TEST_F(ProvCredits, TuitionCarriedInByProvinceColumn) {
  // A carry-forward of 1,000.00 with 800.00 in the Ontario column (sub-item
  // 9956), claimed whole since the room is large.
  const std::string column = StreamItem(13979, "1000.00") + StreamItem(9956, "800.00");
  struct {
    const char* name;
    int32_t residence, province;
    uint8_t multiJuris;
    std::string entry;
    int64_t carriedIn;
  } const cases[] = {
      {"no column", kOntario, kOntario, 0, StreamItem(13979, "1000.00"), 1'000'00},
      {"column of the residence", kOntario, kOntario, 0, column, 800'00},
      {"Atlantic residence takes the smaller", kNovaScotia, kNovaScotia, 0, column, 800'00},
      {"western residence takes the entry", 10, 10, 0, column, 1'000'00},
      {"Yukon residence leaves it", 11, 11, 0, column, 0},
      {"several jurisdictions, the residence", kOntario, kOntario, 1, column, 800'00},
      {"several jurisdictions, another province", kOntario, kNovaScotia, 1, column, 1'000'00},
  };
  for (const auto& c : cases) {
    Reset(2005);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(c.residence);
    PersonSlots[0].MultiJurisFlag = c.multiJuris;
    Give(0, Section(11, c.entry), {11});
    R(0)[kLine400] = 100'000'00;
    R(0)[kResProvTuitionTransferLimit] = kNotComputed;
    CalcProvTuition(c.province, 1, 0);
    EXPECT_EQ(R(0)[kResProvTuitionEducationClaimed], c.carriedIn) << c.name;
    testsupport::ReleasePersonData(0);
  }
}

// ---- Amounts transferred from the spouse (a person computed alone) ----

std::string SpouseSection(const char* born, const std::string& more) {
  return Section(3, StreamItem(12508, "1") + StreamItem(12410, born) + more);
}

TEST_F(ProvCredits, SpouseTransferOfAPersonComputedAlone) {
  // Taxable income 20,000 less basic credits 19,500 = 500 on line 5912;
  // 4,000 of age amount less 500 = 3,500 transferred, but nothing without
  // credit room.
  const std::string items = SpouseSection("10-05-1935", StreamItem(14768, "4000.00") + StreamItem(14772, "19500.00") +
                                                            StreamItem(14608, "20000.00"));
  for (int64_t room : {int64_t{1'000'00}, int64_t{0}}) {
    Reset(2005);
    Give(0, items, {3});
    R(0)[kResProvCreditRoom] = room;
    CalcProvSpouseTransfer(kOntario, 0);
    EXPECT_EQ(R(0)[kResProvSpouseTransfer], room != 0 ? 3'500'00 : 0) << room;
    testsupport::ReleasePersonData(0);
  }
}

struct SpouseAgeCase {
  int32_t year;
  const char* born;
  int64_t line5902;  // transferred: the basic credits leave line 5912 at 0
  int32_t capWarning;
};

TEST_F(ProvCredits, SpouseAgeAmountTakesTheAgeAtTheEndOfTheTaxYear) {
  const SpouseAgeCase cases[] = {
      // 70 in 2005: 5,000 entered, cut to 4,002 with the warning.
      {2005, "10-05-1935", 4'002'00, 1},
      // 60: no age amount.
      {2005, "10-05-1945", 0, 0},
      // 65 in 2005, but only 64 at the end of 2004: nothing in 2004.
      {2005, "01-01-1940", 4'002'00, 1},
      {2004, "01-01-1940", 0, 0},
      // 65 at the end of 2004: the 2004 amount 3,928.
      {2004, "01-01-1939", 3'928'00, 1},
      // No valid birth date: the age is unknown.
      {2005, "31-02-1935", 0, 0},
  };
  for (const SpouseAgeCase& c : cases) {
    Reset(c.year);
    Give(0, SpouseSection(c.born, StreamItem(14768, "5000.00") + StreamItem(14772, "1.00")), {3});
    R(0)[kResProvCreditRoom] = 1'000'00;
    CalcProvSpouseTransfer(kOntario, 0);
    EXPECT_EQ(R(0)[kResProvSpouseTransfer], c.line5902) << c.year << " " << c.born;
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnLimitedAgeAmountMaximumAllowable], c.capWarning) << c.born;
    testsupport::ReleasePersonData(0);
  }
}

TEST_F(ProvCredits, SpousePensionDisagreementCountsOutsideOntario) {
  // Federal 800 and provincial 700 disagree: counted for Nova Scotia only.
  for (int32_t province : {kNovaScotia, kOntario}) {
    Reset(2005);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
    Give(0, SpouseSection("10-05-1935", StreamItem(14605, "800.00") + StreamItem(14769, "700.00") +
                                            StreamItem(14772, "1.00")),
         {3});
    R(0)[kResProvCreditRoom] = 1'000'00;
    CalcProvSpouseTransfer(province, 0);
    EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonProvincialPensionTransferAmountDifferent],
              province == kNovaScotia ? 1 : 0)
        << province;
    testsupport::ReleasePersonData(0);
  }
}

// ---- Credit lines ----

// Ontario 2005: age amount 4,002.00 less 15% of net income above 29,793.00.
// Net income leaves out half of the capital gains of form 3000 lines 155
// and 124 (each floored at 0) and of the other taxable gains (results 168,
// as they stand), at most line 199.
TEST_F(ProvCredits, AgeAmount) {
  struct {
    int32_t age;
    int64_t netIncome, line155, line124, other168, line199, amount;
  } const cases[] = {
      {64, 10'000'00, 0, 0, 0, 0, 0},
      // At the threshold: the whole 4,002.
      {65, 29'793'00, 0, 0, 0, 0, 4'002'00},
      // 1,000 above it: 4,002 - 15% x 1,000 = 3,852.
      {65, 30'793'00, 0, 0, 0, 0, 3'852'00},
      // 70, net income 40,000.00 with a gain of 10,000.00 on line 155 (line
      // 199 5,000.00): 35,000.00 counts, 15% x 5,207.00 = 781.05 off 4,002.00.
      {70, 40'000'00, 10'000'00, 0, 0, 5'000'00, 3'220'95},
      // A loss on line 155 counts as 0; line 124 4,000.00 and results 168
      // -500.00: half of 3,500.00 = 1,750.00 off, 15% x 8,457.00 = 1,268.55.
      {70, 40'000'00, -1'000'00, 4'000'00, -500'00, 5'000'00, 2'733'45},
      // Never more than line 199: 40,000.00 - 1,000.00, 15% x 9,207.00.
      {70, 40'000'00, 10'000'00, 0, 0, 1'000'00, 2'620'95},
  };
  for (const auto& c : cases) {
    PersonSlots[0].age = c.age;
    R(0)[kLine236NetIncome] = c.netIncome;
    PersonSlots[0].FedCapGains.slotGain[kCapSlotKind19] = c.line155;
    PersonSlots[0].FedCapGains.slotGain[kCapSlotKind2Type11] = c.line124;
    R(0)[kResCapGainsOtherTaxable] = c.other168;
    R(0)[kForm3000Line199CapGainsSchedule] = c.line199;
    EXPECT_EQ(CalcProvAgeAmount(kOntario, 0), c.amount) << c.age << " " << c.netIncome << " " << c.line155;
  }
}

// The applicant's claim of the eligible dependant is marked in every member
// block: Ontario line 5816 = min(6,960.00, 6,960.00 + 696.00 - 0) for the
// member at the eligible dependant index, not 0.  Without it (no eligible
// dependant, no infirm dependants) every block is cleared; a spouse's
// credits leave the marks alone.
TEST_F(ProvCredits, TheApplicantsDependantClaimIsMarkedInEveryBlock) {
  static MemberBlock blocks[2];
  blocks[0] = blocks[1] = MemberBlock{};
  blocks[0].ResidenceFactor = blocks[1].ResidenceFactor = 1.0;  // resident all year
  MemberBlocks = blocks;
  MemberCount = 2;
  const uint32_t savedDependants = DependantCount;
  const int32_t savedIndex = EligibleDependantIndex;
  DependantCount = 2;
  HasFamilyMembers = 1;
  struct {
    int32_t slot, eligibleIndex;
    uint8_t before, marks;
  } const cases[] = {{0, 0, 0, 1}, {0, -1, 1, 0}, {1, 0, 1, 1}, {1, -1, 0, 0}};
  for (const auto& c : cases) {
    blocks[0].MemberEligDepClaimed = blocks[1].MemberEligDepClaimed = c.before;
    EligibleDependantIndex = c.eligibleIndex;
    SelectPerson(c.slot);
    int64_t credits = 0;
    CalcProvCredits(kOntario, &credits, 0);
    EXPECT_EQ(blocks[0].MemberEligDepClaimed, c.marks) << c.slot << " " << c.eligibleIndex;
    EXPECT_EQ(blocks[1].MemberEligDepClaimed, c.marks) << c.slot << " " << c.eligibleIndex;
  }
  SelectPerson(0);
  DependantCount = savedDependants;
  EligibleDependantIndex = savedIndex;
}

// Saskatchewan child amount: two children of 18 or less, and the user's
// additive count override of 1 (taken in hundredths): 3 children, line 5821
// = 3 x 2,626.00 = 7,878.00.
TEST_F(ProvCredits, SaskatchewanChildCountTakesAnAddedCount) {
  static MemberBlock blocks[2];
  blocks[0] = blocks[1] = MemberBlock{};
  for (MemberBlock& b : blocks) {
    b.ChildFlag = 1;
    b.AgeYears = 10;
  }
  MemberBlocks = blocks;
  MemberCount = 2;
  HasFamilyMembers = 1;
  const int32_t savedIndex = EligibleDependantIndex;
  EligibleDependantIndex = -1;
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 8;
  struct {
    const char* overrides;
    int64_t count, line5821;
  } const cases[] = {{"", 2, 5'252'00}, {"1.00 -55370", 3, 7'878'00}, {"1.00 55370", 1, 2'626'00}};
  for (const auto& c : cases) {
    Give(0, c.overrides[0] != '\0' ? StreamItem(kVarOverride, c.overrides) : "");
    int64_t credits = 0;
    CalcProvCredits(8, &credits, 0);
    EXPECT_EQ(R(0)[kProvForm155000Line6370SaskatchewanChildCount], c.count) << c.overrides;
    EXPECT_EQ(R(0)[kResBaseProvCredits] - ApplyRate(YearParams.ProvBasicAmount[8], 1.0), c.line5821)
        << c.overrides;
    testsupport::ReleasePersonData(0);
  }
  EligibleDependantIndex = savedIndex;
}

TEST_F(ProvCredits, DisabilityTransferIsProratedOnce) {
  // Static: MemberBlocks keeps pointing at it after the test.
  static MemberBlock member;
  member = MemberBlock{};
  member.FedDisabilityFlag = 1;
  member.SharePair4[0] = member.SharePair4[1] = -1.0;
  MemberBlocks = &member;
  MemberCount = 1;
  HasFamilyMembers = 1;
  struct {
    double factor;
    int64_t taxable, amount;
  } const cases[] = {
      // Half a year: a = 6,622 x 0.5 = 3,311, the room above the member's
      // taxable income is not prorated again.
      {0.5, 0, 3'311'00},
      {0.5, 2'000'00, 1'311'00},
      {1.0, 2'000'00, 4'622'00},
  };
  for (const auto& c : cases) {
    PersonSlots[0].ProrationFactor1 = c.factor;
    member.TaxableIncome = c.taxable;
    EXPECT_EQ(CalcProvDisabilityTransfer(kOntario, 0), c.amount) << c.factor << " " << c.taxable;
  }
}

std::string Supported(const char* born, const char* income, const char* equiv) {
  return Section(18, StreamItem(12819, "10") + StreamItem(12824, born) + StreamItem(14034, income) +
                         StreamItem(14829, equiv));
}

TEST_F(ProvCredits, CaregiverNeedsAValidBirthDate) {
  struct {
    const char* born;
    int64_t amount;
  } const cases[] = {
      // 75 years old, income 5,000: min(17,081 - 5,000, 3,863) = 3,863.
      {"01-01-1930", 3'863'00},
      {"", 0},
      {"31-02-1930", 0},
  };
  for (const auto& c : cases) {
    Reset(2005);
    Give(0, Supported(c.born, "5000.00", "0.00"), {18});
    EXPECT_EQ(CalcProvCaregiverAmount(kOntario, 0), c.amount) << c.born;
    testsupport::ReleasePersonData(0);
  }
}

TEST_F(ProvCredits, CaregiverWarningStaysOnceAnyEntryExceeds) {
  // The first supported person's 8,000 is above the spouse amount 6,960
  // (3,863 - 6,960 leaves nothing); the second gives 3,863.  The warning
  // of the first is not cleared by the second.
  Give(0, Supported("01-01-1930", "5000.00", "8000.00") + Supported("01-01-1931", "5000.00", "0.00"), {18});
  EXPECT_EQ(CalcProvCaregiverAmount(kOntario, 0), 3'863'00);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnLimitedAmountClaimedLine5816], 1);
}

TEST_F(ProvCredits, SpouseAmountGoesToTheLargerIncomeAndTakesAnAddedOverrideOnce) {
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) PersonSlots[s].coupleCategory = 2;
  R(0)[kResNetIncomeFloored0] = 50'000'00;
  R(1)[kResNetIncomeFloored0] = 30'000'00;
  Give(1, "");
  // 100.00 added to line 5812 of slot 0: 6,960 + 100 once.
  Give(0, StreamItem(kVarOverride, "100.00 -57812"));
  EXPECT_EQ(CalcProvSpouseAmount(kOntario, 0), 7'060'00);
  SelectPerson(1);
  EXPECT_EQ(CalcProvSpouseAmount(kOntario, 0), 0);
  // On equal incomes slot 1 keeps it.
  R(0)[kResNetIncomeFloored0] = 30'000'00;
  EXPECT_EQ(CalcProvSpouseAmount(kOntario, 0), 6'960'00);
  SelectPerson(0);
  EXPECT_EQ(CalcProvSpouseAmount(kOntario, 0), 0);
}

// ---- The credit total ----

TEST_F(ProvCredits, OntarioCreditsOfAnEmployee) {
  struct {
    const char* name;
    int64_t medical;
    uint8_t residency;
    std::string overrides;
    int64_t base, line6150;
  } const cases[] = {
      // 8,196 + CPP 1,861.20 + EI 760.50 = 10,817.70 x 6.05% = 654.47.
      {"basic", 0, 0, "", 10'817'70, 654'47},
      // Medical 1,000 less 3% of 20,000 = 400: 11,217.70 x 6.05% = 678.67.
      {"medical", 1'000'00, 0, "", 10'817'70, 678'67},
      // A non-resident: no basic amount and no medical expenses; 2,621.70 x
      // 6.05% = 158.61.
      {"non-resident", 1'000'00, 0x01, "", 2'621'70, 158'61},
      // 10.00 added to line 6150 counts once.
      {"added override", 0, 0, StreamItem(kVarOverride, "10.00 -57150"), 10'817'70, 664'47},
  };
  for (const auto& c : cases) {
    Reset(2005);
    PersonSlots[0].ResidencyFlags = c.residency;
    Give(0, c.overrides);
    R(0)[kLine308CppQppContributions] = 1'861'20;
    R(0)[kLine312EiPremiumsAllowed] = 760'50;
    R(0)[kLine236NetIncome] = 20'000'00;
    R(0)[kLine330MedicalExpensesClaimed] = c.medical;
    R(0)[kResProvTaxSumCopy] = 2'000'00;
    int64_t line6150 = -1;
    CalcProvCredits(kOntario, &line6150, 0);
    EXPECT_EQ(line6150, c.line6150) << c.name;
    EXPECT_EQ(R(0)[kResBaseProvCredits], c.base) << c.name;
    testsupport::ReleasePersonData(0);
  }
}

TEST_F(ProvCredits, CreditTotalsByProvince) {
  struct {
    const char* name;
    int32_t province;
    int64_t teacher;
    int64_t line6150;
  } const cases[] = {
      // Gifts: 200.00 of the first tier and 1,000.00 above it throughout.
      // Ontario: 10,817.70 x 6.05% = 654.47; gifts 200 x 6.05% = 12.10 and
      // 1,000 x 11.16% = 111.60.
      {"Ontario", kOntario, 0, 778'17},
      // Alberta: 14,523 + 1,861.20 + 760.50 = 17,144.70 x 10% = 1,714.47;
      // gifts 20.00 + 1,000 x 12.75% = 127.50.
      {"Alberta", 9, 0, 1'861'97},
      // Prince Edward Island, a teacher's 700.00 taken as 500.00: 7,412 +
      // 1,861.20 + 760.50 + 500 = 10,533.70 x 9.8% = 1,032.30; gifts 19.60
      // and 1,000 x 16.7% = 167.00.
      {"Prince Edward Island", 3, 700'00, 1'218'90},
  };
  for (const auto& c : cases) {
    Reset(2005);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(c.province);
    Give(0, "");
    R(0)[kLine308CppQppContributions] = 1'861'20;
    R(0)[kLine312EiPremiumsAllowed] = 760'50;
    R(0)[kLine345DonationsLowRate] = 200'00;
    R(0)[kLine347DonationsAboveLow] = 1'000'00;
    R(0)[kResTeacherCredit] = c.teacher;
    R(0)[kResProvTaxSumCopy] = 2'000'00;
    int64_t line6150 = 0;
    CalcProvCredits(c.province, &line6150, 0);
    EXPECT_EQ(line6150, c.line6150) << c.name;
    testsupport::ReleasePersonData(0);
  }
}

TEST_F(ProvCredits, CodesOutsideTheProvincesComputeNothing) {
  for (int32_t code : {0, 1, 13, 17, 19}) {
    int64_t result = 12'345;
    CalcProvCredits(code, &result, 0);
    EXPECT_EQ(result, 12'345) << code;
    EXPECT_EQ(R(0)[kResBaseProvCredits], 0) << code;
  }
}

TEST_F(ProvCredits, ACoupleTransfersNoAmountBothWays) {
  // Both spouses are 70 with 10,000 of net income and no taxable income:
  // each schedule transfers the other's 4,002 age amount, so both are
  // cleared.  The person selected and both credit rooms are left as found.
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) {
    PersonRecord& p = PersonSlots[s];
    p.coupleCategory = 2;
    p.age = 70;
    p.results[kLine236NetIncome] = 10'000'00;
    p.results[kResProvTaxSumCopy] = 100'00;
    p.results[kExtCreditRoom] = 123'45 + s;
    Give(s, "");
  }
  SelectPerson(1);
  int64_t line6150 = 0;
  CalcProvCredits(kOntario, &line6150, 0);
  EXPECT_EQ(CurrentPerson, 1);
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(R(s)[kResProvSpouseTransfer], 0) << s;
    EXPECT_EQ(R(s)[kExtCreditRoom], 123'45 + s) << s;
    EXPECT_EQ(RoundCarryTable[s][kCarryProvCredits][kCarryCurrent], 0) << s;
  }
  // Run on its own, slot 1's schedule transfers slot 0's age amount.
  R(1)[kResProvCreditRoom] = 1'000'00;
  CalcProvSpouseTransfer(kOntario, 0);
  EXPECT_EQ(R(1)[kResProvSpouseTransfer], 4'002'00);
}

TEST_F(ProvCredits, TheCreditPassTransferTakesTheSpousesOwnAmountsWithoutSelectingTheSpouse) {
  // Slot 1 is 70 with 10,000.00 of net income, 900.00 of pension income and
  // the disability amount; slot 0 has none of them.  Worked out with slot 0
  // selected, or by the credit pass's routine with either slot selected,
  // slot 0's schedule transfers slot 1's age, pension and disability
  // amounts, 4,002 + 900 + 6,622 = 11,524.00, and the selection stays.
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) {
    PersonSlots[s].coupleCategory = 2;
    Give(s, "");
  }
  PersonSlots[1].age = 70;
  PersonSlots[1].FedDisability = 1;
  R(1)[kLine236NetIncome] = 10'000'00;
  R(1)[kLine314PensionIncome] = 900'00;
  R(1)[kLine115OtherPensions] = 900'00;
  const struct {
    bool inPass;
    int32_t selected;
  } ways[] = {{false, 0}, {true, 0}, {true, 1}};
  for (const auto& w : ways) {
    R(0)[kResProvCreditRoom] = 100'000'00;
    R(0)[kResProvSpouseTransfer] = 0;
    R(0)[kResEntry679] = 0;
    SelectPerson(w.selected);
    if (w.inPass) {
      CalcProvSpouseTransferInPass(0, kOntario);
    } else {
      CalcProvSpouseTransfer(kOntario, 0);
    }
    EXPECT_EQ(R(0)[kResProvSpouseTransfer], 11'524'00) << w.inPass << w.selected;
    EXPECT_EQ(R(0)[kResEntry679], 6'622'00) << w.inPass << w.selected;
    EXPECT_EQ(R(1)[kResProvSpouseTransfer], 0) << w.inPass << w.selected;
    EXPECT_EQ(CurrentPerson, w.selected) << w.inPass << w.selected;
  }
}

// The second pass takes the current person's base lines from the first;
// what a pass forms afresh right after gives the same total.  The couple
// has a dependant (eligible dependant of the applicant, infirm) and Nova
// Scotia sport amounts shared by the parents.  The credit room the pass
// works out gives the shared 500.00 to slot 1 (its provincial tax is the
// larger), while the room found on entry gives it to slot 0: Nova Scotia's
// second pass must form its lines again, with the new room.  In Manitoba
// the dependant's income leaves no infirm amount: each forming of a
// person's lines lowers that person's family count of line 6074 by one, the
// current person's twice a pass.
TEST_F(ProvCredits, TheSecondPassGivesWhatFormingTheBaseLinesAgainGives) {
  static MemberBlock member;
  CoupleFlag = 1;
  HasFamilyMembers = 1;
  MemberBlocks = &member;
  MemberCount = 1;
  const uint32_t savedDependants = DependantCount;
  const int32_t savedIndex = EligibleDependantIndex;
  DependantCount = 1;
  EligibleDependantIndex = 0;
  for (int32_t province : {kOntario, kNovaScotia, 7, 8, 9, 10}) {
    for (int32_t slot = 0; slot < 2; ++slot) {
      member = MemberBlock{};
      member.ResidenceFactor = 1.0;
      member.InfirmAdultFlag = 1;
      member.NetIncome = province == 7 ? 100'000'00 : 2'000'00;
      member.SportRecreationAmount = 500'00;
      member.SportRecreationRest = -1;
      for (int32_t s = 0; s < 2; ++s) {
        PersonRecord& p = PersonSlots[s];
        p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
        p.coupleCategory = 2;
        p.results[kLine236NetIncome] = 30'000'00;
        p.results[kLine400] = 30'000'00;
        p.results[kResMarkSpouseLargerTotalIncome] = 1;
        p.results[kResProvTaxSumCopy] = s == 0 ? 100'00 : 1'000'00;
        p.results[kResProvCreditRoom] = s == 0 ? 100'000'00 : 0;
        p.results[kProvForm56000Line6074ManitobaFamilyCount] = 5;
        Give(s, "");
      }
      PersonSlots[0].EligibleDependantMark = 1;
      SelectPerson(slot);
      int64_t credits = 0;
      CalcProvCredits(province, &credits, 0);
      const int64_t base = R(slot)[kResBaseProvCredits];
      const uint8_t mark = member.MemberEligDepClaimed;
      if (province == 7) {
        EXPECT_EQ(R(slot)[kProvForm56000Line6074ManitobaFamilyCount], 3) << slot;
        EXPECT_EQ(R(1 - slot)[kProvForm56000Line6074ManitobaFamilyCount], 4) << slot;
      }
      int64_t again = 0;
      ProvCreditsPass(province, &again, 1, 0);
      EXPECT_EQ(credits, again) << province << " " << slot;
      EXPECT_EQ(base, R(slot)[kResBaseProvCredits]) << province << " " << slot;
      EXPECT_EQ(mark, member.MemberEligDepClaimed) << province << " " << slot;
      if (province == kNovaScotia) {
        // The room the pass worked out gives the shared amount to slot 1.
        EXPECT_EQ(ProvSportRecreationAmount(), slot == 1 ? 500'00 : 0) << slot;
      }
    }
  }
  SelectPerson(0);
  DependantCount = savedDependants;
  EligibleDependantIndex = savedIndex;
}

// The other person's first pass takes its spouse amount from the pair the
// current person's worked out.  Either person selected, the other's line
// 5812 (results kResProvSpouseAmount) is what the routine gives with that
// person selected: the larger net income keeps 6,960.00 and its override
// (100.00 added to slot 0's line, slot 1's replaced by 50.00).
TEST_F(ProvCredits, BothPersonsSpouseAmountsComeFromOnePair) {
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) PersonSlots[s].coupleCategory = 2;
  struct {
    int64_t income0, income1;
    const char* override0;
    const char* override1;
  } const cases[] = {
      {50'000'00, 30'000'00, "", ""},
      {30'000'00, 50'000'00, "", ""},
      {50'000'00, 30'000'00, "100.00 -57812", ""},
      {30'000'00, 30'000'00, "", "50.00 57812"},
      {30'000'00, 50'000'00, "100.00 -57812", "50.00 57812"},
  };
  for (const auto& c : cases) {
    R(0)[kResNetIncomeFloored0] = c.income0;
    R(1)[kResNetIncomeFloored0] = c.income1;
    Give(0, *c.override0 != '\0' ? StreamItem(kVarOverride, c.override0) : "");
    Give(1, *c.override1 != '\0' ? StreamItem(kVarOverride, c.override1) : "");
    for (int32_t slot = 0; slot < 2; ++slot) {
      int64_t expected[2] = {0, 0};
      for (int32_t s = 0; s < 2; ++s) {
        SelectPerson(s);
        expected[s] = CalcProvSpouseAmount(kOntario, 0);
      }
      R(0)[kResProvSpouseAmount] = R(1)[kResProvSpouseAmount] = -1;
      SelectPerson(slot);
      int64_t credits = 0;
      CalcProvCredits(kOntario, &credits, 0);
      EXPECT_EQ(R(0)[kResProvSpouseAmount], expected[0]) << c.income0 << " " << c.override0 << " " << slot;
      EXPECT_EQ(R(1)[kResProvSpouseAmount], expected[1]) << c.income1 << " " << c.override1 << " " << slot;
    }
  }
  SelectPerson(0);
}

}  // namespace

namespace {

// The other person's base lines are formed without selecting that person.
// Slot 1 is 70, with pension income, a supported person above the spouse
// amount (the caregiver warning), an added override of line 5804, two
// children and an added Saskatchewan child count; slot 0 has none of it.
// Whichever person the credit pass runs for, the other's base credits, child
// count, eligible-dependant count and warning are those forming that
// person's lines with the person selected gives.
TEST_F(ProvCredits, TheOtherPersonsBaseLinesAreFormedWithoutSelectingThem) {
  static MemberBlock blocks[2];
  const int32_t savedIndex = EligibleDependantIndex;
  const uint32_t savedDependants = DependantCount;
  EligibleDependantIndex = -1;
  DependantCount = 2;
  for (int32_t province : {kOntario, 8}) {
    Reset(2005);
    CoupleFlag = 1;
    HasFamilyMembers = 1;
    blocks[0] = blocks[1] = MemberBlock{};
    for (MemberBlock& b : blocks) {
      b.ChildFlag = 1;
      b.AgeYears = 10;
      b.ResidenceFactor = 1.0;
    }
    MemberBlocks = blocks;
    MemberCount = 2;
    for (int32_t s = 0; s < 2; ++s) {
      PersonRecord& p = PersonSlots[s];
      p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
      p.coupleCategory = 2;
      p.results[kLine236NetIncome] = s == 0 ? 60'000'00 : 40'000'00;
      p.results[kLine400] = p.results[kLine236NetIncome];
      p.results[kResNetIncomeFloored0] = p.results[kLine236NetIncome];
      p.results[kResProvTaxSumCopy] = 1'000'00;
    }
    PersonSlots[1].age = 70;
    R(1)[kLine314PensionIncome] = 1'000'00;
    R(1)[kLine115OtherPensions] = 1'000'00;
    const std::string overrides = StreamItem(kVarOverride, province == kOntario ? "100.00 -57804" : "100.00 -55804") +
                                  StreamItem(kVarOverride, "1.00 -55370");
    Give(0, "");
    Give(1, overrides + Supported("01-01-1930", "5000.00", "9000.00"), {18});
    for (int32_t selected = 0; selected < 2; ++selected) {
      const int32_t other = 1 - selected;
      const int entries[] = {kResBaseProvCredits, kProvForm155000Line6370SaskatchewanChildCount,
                             kResCountEligibleDependantsAged18, kResProvSpouseAmount};
      for (int32_t s = 0; s < 2; ++s) {
        for (int e : entries) R(s)[e] = -1;
        PersonSlots[s].WarningCounters[kWarnLimitedAmountClaimedLine5816] = -1;
      }
      SelectPerson(selected);
      int64_t credits = 0;
      CalcProvCredits(province, &credits, 0);
      EXPECT_EQ(CurrentPerson, selected);
      int64_t formed[4];
      for (int k = 0; k < 4; ++k) formed[k] = R(other)[entries[k]];
      const int32_t warning = PersonSlots[other].WarningCounters[kWarnLimitedAmountClaimedLine5816];
      for (int e : entries) R(other)[e] = -1;
      PersonSlots[other].WarningCounters[kWarnLimitedAmountClaimedLine5816] = -1;
      SelectPerson(other);
      ProvCreditsPass(province, nullptr, 0, 0);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(formed[k], R(other)[entries[k]]) << province << " " << selected << " " << k;
      EXPECT_EQ(warning, PersonSlots[other].WarningCounters[kWarnLimitedAmountClaimedLine5816]) << province;
      if (other == 1) {
        EXPECT_EQ(warning, 1) << province;
      }
    }
    if (province == 8) {
      EXPECT_EQ(R(1)[kProvForm155000Line6370SaskatchewanChildCount], 3);
    }
    for (int32_t s = 0; s < 2; ++s) testsupport::ReleasePersonData(s);
  }
  SelectPerson(0);
  EligibleDependantIndex = savedIndex;
  DependantCount = savedDependants;
}

}  // namespace

namespace {

// The credits' entries alone leave what the whole calculation leaves: both
// persons' records (entries, counters), the member block and the spouse
// transfer carry, in the provinces whose second pass takes the base lines
// of the first and in those that form them again (Nova Scotia, Manitoba).
// The dependant's designated tuition (500.00 to the applicant) makes the
// amounts transferred more than the 100.00 each person entered, so the
// current person's tuition warning is counted, once, both ways.
TEST_F(ProvCredits, TheEntriesAloneLeaveWhatTheWholeCalculationLeaves) {
  static MemberBlock member;
  CoupleFlag = 1;
  HasFamilyMembers = 1;
  MemberBlocks = &member;
  MemberCount = 1;
  const uint32_t savedDependants = DependantCount;
  const int32_t savedIndex = EligibleDependantIndex;
  DependantCount = 1;
  EligibleDependantIndex = 0;
  for (int32_t province : {kOntario, kNovaScotia, 7, 10}) {
    for (int32_t slot = 0; slot < 2; ++slot) {
      PersonRecord before[2];
      MemberBlock memberBefore{};
      int64_t carry[2][2] = {};
      for (int32_t way = 0; way < 2; ++way) {
        member = MemberBlock{};
        member.ResidenceFactor = 1.0;
        member.InfirmAdultFlag = 1;
        member.NetIncome = 2'000'00;
        member.TuitionDesignation = 0;
        member.TuitionTransferAmounts[1] = 500'00;
        for (int32_t s = 0; s < 2; ++s) {
          PersonRecord& p = PersonSlots[s];
          p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
          p.coupleCategory = 2;
          p.age = 70;
          p.results[kLine236NetIncome] = 30'000'00;
          p.results[kLine400] = 30'000'00;
          p.results[kResProvTaxSumCopy] = s == 0 ? 100'00 : 1'000'00;
          p.results[kResProvTuitionReceivedTransfer] = 100'00;
          p.results[kProvForm56000Line6074ManitobaFamilyCount] = 5;
          p.WarningCounters[kWarnAmountTransferTuitionEducationExpenses58] = 0;
          Give(s, "");
        }
        PersonSlots[0].EligibleDependantMark = 1;
        SelectPerson(slot);
        if (way == 0) {
          int64_t credits = 0;
          CalcProvCredits(province, &credits, 0);
          std::memcpy(before, PersonSlots, sizeof before);
          memberBefore = member;
          for (int32_t q = 0; q < 2; ++q)
            for (int32_t k = 0; k < 2; ++k) carry[q][k] = RoundCarryTable[q][kCarryProvCredits][k];
        } else {
          CalcProvCreditEntries(province);
        }
      }
      SCOPED_TRACE(testing::Message() << "province " << province << ", slot " << slot);
      EXPECT_EQ(CurrentPerson, slot);
      for (int32_t s = 0; s < 2; ++s) {
        EXPECT_EQ(std::memcmp(PersonSlots[s].results, before[s].results, sizeof before[s].results), 0) << s;
        EXPECT_EQ(std::memcmp(PersonSlots[s].WarningCounters, before[s].WarningCounters,
                              sizeof before[s].WarningCounters),
                  0)
            << s;
        EXPECT_EQ(std::memcmp(PersonSlots[s].NoteCounters, before[s].NoteCounters, sizeof before[s].NoteCounters), 0)
            << s;
        for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(RoundCarryTable[s][kCarryProvCredits][k], carry[s][k]) << s;
      }
      for (int32_t k = 0; k < 2; ++k) EXPECT_EQ(member.TuitionAllocated[k], memberBefore.TuitionAllocated[k]) << k;
      EXPECT_EQ(member.TuitionParent, memberBefore.TuitionParent);
      EXPECT_EQ(member.MemberEligDepClaimed, memberBefore.MemberEligDepClaimed);
      EXPECT_EQ(PersonSlots[slot].WarningCounters[kWarnAmountTransferTuitionEducationExpenses58], 1);
      for (int32_t s = 0; s < 2; ++s) testsupport::ReleasePersonData(s);
    }
  }
  SelectPerson(0);
  EligibleDependantIndex = savedIndex;
  DependantCount = savedDependants;
}

}  // namespace
