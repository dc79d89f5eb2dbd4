// Child care expenses: the provider sections loaded into the family table,
// and the federal deduction (form 19000, T1 line 214) shared by the couple.
// Figures are the 2005 limits: 7,000.00 per child under 7, 4,000.00 per
// child aged 7 to 16, 2/3 of earned income, 2.5 % of the limits per week.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/calcforms.h"
#include "calc/childcare.h"
#include "calc/familyclaims.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "federal/fedforms.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

class ChildCareLoad : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
};

// One provider section: Amount.cc, Amount-Que.cc, Weeks.cc, Child-Care and
// the three texts.
std::string Provider(const std::string& amount, const std::string& quebec, const std::string& weeks,
                     const std::string& name = "Garderie", const std::string& sin = "046454286",
                     const std::string& id = "ID-1") {
  return SectionInstance(23, StreamItem(13706, amount) + StreamItem(14589, quebec) + StreamItem(14007, weeks) +
                                 StreamItem(17001, "2") + StreamItem(11017, name) + StreamItem(11019, sin) +
                                 StreamItem(14080, id));
}

TEST_F(ChildCareLoad, ThirtyOneSectionsAreCountedButThirtyRowsKept) {
  std::string items;
  for (int i = 0; i < 31; ++i) items += Provider(std::to_string(100 + i) + ".00", i % 2 ? "50.00" : "0.00", "10");
  testsupport::LoadApplicantSections(items);
  EXPECT_EQ(ChildCareRowCount, 31);
  EXPECT_EQ(ChildCareQuebecRowCount, 15);  // every odd section has a Quebec amount
  EXPECT_EQ(FamilyChildCareTable[29][kChildCareFedAmount], 129'00);
  EXPECT_EQ(FamilyChildCareTable[30][kChildCareFedAmount], 0) << "the 31st section is not kept";
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareClient], 1) << "the client number of the person who entered it";
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareWeeks], 10);
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareKind], 2);
}

TEST_F(ChildCareLoad, TextsAreCutAndNegativeFiguresCountAsZero) {
  testsupport::LoadApplicantSections(Provider("-250.00", "-10.00", "-4", std::string(40, 'N'), "046454286",
                                              std::string(40, 'I')) +
                                     Provider("300.00", "300.00", "12", "Marie"));
  ASSERT_EQ(ChildCareRowCount, 2);
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareFedAmount], 0);
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareQueAmount], 0);
  EXPECT_EQ(FamilyChildCareTable[0][kChildCareWeeks], 0);
  EXPECT_EQ(std::string(ChildCareProviderTable[0].name), std::string(24, 'N'));
  EXPECT_EQ(std::string(ChildCareProviderTable[0].id), std::string(31, 'I'));
  EXPECT_EQ(std::string(ChildCareProviderTable[0].sin), "046454286");
  EXPECT_EQ(std::string(ChildCareProviderTable[1].name), "Marie");
  EXPECT_EQ(FamilyChildCareTable[1][kChildCareQueAmount], 300'00);
  // A negative Quebec amount is still an entered one; the count follows
  // what was entered.
  EXPECT_EQ(ChildCareQuebecRowCount, 2);
}

// The couple: applicant (slot 0) with net income 50,000.00 and earned
// income 60,000.00, spouse (slot 1) with net income 20,000.00 and earned
// income 20,000.00; a child of 6 with 9,000.00 of expenses and one of 12
// with 3,000.00.  Limits: 7,000.00 + 4,000.00 = 11,000.00; expenses
// 12,000.00; weekly limit 2.5 % x 11,000.00 = 275.00.
class FedChildCare : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    std::memset(blocks_, 0, sizeof blocks_);
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    testsupport::ReleaseSectionLoad();
  }
  void Run(const std::string& applicantItems, const std::string& spouseItems = "") {
    testsupport::SetFamilyEntryStream(0, applicantItems);
    testsupport::SetFamilyEntryStream(1, spouseItems);
    testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
    testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
    CoupleFlag = 1;
    HasFamilyMembers = 1;
    ChildCareRowCount = 1;
    Child(6, 9'000'00);
    Child(12, 3'000'00);
    MemberBlocks = blocks_;
    MemberCount = count_;
    SetIncome(0, 50'000'00, 60'000'00);
    SetIncome(1, 20'000'00, 20'000'00);
    SelectPerson(0);
    CalcFedChildCare();
  }
  void Child(int32_t age, int64_t expenses) {
    MemberBlock& b = blocks_[count_++];
    b.ChildFlag = 1;
    b.AgeYears = age;
    b.FedChildCareTotal = expenses;
  }
  static void SetIncome(int32_t slot, int64_t net, int64_t earned) {
    PersonSlots[slot].results[kLine234NetIncomeBefore] = net;
    PersonSlots[slot].results[kResEarnedIncomeChildCare] = earned;
  }
  static const int64_t* R(int32_t slot) { return PersonSlots[slot].results; }
  MemberBlock blocks_[4];
  int32_t count_ = 0;
};

