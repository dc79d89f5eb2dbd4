// The federal amounts that depend on the family's other members: the
// amount for infirm dependants (line 306), the eligible-dependant amount
// (line 305), the spouse amount (line 303) and the checks of the
// eligible-dependant claims.
//
// Official 2005 figures used for the expectations:
// - line 305 and line 303: 7,344.00, reduced by the dependant's (spouse's)
//   net income above 735.00, so nil from 8,079.00;
// - line 306: at most 3,848.00, reduced by the dependant's net income above
//   5,470.00.  The official base is then 3,848.00 + 5,470.00 = 9,318.00;
//   the parameter set keeps the engine's own base of 9,308.00, so the
//   amount is 9,308.00 less the net income, at most 3,848.00, and nil from
//   9,308.00 (ten dollars less than the official amount in the reduced
//   range).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "calc/familyclaims.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int kMembers = 3;

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

// A status change record of section 51.
std::string StatusChange(const char* kind, const char* date, const char* dependant, const char* singleParent) {
  std::string items = StreamItem(12100, kind) + StreamItem(12101, date);
  if (dependant) items += StreamItem(14238, dependant);
  if (singleParent) items += StreamItem(13481, singleParent);
  return Section(51, items);
}

class DependantAmounts : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedYear_ = TaxYear;
    TaxYear = 2005;
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      SelectPerson(s);
      ResetReturnLines();
    }
    CoupleFlag = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    for (MemberBlock& b : blocks_) {
      b.AmountPair2[0] = b.AmountPair2[1] = -1;
      b.ResidenceFactor = 1.0;
      b.InfirmAdultFlag = 1;
    }
    MemberBlocks = blocks_;
    MemberCount = 1;
    EligibleDependantIndex = -1;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    MemberBlocks = nullptr;
    MemberCount = 0;
    EligibleDependantIndex = -1;
    CoupleFlag = 0;
    TaxYear = savedYear_;
    SelectPerson(0);
  }
  // A couple living together; the spouse (slot 1) has the net income.
  void MakeCouple(int64_t spouseNetIncome) {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
    PersonSlots[1].results[kResNetIncomeFloored0] = spouseNetIncome;
    PersonSlots[0].results[kResNetIncomeFloored0] = 40'000'00;
  }
  static int64_t R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }

  MemberBlock blocks_[kMembers];
  int32_t savedYear_ = 0;
};

// ---- Line 306 ----

