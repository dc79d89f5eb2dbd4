// TP-1 lines 424 to 462 of the Quebec stages: the line 424 switch of a
// person aged 55 to 64, line 431 taken over from the spouse, line 462 with
// its code list and line 460 shared between the spouses.  Amounts are set
// by hand on the lines the stages read; each expectation says how it was
// computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quecredits.h"
#include "tests/support/person_data.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr int kSectionSlips = 92;

class QueCreditStages : public ::testing::Test {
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
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 1;
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static void MakeCouple() {
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;
    PersonSlots[1].coupleCategory = 2;
  }
  static int64_t& R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
  // Runs a per-person stage for slot 0, then slot 1 of a couple, as the
  // pass does.
  static void ForBoth(void (*stage)()) {
    SelectPerson(0);
    stage();
    if (CoupleFlag != 0) {
      SelectPerson(1);
      stage();
    }
    SelectPerson(0);
  }
  static bool HasCode(int32_t slot, int32_t list, int32_t code) {
    const CodeList& l = PersonSlots[slot].codeLists[list];
    return std::find(std::begin(l.codes), std::end(l.codes), code) != std::end(l.codes);
  }
};

// ---- The line 424 switch of a person aged 55 to 64 ----

TEST_F(QueCreditStages, AgeSwitchTable) {
  // Lines 122 + 119 = 10,000.00 of retirement income, with a kind-21 slip.
  const std::string kind21 = SectionInstance(kSectionSlips, StreamItem(12461, "21"));
  struct Case {
    const char* name;
    int32_t age;
    std::string slips;
    int64_t line101;
    bool flagged;
  } cases[] = {
      {"55 with the slip and work income at the exemption", 55, kind21, 3'500'00, true},
      {"64 with the slip", 64, kind21, 0, true},
      {"65 is never flagged", 65, kind21, 0, false},
      {"54 is never flagged", 54, kind21, 0, false},
      {"work income 3,500.01 above the exemption", 60, kind21, 3'500'01, false},
      {"without a kind-21 slip", 60, SectionInstance(kSectionSlips, StreamItem(12461, "7")), 0, false},
      // Annuities code 2 of 12,000.00 on a kind-7 slip: 10,000 - 12,000 < 0.
      {"other annuities exceed the income", 60,
       kind21 + SectionInstance(kSectionSlips, StreamItem(12461, "7") + StreamItem(13209, "12000.00 2")), 0, false},
      // Annuities code 3 are not listed: A stays 10,000.00.
      {"unlisted code", 60,
       kind21 + SectionInstance(kSectionSlips, StreamItem(12461, "7") + StreamItem(13209, "12000.00 3")), 0, true},
      // Exactly 10,000.00 taken off leaves A = 0, not positive.
      {"income used up exactly", 60,
       kind21 + SectionInstance(kSectionSlips, StreamItem(12461, "9") + StreamItem(13214, "10000.00 3")), 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    testsupport::GivePersonData(0, c.slips);
    PersonRecord& p = PersonSlots[0];
    p.age = c.age;
    p.sectionCounts[kSectionSlips] = 1;
    R(0, kQueLine122) = 6'000'00;
    R(0, kQueLine119) = 4'000'00;
    R(0, kQueLine101EmploymentIncome) = c.line101;
    FlagQueAge55To64Income();
    EXPECT_EQ(R(0, kResEntry630), c.flagged ? 0 : 1) << c.name;
    EXPECT_EQ(R(0, kResEntry405), c.flagged ? 1 : 0) << c.name;
    EXPECT_EQ(RoundCarryTable[0][kCarryQueAge55To64][kCarryCurrent], c.flagged ? 1 : 0) << c.name;
    TearDown();
  }
}

// ---- Lines 424 to 430 ----

TEST_F(QueCreditStages, Lines425To430) {
  // Line 413 = 5,000.00; credits: political 100.00 + 422 200.00 + 424 0 +
  // 415 300.00 = 600.00 on line 425; line 430 = 5,000 - 600 = 4,400.00;
  // form 25000 line 10 = 25000 line 413 (5,000.00) - 600 = 4,400.00; no
  // capital gains amounts: line 12 = line 10, line 13 = line 12.
  PersonSlots[0].PoliticalCredits[1] = 100'00;
  R(0, kQueLine413) = 5'000'00;
  R(0, kQueForm25000Line413) = 5'000'00;
  R(0, kQueLine422LabourSponsoredFund) = 200'00;
  R(0, kQueLine415DividendTaxCredit) = 300'00;
  // Logging taxes 1,000.00: a third, 333.33, within the 4,400.00 left;
  // 1,000 - 3 x 333.33 = 0.01 left over.
  R(0, kResQueLoggingTax) = 1'000'00;
  CalcQueLines424To430();
  EXPECT_EQ(R(0, kResEntry1191), 4'400'00);
  EXPECT_EQ(R(0, kQueLine425), 600'00);
  EXPECT_EQ(R(0, kQueForm25000Line10), 4'400'00);
  EXPECT_EQ(R(0, kQueForm25000Line12), 4'400'00);
  EXPECT_EQ(R(0, kResEntry647), 333'33);
  EXPECT_EQ(R(0, kResEntry885), 1);
  EXPECT_EQ(R(0, kQueForm25000Line13), 4'400'00);
  EXPECT_EQ(R(0, kQueLine430), 4'400'00);

  // A negative several-jurisdictions amount takes the place of line 430.
  R(0, kResQueTaxAfterCreditsSeveral) = -400'00;
  CalcQueLines424To430();
  EXPECT_EQ(R(0, kQueLine430), -400'00);
}

// ---- Line 431 ----

TEST_F(QueCreditStages, Line431Table) {
  struct Case {
    const char* name;
    int64_t line430[2];
    int64_t before[2];  // line 431 as the repeat began
    bool spouses;
    uint8_t bankrupt1;  // raw bankruptcy value of slot 1
    uint32_t status1;   // status change of slot 1
    int64_t line431[2];
  } cases[] = {
      // Slot 1 takes over slot 0's negative 400.00; slot 0 gets -400.00.
      {"negative 400 taken over", {-400'00, 1'000'00}, {0, 0}, true, 0, 0, {-400'00, 400'00}},
      {"both positive: nothing moves", {600'00, 1'000'00}, {0, 0}, true, 0, 0, {0, 0}},
      {"not spouses for the year", {-400'00, 1'000'00}, {0, 0}, false, 0, 0, {0, 0}},
      {"a return before a bankruptcy takes nothing", {-400'00, 1'000'00}, {0, 0}, true, 1, 0, {0, 0}},
      // The spouse with a positive tax changed status in the year: the
      // other's line 431 is cleared.
      {"spouse's status change", {1'000'00, 600'00}, {50'00, 0}, true, 0, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    CoupleFlag = 1;
    for (int32_t s = 0; s < 2; ++s) {
      PersonSlots[s].coupleCategory = c.spouses ? 2 : 1;
      R(s, kQueLine430) = c.line430[s];
      R(s, kQueLine431) = c.before[s];
    }
    PersonSlots[1].bankruptcyStatus = c.bankrupt1;
    PersonSlots[1].status = c.status1;
    ForBoth(CalcQueLine431);
    EXPECT_EQ(R(0, kQueLine431), c.line431[0]) << c.name;
    EXPECT_EQ(R(1, kQueLine431), c.line431[1]) << c.name;
    EXPECT_EQ(R(1, kResEntry132), c.bankrupt1 == 1 ? 1 : 0) << c.name;
    TearDown();
  }
}

// The stage runs for each spouse and applies both spouses' overrides each
// time: an added amount still counts once per person.
TEST_F(QueCreditStages, Line431AdditiveOverridesCountOncePerPerson) {
  MakeCouple();
  testsupport::GivePersonData(0, StreamItem(14208, "5.00 -20431"));
  testsupport::GivePersonData(1, StreamItem(14208, "10.00 -20431"));
  struct Case {
    const char* name;
    int64_t line430[2];
    int64_t line431[2];
  } cases[] = {
      // Nothing computed: slot 1 has 0 + 10.00, which it takes from slot 0
      // as any positive line 431: -10.00 + 5.00 = -5.00.
      {"nothing computed", {600'00, 1'000'00}, {-5'00, 10'00}},
      // Slot 1 takes 400.00 (+ 10.00); slot 0 gets -400.00 (+ 5.00).
      {"negative 400 taken over", {-400'00, 1'000'00}, {-395'00, 410'00}},
  };
  for (const Case& c : cases) {
    for (int repeat = 1; repeat <= 3; ++repeat) {
      // Each repeat starts from the same results.
      for (int32_t s = 0; s < 2; ++s) {
        R(s, kQueLine430) = c.line430[s];
        R(s, kQueLine431) = 0;
      }
      ForBoth(CalcQueLine431);
      EXPECT_EQ(R(0, kQueLine431), c.line431[0]) << c.name << ", repeat " << repeat;
      EXPECT_EQ(R(1, kQueLine431), c.line431[1]) << c.name << ", repeat " << repeat;
    }
  }
}

// ---- Lines 432 to 462 ----

TEST_F(QueCreditStages, Lines432To450) {
  // Line 432 = max(430 - 431, 0) = 4,000 - 0; woodlot 85 % of 200.00 =
  // 170.00; line 354 = 1,000.00 x 30,000 / 40,000 = 750.00; line 443 =
  // 30.00 (the split-income part); line 450 = 432 4,000 + 445 100 + 354
  // 750 + 447 200 + 438 32 + 443 30 = 5,112.00.
  R(0, kQueLine430) = 4'000'00;
  R(0, kResEligibleWoodlotPropertyTax) = 200'00;
  R(0, kResEntry853) = 1'000'00;
  R(0, kResTaxableIncome) = 40'000'00;
  R(0, kResTaxableIncomeAttributableQue) = 30'000'00;
  R(0, kResQueSplitIncomeTaxPart443) = 30'00;
  R(0, kQueLine445QppContributionsPayable) = 100'00;
  R(0, kQueLine447) = 200'00;
  R(0, kQueLine438TaxYear) = 32'00;
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine432), 4'000'00);
  EXPECT_EQ(R(0, kQueForm25000Line60), 170'00);
  EXPECT_EQ(R(0, kQueLine462), 170'00);
  EXPECT_EQ(R(0, kQueLine354), 750'00);
  EXPECT_EQ(R(0, kQueLine443IncreasedAdditTax), 30'00);
  EXPECT_EQ(R(0, kQueLine450Total), 5'112'00);
  EXPECT_TRUE(HasCode(0, 5, 5));

  // Without a taxable income the line 354 amount is taken whole.
  R(0, kResTaxableIncome) = 0;
  R(0, kQueLine443IncreasedAdditTax) = 0;
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine354), 1'000'00);
}

// Lines 445 and 447 come from their own calculations with the user's
// override applied; line 443 takes its override once it holds the
// additional taxes.  An added amount counts once on each.
TEST_F(QueCreditStages, AddedOverridesOfLines443To447CountOnce) {
  // A kind-21 slip with 12.00 of additional tax.
  testsupport::GivePersonData(0, StreamItem(14208, "5.00 -20443") + StreamItem(14208, "7.00 -20445") +
                                     StreamItem(14208, "9.00 -20447") +
                                     SectionInstance(kSectionSlips, StreamItem(12461, "21") + StreamItem(14330, "12.00")));
  SelectPerson(0);
  PersonSlots[0].sectionCounts[kSectionSlips] = 1;
  // 445 and 447 as their calculations left them (with 7.00 and 9.00).
  R(0, kQueLine445QppContributionsPayable) = 107'00;
  R(0, kQueLine447) = 209'00;
  R(0, kResQueSplitIncomeTaxPart443) = 30'00;
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine443IncreasedAdditTax), 47'00);  // 30.00 + 5.00 + 12.00
  EXPECT_EQ(R(0, kQueLine445QppContributionsPayable), 107'00);
  EXPECT_EQ(R(0, kQueLine447), 209'00);
  EXPECT_EQ(R(0, kQueLine450Total), 363'00);  // 47 + 107 + 209
}

TEST_F(QueCreditStages, OtherQuebecCreditsByCode) {
  // Taxi refund 25.00 (code 3); "Oth-CreditQ": code 2 100.00 (code 9),
  // code 7 50.00 (into result 407, code 13), code 10 30.00 and code 20
  // 40.00 (nothing): line 462 = 25 + 100 + 50 = 175.00.
  testsupport::GivePersonData(0, StreamItem(13800, "100.00 2") + StreamItem(13800, "50.00 7") +
                                     StreamItem(13800, "30.00 10") + StreamItem(13800, "40.00 20"));
  SelectPerson(0);
  R(0, kResTaxiRefund) = 25'00;
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine462), 175'00);
  EXPECT_EQ(R(0, kResIncreasedOthCreditQCode7), 50'00);
  for (int32_t code : {3, 9, 13}) EXPECT_TRUE(HasCode(0, 5, code)) << code;
  for (int32_t code : {10, 17}) EXPECT_FALSE(HasCode(0, 5, code)) << code;
}

TEST_F(QueCreditStages, AdvancePaymentsToElderlyPersons) {
  // No other refundable credit: line 462 is the 300.00 of line 442, with
  // code 17; line 450 adds line 442 too.
  testsupport::GivePersonData(0, StreamItem(14281, "300.00"));
  SelectPerson(0);
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine442FirstAdvAgePers), 300'00);
  EXPECT_EQ(R(0, kQueLine462), 300'00);
  EXPECT_EQ(R(0, kQueLine450Total), 300'00);
  EXPECT_TRUE(HasCode(0, 5, 17));

  // With a taxi refund of 25.00 the 300.00 is added: 325.00.
  for (int32_t s = 0; s < 2; ++s) PersonSlots[s].codeLists[5] = CodeList{};
  R(0, kResTaxiRefund) = 25'00;
  CalcQueLines432To462();
  EXPECT_EQ(R(0, kQueLine462), 325'00);
}

// ---- Line 460 shared by the spouses ----

TEST_F(QueCreditStages, Line460SharingTable) {
  constexpr int64_t kEmpty = kEmptyAmount;
  struct Case {
    const char* name;
    int64_t choice[2];
    int64_t balance[2];  // line 450; line 465 is 0
    bool spouses;
    uint32_t status1;
    int64_t line460[2];
  } cases[] = {
      {"all to the person who chose -1", {-1, kEmpty}, {100'00, 900'00}, true, 0, {500'00, 0}},
      {"-2 with the larger balance", {-2, kEmpty}, {900'00, 100'00}, true, 0, {500'00, 0}},
      {"-2 on a tie: the other spouse", {-2, kEmpty}, {400'00, 400'00}, true, 0, {0, 500'00}},
      {"-2 chosen by the spouse, on a tie", {kEmpty, -2}, {400'00, 400'00}, true, 0, {500'00, 0}},
      {"an amount chosen, the rest to the spouse", {200'00, kEmpty}, {0, 0}, true, 0, {200'00, 300'00}},
      {"an amount above the total", {900'00, kEmpty}, {0, 0}, true, 0, {500'00, 0}},
      {"no choice, not spouses: person 0", {kEmpty, kEmpty}, {0, 900'00}, false, 0, {500'00, 0}},
      {"no choice: the larger balance", {kEmpty, kEmpty}, {100'00, 900'00}, true, 0, {0, 500'00}},
      {"no choice, a tie: person 0", {kEmpty, kEmpty}, {400'00, 400'00}, true, 0, {500'00, 0}},
      {"no choice, a status change: nobody", {kEmpty, kEmpty}, {100'00, 900'00}, true, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    CoupleFlag = 1;
    for (int32_t s = 0; s < 2; ++s) {
      PersonSlots[s].coupleCategory = c.spouses ? 2 : 1;
      R(s, kResQueLine460Choice) = c.choice[s];
      R(s, kQueLine450Total) = c.balance[s];
      R(s, kQueLine465TotalPaymentsCredits) = 0;
    }
    // The couple's refund: the greater of the two amounts, 500.00.
    R(0, kQueForm22000Line67CouplePropertyTax) = 500'00;
    R(1, kQueForm22000Line67CouplePropertyTax) = 300'00;
    PersonSlots[1].status = c.status1;
    CalcQueLines460To583();
    EXPECT_EQ(R(0, kQueLine460), c.line460[0]) << c.name;
    EXPECT_EQ(R(1, kQueLine460), c.line460[1]) << c.name;
    EXPECT_EQ(CurrentPerson, 0);
    TearDown();
  }
}

TEST_F(QueCreditStages, Line460NamesTheSpouseWhoClaims) {
  MakeCouple();
  PersonSlots[1].displayNames[kDisplayNameFirstLast][0] = 'J';
  R(1, kQueForm22000Line67CouplePropertyTax) = 500'00;
  R(1, kQueLine450Total) = 900'00;
  CalcQueLines460To583();
  ASSERT_EQ(R(1, kQueLine460), 500'00);
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(PersonSlots[s].OptimizationCounters[kOptQuebecPropertyRefundSpouseClaimed], 1);
    EXPECT_STREQ(PersonSlots[s].OptimizationArgs[kOptQuebecPropertyRefundSpouseClaimed], "J");
  }
}

TEST_F(QueCreditStages, Line460OfASingleTouchesOnlySlot0) {
  R(0, kQueForm22000Line67CouplePropertyTax) = 500'00;
  R(1, kQueLine460) = 7'00;
  CalcQueLines460To583();
  EXPECT_EQ(R(0, kQueLine460), 500'00);
  EXPECT_EQ(R(1, kQueLine460), 7'00);
  EXPECT_EQ(PersonSlots[0].OptimizationCounters[kOptQuebecPropertyRefundSpouseClaimed], 0);
}

}  // namespace