TEST_F(FedChildCare, TheLowerIncomeSpouseClaimsWithinTheLimits) {
  Run("");
  EXPECT_EQ(R(1)[kResChildCareLimitsTotal], 11'000'00);
  EXPECT_EQ(R(1)[kResChildCareExpensesTotal], 12'000'00);
  EXPECT_EQ(R(1)[kResChildCareEarnedIncomeLimit], 13'333'33);  // 2/3 x 20,000.00
  EXPECT_EQ(R(1)[kLine214ChildCare], 11'000'00);                // min(12,000, 13,333.33, 11,000)
  EXPECT_EQ(R(0)[kLine214ChildCare], 0);
  EXPECT_EQ(R(0)[kResFamilyIncomeChildCare], 50'000'00);
}

TEST_F(FedChildCare, SituationWeeksLetTheHigherIncomeSpouseClaim) {
  struct Case {
    const char* what;
    std::string weeks;  // the applicant's Child-Weeks items
    int64_t weeksCount, line6798, applicant214, spouse214;
  } cases[] = {
      // 60 weeks under code 7 count as 53; 7 weeks under code 10 give
      // (7 + 1) / 4 = 2 months: 55 x 275.00 = 15,125.00 above the
      // 11,000.00 the limits allow, so the applicant takes it all.
      {"capped weeks and months", StreamItem(14002, "60 7") + StreamItem(14002, "7 10"), 55, 15'125'00,
       11'000'00, 0},
      // 20 weeks: 20 x 275.00 = 5,500.00 for the applicant; the spouse
      // takes the rest of the 11,000.00.
      {"twenty weeks", StreamItem(14002, "20 8"), 20, 5'500'00, 5'500'00, 5'500'00},
      // Code 6 is not a situation; a negative week count is 0 weeks.
      {"ignored", StreamItem(14002, "20 6") + StreamItem(14002, "-9 7"), 0, 0, 0, 11'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ResetForSectionLoad();
    count_ = 0;
    Run(c.weeks);
    EXPECT_EQ(R(0)[kResChildCareWeeksCount], c.weeksCount);
    EXPECT_EQ(R(0)[kForm19000Line6798ChildCareWeeks], c.line6798);
    EXPECT_EQ(R(0)[kLine214ChildCare], c.applicant214);
    EXPECT_EQ(R(1)[kLine214ChildCare], c.spouse214);
  }
}

// Each spouse's override of line 214 acts on that spouse's line only, and
// line 234 is worked out again for each; the applicant stays selected.
TEST_F(FedChildCare, EachSpousesOverrideOfLine214StaysWithThem) {
  Run("", StreamItem(14208, "8000.00 214"));
  EXPECT_EQ(R(1)[kLine214ChildCare], 8'000'00);
  EXPECT_EQ(R(0)[kLine214ChildCare], 0);
  for (int32_t s = 0; s < 2; ++s)
    EXPECT_EQ(R(s)[kLine234NetIncomeBefore], R(s)[kLine150TotalIncome] - R(s)[kLine233TotalDeductions]) << s;
  EXPECT_EQ(CurrentPerson, 0);
  EXPECT_EQ(CurResults, PersonSlots[0].results);
}

TEST_F(FedChildCare, NothingIsClaimedWithoutAProviderRow) {
  testsupport::SetFamilyEntryStream(0, "");
  testsupport::SetFamilyEntryStream(1, "");
  testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
  testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
  CoupleFlag = 1;
  HasFamilyMembers = 1;
  ChildCareRowCount = 0;
  Child(3, 5'000'00);
  MemberBlocks = blocks_;
  MemberCount = count_;
  SetIncome(1, 20'000'00, 20'000'00);
  CalcFedChildCare();
  EXPECT_EQ(R(1)[kLine214ChildCare], 0);
  EXPECT_EQ(R(1)[kResChildCareLimitsTotal], 0);
}

// The Quebec credit of a couple with a child of 3 and 5,000.00 of Quebec
// child care expenses, no situation weeks: lines 39 and 41 = 5,000.00,
// line 50 = 7,000.00 (one child under 7), line 58 = min(5,000.00, both
// lines 18) = 5,000.00, line 90 = 5,000.00; family income 50,000.00 is
// within the 21st 2005 limit (50,668): rate 0.55, line 94 = 2,750.00.
class QueChildCare : public FedChildCare {
 protected:
  // applicantItems: the applicant's record; applicantTiming: the
  // applicant's status-change timing as its section routine left it.
  void RunQuebec(int64_t applicant18, int64_t spouse18, const std::string& applicantItems = "",
                 uint32_t applicantTiming = 0) {
    testsupport::SetFamilyEntryStream(0, applicantItems);
    testsupport::SetFamilyEntryStream(1, "");
    testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
    testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
    CoupleFlag = 1;
    HasFamilyMembers = 1;
    ChildCareRowCount = 1;
    MemberBlock& b = blocks_[count_++];
    b.ChildFlag = 1;
    b.AgeYears = 3;
    b.QueChildCareTotal = 5'000'00;
    MemberBlocks = blocks_;
    MemberCount = count_;
    for (int32_t slot = 0; slot < 2; ++slot) {
      SelectPerson(slot);
      ResetReturnLines();  // no split amount entered
      // Line 11 comes from the person's own Quebec net income figure.
      PersonSlots[slot].results[kResEntry822] = slot == 0 ? applicant18 : spouse18;
      PersonSlots[slot].results[kQueForm22000Line14FamilyIncome] = 50'000'00;
    }
    PersonSlots[0].status = applicantTiming;
    SelectPerson(0);
    CalcQueChildCare();
  }
};

TEST_F(QueChildCare, WithoutASplitTheSpouseWithTheSmallerIncomeReceivesTheCredit) {
  RunQuebec(30'000'00, 20'000'00);
  EXPECT_EQ(R(0)[kQueForm23000Line18ChildCare], 30'000'00);
  EXPECT_EQ(R(1)[kQueForm23000Line18ChildCare], 20'000'00);
  EXPECT_EQ(R(0)[kQueForm23000Line41], 5'000'00);
  EXPECT_EQ(R(0)[kQueForm23000Line50ChildCareLimits], 7'000'00);
  EXPECT_EQ(R(0)[kQueForm23000Line58], 5'000'00);
  EXPECT_EQ(R(0)[kResQueChildCareCreditRate], 55);
  EXPECT_EQ(R(0)[kQueForm23000Line94ChildCareCredit], 2'750'00);
  EXPECT_EQ(R(0)[kQueLine455ChildCare], 0);
  EXPECT_EQ(R(1)[kQueLine455ChildCare], 2'750'00);
  EXPECT_EQ(R(0)[kQueForm23000Line96OtherPerson], 2'750'00);
}

TEST_F(QueChildCare, TheApplicantWithTheSmallerIncomeReceivesItAsWell) {
  RunQuebec(20'000'00, 30'000'00);
  EXPECT_EQ(R(0)[kQueLine455ChildCare], 2'750'00);
  EXPECT_EQ(R(1)[kQueLine455ChildCare], 0);
}

// The applicant has the smaller line 18 (20,000.00 against 30,000.00), so
// without a status change she receives the credit; a status change of the
// applicant, before or during the year, gives it to the spouse.  What
// decides is the change's timing: a status-change record that only names
// a return type changes nothing.
TEST_F(QueChildCare, TheReceiverFollowsTheApplicantsStatusChangeTiming) {
  const struct {
    const char* name;
    std::string items;
    uint32_t timing;
    int64_t applicant, spouse;
  } cases[] = {
      {"no change", "", 0, 2'750'00, 0},
      {"a change during the year", "", 2, 0, 2'750'00},
      {"a change before the year", "", 1, 0, 2'750'00},
      {"a return type without a dated change", SectionInstance(51, StreamItem(14551, "1")), 0, 2'750'00, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    count_ = 0;
    RunQuebec(20'000'00, 30'000'00, c.items, c.timing);
    EXPECT_EQ(R(0)[kQueLine455ChildCare], c.applicant);
    EXPECT_EQ(R(1)[kQueLine455ChildCare], c.spouse);
  }
}

TEST_F(QueChildCare, AnEnteredSplitGivesThatPersonAtMostItsAmount) {
  // Slot 1 (selected last) entered 1,000.00: it gets 1,000.00, the
  // applicant the rest of 2,750.00.
  testsupport::ResetForSectionLoad();
  SelectPerson(1);
  ResetReturnLines();
  RunQuebec(30'000'00, 20'000'00);
  PersonSlots[1].results[kResQueChildCareSplitEntered] = 1'000'00;
  CalcQueChildCare();
  EXPECT_EQ(R(1)[kQueLine455ChildCare], 1'000'00);
  EXPECT_EQ(R(0)[kQueLine455ChildCare], 1'750'00);
}

// Ties between the spouses go to the applicant unless the applicant's Sex
// is 2; without a spouse neither test gives 1.
TEST_F(FedChildCare, TiesFollowTheApplicantsSex) {
  struct Case {
    int32_t couple;
    int64_t applicant, spouse;
    uint32_t sex;
    bool expected;
  } cases[] = {
      {1, 30'000'00, 20'000'00, 2, true}, {1, 20'000'00, 30'000'00, 1, false}, {1, 25'000'00, 25'000'00, 1, true},
      {1, 25'000'00, 25'000'00, 2, false}, {0, 25'000'00, 0, 1, false},
  };
  for (const Case& c : cases) {
    CoupleFlag = c.couple;
    PersonSlots[0].IdNumbers[kIdValueSex] = c.sex;
    PersonSlots[0].results[kLine234NetIncomeBefore] = c.applicant;
    PersonSlots[1].results[kLine234NetIncomeBefore] = c.spouse;
    PersonSlots[0].results[kResSpouseNetIncomeEntered] = kEmptyAmount;
    PersonSlots[0].results[kQueForm23000Line18ChildCare] = c.applicant;
    PersonSlots[1].results[kQueForm23000Line18ChildCare] = c.spouse;
    EXPECT_EQ(IsHigherIncomeSpouse(), c.expected) << c.applicant << " " << c.spouse << " " << c.sex;
    EXPECT_EQ(ApplicantHasLargerChildCare(), c.expected) << c.applicant << " " << c.spouse << " " << c.sex;
  }
}

// Without a spouse slot, only spouse data entered in the related-party
// section makes the applicant comparable; an empty or uncomputed spouse
// income then counts as 0.
TEST_F(FedChildCare, SpouseDataEnteredWithoutSpouseSlot) {
  struct Case {
    uint8_t entered;
    int64_t spouseIncome, own;
    bool expected;
  } cases[] = {
      {0, kEmptyAmount, 25'000'00, false}, {0, 10'000'00, 25'000'00, false},
      {1, kEmptyAmount, 25'000'00, true},  {1, kNotComputed, 25'000'00, true},
      {1, kEmptyAmount, 0, true},          {1, 30'000'00, 25'000'00, false},
      {1, 20'000'00, 25'000'00, true},
  };
  CoupleFlag = 0;
  for (const Case& c : cases) {
    PersonSlots[0].IdNumbers[kIdValueSex] = 1;
    PersonSlots[0].SpouseEnteredMark = c.entered;
    PersonSlots[0].results[kResSpouseNetIncomeEntered] = c.spouseIncome;
    PersonSlots[0].results[kLine234NetIncomeBefore] = c.own;
    EXPECT_EQ(IsHigherIncomeSpouse(), c.expected) << int(c.entered) << " " << c.spouseIncome << " " << c.own;
  }
  PersonSlots[0].SpouseEnteredMark = 0;
}

}  // namespace