// The member's amount for infirm dependants, left to the optimiser when
// the spouses gave no amounts, with and without the eligible-dependant
// amount claimed for the same member.
TEST_F(DependantAmounts, InfirmDependantAmountAtOfficialFigures) {
  struct Case {
    int64_t netIncome;
    bool eligible;
    int64_t claimed;
  } cases[] = {
      // 9,308.00 - 735.00 = 8,573.00, held at the maximum 3,848.00.
      {735'00, false, 3'848'00},
      // 9,308.00 - 5,000.00 = 4,308.00: the maximum 3,848.00.
      {5'000'00, false, 3'848'00},
      // 9,308.00 - 6,000.00 = 3,308.00.
      {6'000'00, false, 3'308'00},
      // 9,308.00 - 8,079.00 = 1,229.00.
      {8'079'00, false, 1'229'00},
      {9'308'00, false, 0},
      // Eligible dependant too: line 305 takes 7,344.00 (income not above
      // 735.00), more than the 3,848.00 of line 306: nothing is left.
      {735'00, true, 0},
      // 8,079.00 - 6,000.00 = 2,079.00 on line 305; 3,308.00 - 2,079.00.
      {6'000'00, true, 1'229'00},
      // Line 305 is nil at 8,079.00: line 306 keeps its 1,229.00.
      {8'079'00, true, 1'229'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netIncome);
    blocks_[0].NetIncome = c.netIncome;
    blocks_[0].DependantAmountClaimed = -5;
    EligibleDependantIndex = c.eligible ? 0 : -1;
    CalcDependantAmounts(0);
    EXPECT_EQ(blocks_[0].DependantAmountClaimed, c.claimed);
    EXPECT_EQ(blocks_[0].AmountPair2[0], -1);
    EXPECT_EQ(blocks_[0].AmountPair2[1], -1);
  }
}

// The amounts the spouses gave settle the member's amount: one given
// amount leaves the rest to the other spouse, two given amounts never pass
// the amount together; either way the optimiser gets nothing.  The sign of
// the entries decides, not their product: (0, not given) gives the spouse
// the whole amount, and entries whose product passes 64 bits still count
// as two given amounts.
TEST_F(DependantAmounts, GivenAmountsSplitTheInfirmDependantAmount) {
  constexpr int64_t kHuge = 3'000'000'000'000'000'000;
  struct Case {
    const char* name;
    int64_t applicant, spouse;
    int64_t applicantAfter, spouseAfter;
  } cases[] = {
      // Amount 3,308.00 (net income 6,000.00): 3,308.00 - 500.00 = 2,808.00.
      {"applicant gives 500.00", 500'00, -1, 500'00, 2'808'00},
      {"spouse gives 500.00", -1, 500'00, 2'808'00, 500'00},
      {"applicant gives 0", 0, -1, 0, 3'308'00},
      {"spouse gives 0", -1, 0, 3'308'00, 0},
      {"more than the amount", 5'000'00, -1, 3'308'00, 0},
      // 2,000.00 + 2,000.00 passes 3,308.00: the spouse keeps 1,308.00.
      {"both give 2,000.00", 2'000'00, 2'000'00, 2'000'00, 1'308'00},
      {"both give amounts that overflow a product", kHuge, 4, 3'308'00, 0},
      {"both within the amount", 1'000'00, 500'00, 1'000'00, 500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blocks_[0].NetIncome = 6'000'00;
    blocks_[0].AmountPair2[0] = c.applicant;
    blocks_[0].AmountPair2[1] = c.spouse;
    blocks_[0].DependantAmountClaimed = -5;
    CalcDependantAmounts(0);
    EXPECT_EQ(blocks_[0].AmountPair2[0], c.applicantAfter);
    EXPECT_EQ(blocks_[0].AmountPair2[1], c.spouseAfter);
    EXPECT_EQ(blocks_[0].DependantAmountClaimed, 0);
  }
}

// Members that are not infirm adults, or are kept out of the amount, are
// left alone; a non-resident member without a cap keeps nothing for the
// optimiser; a non-resident eligible dependant's line 305 is held at its
// cap, so more of line 306 is left.
TEST_F(DependantAmounts, InfirmDependantAmountOnlyForItsMembers) {
  MemberCount = 3;
  for (MemberBlock& b : blocks_) {
    b.NetIncome = 6'000'00;
    b.DependantAmountClaimed = -5;
  }
  blocks_[0].InfirmAdultFlag = 0;
  blocks_[1].InfirmAmountExclusion = 1;
  blocks_[2].ResidenceFactor = 0.0;
  CalcDependantAmounts(0);
  EXPECT_EQ(blocks_[0].DependantAmountClaimed, -5);
  EXPECT_EQ(blocks_[1].DependantAmountClaimed, -5);
  EXPECT_EQ(blocks_[2].DependantAmountClaimed, 0);

  // Cap 1,000.00 below the 2,079.00 of line 305: 3,308.00 - 1,000.00.
  blocks_[2].EligibleDependantCap = 1'000'00;
  EligibleDependantIndex = 2;
  CalcDependantAmounts(0);
  EXPECT_EQ(blocks_[2].DependantAmountClaimed, 2'308'00);
}

// A person resident for half the year: the base 9,308.00 x 0.5 = 4,654.00
// less 2,000.00 = 2,654.00, under the maximum 3,848.00 (not prorated).
TEST_F(DependantAmounts, InfirmDependantBaseIsProrated) {
  PersonSlots[0].ProrationFactor1 = 0.5;
  blocks_[0].NetIncome = 2'000'00;
  CalcDependantAmounts(0);
  EXPECT_EQ(blocks_[0].DependantAmountClaimed, 2'654'00);
}

// ---- Line 305 in the federal pass ----

TEST_F(DependantAmounts, EligibleDependantAmountAtOfficialFigures) {
  struct Case {
    int64_t netIncome;
    double residence;
    int64_t cap;
    int64_t line305;
  } cases[] = {
      {0, 1.0, 0, 7'344'00},
      {735'00, 1.0, 0, 7'344'00},
      // 7,344.00 - (6,000.00 - 735.00) = 2,079.00.
      {6'000'00, 1.0, 0, 2'079'00},
      {8'079'00, 1.0, 0, 0},
      {20'000'00, 1.0, 0, 0},
      // A non-resident member: held at its cap.
      {735'00, 0.0, 1'000'00, 1'000'00},
      {6'000'00, 0.0, 5'000'00, 2'079'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netIncome);
    PersonSlots[0].results[kLine305EligibleDependant] = -5;
    blocks_[0].NetIncome = c.netIncome;
    blocks_[0].ResidenceFactor = c.residence;
    blocks_[0].EligibleDependantCap = c.cap;
    EligibleDependantIndex = 0;
    CalcMemberEligibleDependant();
    EXPECT_EQ(R(0, kLine305EligibleDependant), c.line305);
  }
  // No member chosen: line 305 untouched.
  PersonSlots[0].results[kLine305EligibleDependant] = -5;
  EligibleDependantIndex = -1;
  CalcMemberEligibleDependant();
  EXPECT_EQ(R(0, kLine305EligibleDependant), -5);
}

// The spouse who claims the eligible dependant gets line 305, prorated by
// the spouse's two factors: 7,344.00 x 0.5 x 0.5 = 1,836.00.
TEST_F(DependantAmounts, EligibleDependantAmountGoesToTheClaimingSpouse) {
  MakeCouple(0);
  PersonSlots[1].EligibleDependantMark = 1;
  PersonSlots[1].ProrationFactor1 = 0.5;
  PersonSlots[1].ProrationFactor2 = 0.5;
  EligibleDependantIndex = 0;
  CalcMemberEligibleDependant();
  EXPECT_EQ(R(1, kLine305EligibleDependant), 1'836'00);
  EXPECT_EQ(R(0, kLine305EligibleDependant), 0);
}

// ---- Line 303 ----

// Spouse amount of a couple from the spouse's net income.
TEST_F(DependantAmounts, SpouseAmountAtOfficialFigures) {
  struct Case {
    int64_t spouseIncome;
    int64_t line303;
  } cases[] = {
      {0, 7'344'00},
      {735'00, 7'344'00},
      // 8,079.00 - 4,000.00 = 4,079.00.
      {4'000'00, 4'079'00},
      {8'079'00, 0},
      {30'000'00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spouseIncome);
    SetUp();
    MakeCouple(c.spouseIncome);
    CalcSpouseAmount(0, 0);
    EXPECT_EQ(R(0, kLine303Spouse), c.line303);
    EXPECT_EQ(R(0, kResIncomeSpouseAmount), c.spouseIncome);
    EXPECT_EQ(CurrentPerson, 0);
  }
}

// The income that reduces the amount: the spouse's supplementary income of
// a couple, the net income entered for a spouse who left during the year,
// the world income of a non-resident spouse.  A non-resident spouse without
// world income keeps its net income (the world income starts empty).
TEST_F(DependantAmounts, SpouseAmountIncome) {
  // 500.00 + 1,500.00 = 2,000.00: 8,079.00 - 2,000.00 = 6,079.00.
  MakeCouple(500'00);
  PersonSlots[0].results[kResSpouseSupplementaryIncome] = 1'500'00;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 6'079'00);

  // Separated in the year, spouse's net income entered as 1,000.00.
  SetUp();
  PersonSlots[0].coupleCategory = 1;
  PersonSlots[0].SpouseEnteredMark = 1;
  PersonSlots[0].results[kResSpouseNetIncomeBeforeChange] = 1'000'00;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 7'079'00);

  // Non-resident spouse with a net income of 50,000.00.
  for (bool byProvince : {false, true}) {
    SetUp();
    MakeCouple(50'000'00);
    if (byProvince) PersonSlots[1].IdNumbers[kIdValueProvResidence] = 13;
    else PersonSlots[1].ResidencyFlags = 0x04;
    ASSERT_EQ(R(1, kResWorldIncomeNonResident), kEmptyAmount);
    CalcSpouseAmount(0, 0);
    EXPECT_EQ(R(0, kLine303Spouse), 0) << "no world income given";
    // World income 2,000.00: 8,079.00 - 2,000.00 = 6,079.00.
    PersonSlots[1].results[kResWorldIncomeNonResident] = 2'000'00;
    CalcSpouseAmount(0, 0);
    EXPECT_EQ(R(0, kLine303Spouse), 6'079'00);
  }
}

// A spouse on the return after a bankruptcy adds what the return before it
// kept for the spouse's income (information and line 13); without a
// bankruptcy nothing is added.  Printing or not, the current person stays
// selected.
TEST_F(DependantAmounts, SpouseAmountTakesTheSpousesPreBankruptcyAmount) {
  for (uint32_t bankruptcy : {0u, 2u}) {
    for (int32_t flags : {0, 1}) {
      SetUp();
      MakeCouple(500'00);
      testsupport::GivePersonData(1, StreamItem(9998, "15") + StreamItem(12574, "2") + StreamItem(13999, "13") +
                                         StreamItem(9988, "50") + StreamItem(13997, "1500.00 13") +
                                         StreamItem(9989, "") + StreamItem(9999, ""));
      PersonSlots[1].sectionCounts[15] = 1;
      PersonSlots[1].IdNumbers[kIdValueBankruptcy] = bankruptcy;
      SelectPerson(0);
      CalcSpouseAmount(0, flags);
      // 8,079.00 less 500.00, or less 2,000.00 with the kept 1,500.00.
      EXPECT_EQ(R(0, kLine303Spouse), bankruptcy == 2 ? 6'079'00 : 7'344'00) << bankruptcy << " " << flags;
      EXPECT_EQ(CurrentPerson, 0);
      testsupport::ReleasePersonData(1);
    }
  }
}

// Resident half the year: the limit 8,079.00 x 0.5 = 4,039.50 less the
// spouse's 1,000.00 = 3,039.50, under 7,344.00 x 0.5 = 3,672.00; then a
// bankruptcy factor of 0.5: 1,519.75.
TEST_F(DependantAmounts, SpouseAmountIsProrated) {
  MakeCouple(1'000'00);
  PersonSlots[0].ProrationFactor1 = 0.5;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 3'039'50);
  PersonSlots[0].ProrationFactor2 = 0.5;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 1'519'75);
}

TEST_F(DependantAmounts, SpouseAmountRefusedCases) {
  struct Case {
    const char* name;
    void (*setup)();
  } cases[] = {
      {"an eligible-dependant mark", [] { PersonSlots[0].EligibleDependantMark = 1; }},
      {"the spouse's eligible-dependant mark", [] { PersonSlots[1].EligibleDependantMark = 1; }},
      {"trustee return", [] { PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3; }},
      {"support paid to the spouse", [] { PersonSlots[0].results[kResSupportPaidSpouse] = 100'00; }},
      {"residency bit 0", [] { PersonSlots[0].ResidencyFlags = 0x01; }},
      {"spouse never resident, no support paid", [] { PersonSlots[1].ProrationFactor1 = 0.0; }},
      {"Spousal-Amt-OV 18", [] { testsupport::GivePersonData(0, StreamItem(14582, "18")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeCouple(0);
    c.setup();
    SelectPerson(0);
    CalcSpouseAmount(0, 0);
    EXPECT_EQ(R(0, kLine303Spouse), 0);
  }
  // A spouse never resident to whom support was paid keeps the amount.
  SetUp();
  MakeCouple(0);
  PersonSlots[1].ProrationFactor1 = 0.0;
  PersonSlots[1].results[kExtSupportPaid] = 100'00;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 7'344'00);
}

// A line 305 amount smaller than the spouse amount is dropped and its
// dependant released; a larger one wins over the spouse amount.
TEST_F(DependantAmounts, SpouseAmountAgainstTheEligibleDependantAmount) {
  MakeCouple(4'000'00);  // spouse amount 4,079.00
  PersonSlots[0].results[kLine305EligibleDependant] = 3'000'00;
  EligibleDependantIndex = 0;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 4'079'00);
  EXPECT_EQ(R(0, kLine305EligibleDependant), 0);
  EXPECT_EQ(EligibleDependantIndex, -1);

  SetUp();
  MakeCouple(4'000'00);
  PersonSlots[0].results[kLine305EligibleDependant] = 5'000'00;
  EligibleDependantIndex = 0;
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 0);
  EXPECT_EQ(R(0, kLine305EligibleDependant), 5'000'00);
  EXPECT_EQ(EligibleDependantIndex, 0);
}

// The user's amount for line 303 replaces the computed one; an added
// amount is added to it.
TEST_F(DependantAmounts, SpouseAmountOverride) {
  MakeCouple(4'000'00);
  testsupport::GivePersonData(0, StreamItem(14208, "1000.00 303"));
  SelectPerson(0);
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 1'000'00);

  SetUp();
  MakeCouple(4'000'00);
  testsupport::GivePersonData(0, StreamItem(14208, "100.00 -303"));
  SelectPerson(0);
  CalcSpouseAmount(0, 0);
  EXPECT_EQ(R(0, kLine303Spouse), 4'179'00);
}

// ---- The eligible-dependant claims ----

TEST_F(DependantAmounts, StatusChangesSetAndClearTheMarks) {
  PersonSlots[0].sectionCounts[51] = 3;
  PersonSlots[0].SingleParentMark = 1;
  testsupport::GivePersonData(0, StatusChange("5", "15-06-2005", "1", "2") +
                                     StatusChange("4", "15-07-2005", "2", "1") +
                                     StatusChange("5", "15-07-2004", "2", "1"));
  SelectPerson(0);
  CheckEligibleDependantClaims();
  EXPECT_EQ(PersonSlots[0].EligibleDependantMark, 1) << "kind 5 of the year sets it; kind 4 does nothing";
  EXPECT_EQ(PersonSlots[0].SingleParentMark, 0);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnReportedChangeMaritalStatusNot], 1) << "the 2004 change";
}

// Both spouses mark the eligible dependant: the applicant keeps it, with
// W22.  A second designated member is dropped with W20; a couple where no
// one is marked gets E15 for a designated member.
TEST_F(DependantAmounts, OneEligibleDependantClaim) {
  CoupleFlag = 1;
  PersonSlots[0].EligibleDependantMark = 1;
  PersonSlots[1].EligibleDependantMark = 1;
  MemberCount = 3;
  blocks_[0].EligibleDependantChoice = 1;
  blocks_[1].EligibleDependantChoice = 0xFF;
  blocks_[2].EligibleDependantChoice = 1;
  CheckEligibleDependantClaims();
  EXPECT_EQ(PersonSlots[0].EligibleDependantMark, 1);
  EXPECT_EQ(PersonSlots[1].EligibleDependantMark, 0);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnSpouseClaimedAmountEligibleDependant], 1);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnClaimedAmountEligibleDependantRespect], 1);
  EXPECT_EQ(PersonSlots[0].ErrorCounters[kErrClaimedAmountEligibleDependantEven], 0);
  EXPECT_EQ(blocks_[0].EligibleDependantChoice, 1);
  EXPECT_EQ(blocks_[1].EligibleDependantChoice, 0xFF);
  EXPECT_EQ(blocks_[2].EligibleDependantChoice, 0);

  SetUp();
  CoupleFlag = 1;
  blocks_[0].EligibleDependantChoice = 1;
  CheckEligibleDependantClaims();
  EXPECT_EQ(PersonSlots[0].ErrorCounters[kErrClaimedAmountEligibleDependantEven], 1);
}

// ---- What the routines write ----

class DependantAmountPages : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = blocks_;
    MemberCount = 1;
    EligibleDependantIndex = -1;
    ASSERT_GE(OpenQueue(), 0);
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    EligibleDependantIndex = -1;
    OutputTest::TearDown();
  }
  // The amounts and texts written, by field.
  struct Fields {
    std::map<uint16_t, int64_t> amounts;
    std::map<uint16_t, std::string> texts;
  };
  static Fields Read(const std::string& bytes) {
    Fields f;
    std::string error;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) f.amounts[r.field] = r.amount;
      if (r.tag == kTagText) f.texts[r.field] = r.text;
    }
    EXPECT_EQ(error, "");
    return f;
  }
  MemberBlock blocks_[1];
};

// The line 306 detail row of a member chosen as eligible dependant with a
// net income of 6,000.00: base 9,308.00, amount 3,308.00, line 305
// 2,079.00, and the applicant's given 500.00.
TEST_F(DependantAmountPages, InfirmDependantDetailRow) {
  MemberBlock& b = blocks_[0];
  std::strcpy(b.firstName, "Anne");
  std::strcpy(b.lastName, "Roy");
  b.InfirmAdultFlag = 1;
  b.ResidenceFactor = 1.0;
  b.NetIncome = 6'000'00;
  b.AmountPair2[0] = 500'00;
  b.AmountPair2[1] = -1;
  EligibleDependantIndex = 0;
  const Fields f = Read(Written([] { CalcDependantAmounts(0x80); }));
  EXPECT_EQ(f.texts.at(555), "Anne Roy");
  EXPECT_EQ(f.amounts.at(55), 9'308'00);
  EXPECT_EQ(f.amounts.at(550), 6'000'00);
  EXPECT_EQ(f.amounts.at(552), 3'308'00);
  EXPECT_EQ(f.amounts.at(553), 2'079'00);
  EXPECT_EQ(f.amounts.at(554), 500'00);
  // Without the flag nothing is written.
  EXPECT_EQ(Written([] { CalcDependantAmounts(0); }), "");
}

// The spouse amount on the schedule of a person resident half the year:
// the prorated limit 4,039.50, the spouse's income 1,000.00, the amount
// 3,039.50 and line 303.
TEST_F(DependantAmountPages, SpouseAmountFields) {
  CoupleFlag = 1;
  PersonSlots[0].coupleCategory = 2;
  PersonSlots[0].ProrationFactor1 = 0.5;
  PersonSlots[1].results[kResNetIncomeFloored0] = 1'000'00;
  const Fields f = Read(Written([] { CalcSpouseAmount(0, 1); }));
  EXPECT_EQ(f.amounts.at(3031), 4'039'50);
  EXPECT_EQ(f.amounts.at(3032), 1'000'00);
  EXPECT_EQ(f.amounts.at(3033), 3'039'50);
  EXPECT_EQ(f.amounts.at(303), 3'039'50);
  // A full year: the limit is not written.
  PersonSlots[0].ProrationFactor1 = 1.0;
  const Fields full = Read(Written([] { CalcSpouseAmount(0, 1); }));
  EXPECT_EQ(full.amounts.count(3031), 0u);
  EXPECT_EQ(full.amounts.at(303), 7'079'00);
}

}  // namespace
