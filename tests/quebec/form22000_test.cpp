// Quebec form 22000: family income, the amounts for a person living alone,
// for age and retirement income (lines 20-34), the medical expenses and the
// refundable medical credit (lines 36-48), the property-tax credit (lines
// 61-69), and pages A03/A04.
//
// Expected amounts are computed by hand from the 2005 figures: family
// income threshold 28,030.00, living alone 1,130.00, age 2,200.00, pension
// 1,000.00, 15% of line 18 on line 31, 3% of family income on line 39,
// medical credit 25% capped at 750.00 less 5% of family income above
// 18,865.00 (family income at most 33,865.00, work income at least
// 2,500.00), property tax above 460.00 per person capped at 1,385.00, 40% of
// it less 3% of line 18.
#include <gtest/gtest.h>

#include <string>

#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/form22000.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Find;
using fedpage::Page;
using testsupport::StreamItem;

class Form22000 : public fedpage::FedPageTest {
 protected:
  // A Quebec resident in slot 0 (items: client data, e.g. overrides), aged
  // 40, whose own net income for the family income is ownIncome.
  void Quebecer(int64_t ownIncome, const std::string& items = "") {
    Person(items);
    ResetPersonSlot(1);
    P().IdNumbers[kIdValueProvResidence] = 1;
    P().age = 40;
    R(kResQueFamilyCreditIncome) = ownIncome;
    ReturnJurisdiction = 1;
    SelectPerson(0);
  }
  // Makes slot 1 the spouse of the year, a Quebec resident aged 40.
  void Spouse(int64_t ownIncome) {
    CoupleFlag = 1;
    PersonSlots[0].jointClaim = 1;
    PersonSlots[1].jointClaim = 1;
    PersonSlots[1].IdNumbers[kIdValueProvResidence] = 1;
    PersonSlots[1].age = 40;
    S(kResQueFamilyCreditIncome) = ownIncome;
  }
  int64_t& S(int entry) { return PersonSlots[1].results[entry]; }
  // Family income lines, then lines 20 to 32, for the current person.
  void Lines20To32() {
    CalcQueA03FamilyIncome(0, 1);
    CalcQueA03Lines33To34(0, 0);
  }
  void TearDown() override {
    ResetPersonSlot(1);
    ReturnJurisdiction = 0;
    fedpage::FedPageTest::TearDown();
  }
};

// ---- Family income and lines 20 to 32 ----

struct AmountsCase {
  const char* name;
  int32_t age;
  uint32_t alone;
  int64_t ownIncome;
  uint32_t bankruptcy;
  double proration;
  int64_t line18, line20, line30, line32;
};

TEST_F(Form22000, LivingAloneAndAgeAmountsLessFifteenPercentOfLine18) {
  const AmountsCase cases[] = {
      // 30,000 - 28,030 = 1,970 on line 18; 15% = 295.50; 1,130 + 2,200 = 3,330.
      {"65 alone", 65, 1, 30'000'00, 0, 1.0, 1'970'00, 1'130'00, 3'330'00, 3'034'50},
      {"64 alone", 64, 1, 30'000'00, 0, 1.0, 1'970'00, 1'130'00, 1'130'00, 834'50},
      {"65 not alone", 65, 0, 30'000'00, 0, 1.0, 1'970'00, 0, 2'200'00, 1'904'50},
      // Family income at the threshold: nothing taken off.
      {"at threshold", 65, 1, 28'030'00, 0, 1.0, 0, 1'130'00, 3'330'00, 3'330'00},
      {"a cent above", 65, 1, 28'030'01, 0, 1.0, 1, 1'130'00, 3'330'00, 3'330'00},
      // A negative net income counts as 0.
      {"negative income", 65, 1, -5'00, 0, 1.0, 0, 1'130'00, 3'330'00, 3'330'00},
      // A part year: no living-alone amount (exactly 1.0 only).
      {"part year", 65, 1, 30'000'00, 0, 0.9999999, 1'970'00, 0, 2'200'00, 1'904'50},
      // Returns before a bankruptcy (1) get nothing; a trustee return (3)
      // loses the living-alone and age amounts.
      {"pre-bankruptcy", 65, 1, 30'000'00, 1, 1.0, 1'970'00, 0, 0, 0},
      {"trustee", 65, 1, 30'000'00, 3, 1.0, 1'970'00, 0, 0, 0},
      {"post-bankruptcy", 65, 1, 30'000'00, 2, 1.0, 1'970'00, 1'130'00, 3'330'00, 3'034'50},
  };
  for (const AmountsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer(c.ownIncome);
    P().age = c.age;
    P().IdNumbers[1] = c.alone;
    P().IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    P().ProrationFactor1 = c.proration;
    Lines20To32();
    EXPECT_EQ(R(kQueForm22000Line14FamilyIncome), c.ownIncome > 0 ? c.ownIncome : 0);
    EXPECT_EQ(R(kQueForm22000Line18FamilyIncomeAbove), c.line18);
    EXPECT_EQ(R(kQueForm22000Line20PersonLivingAlone), c.line20);
    EXPECT_EQ(R(kQueForm22000Line30Total), c.line30);
    EXPECT_EQ(R(kQueForm22000Line32Shareable), c.line32);
  }
}

TEST_F(Form22000, Year2004ThresholdAndLivingAloneAmount) {
  InitYearParameters(2004);
  Quebecer(30'000'00);
  P().age = 65;
  P().IdNumbers[1] = 1;
  Lines20To32();
  // 30,000 - 27,635 = 2,365; 15% = 354.75; 1,115 + 2,200 - 354.75.
  EXPECT_EQ(R(kQueForm22000Line18FamilyIncomeAbove), 2'365'00);
  EXPECT_EQ(R(kQueForm22000Line32Shareable), 2'960'25);
  InitYearParameters(2005);
}

TEST_F(Form22000, CoupleCombinesIncomesAndAgeAmounts) {
  Quebecer(18'000'00);
  Spouse(12'000'00);
  P().age = 70;
  PersonSlots[1].age = 66;
  Lines20To32();
  // Line 12 12,000 + own 18,000 = 30,000; two age amounts 4,400 - 295.50.
  EXPECT_EQ(R(kQueForm22000Line14FamilyIncome), 30'000'00);
  EXPECT_EQ(R(kQueForm22000Line30Total), 4'400'00);
  EXPECT_EQ(R(kQueForm22000Line32Shareable), 4'104'50);
  EXPECT_EQ(R(kQueForm22000Line22AgePerson), 2'200'00);
  EXPECT_EQ(S(kQueForm22000Line22AgePerson), 2'200'00);

  // The spouse in a return before a bankruptcy: line 30 is 0 for both.
  PersonSlots[1].IdNumbers[kIdValueBankruptcy] = 1;
  Lines20To32();
  EXPECT_EQ(R(kQueForm22000Line30Total), 0);
  SelectPerson(1);
  Lines20To32();
  EXPECT_EQ(S(kQueForm22000Line30Total), 0);
}

TEST_F(Form22000, SeparatedSpouseInSlotOneKeepsOwnAgeAmountOnly) {
  // Both slots computed, not spouses for the year: slot 1 gets its own age
  // amount and not slot 0's; the spouse's net income entered comes in line 12.
  Quebecer(40'000'00);
  Spouse(20'000'00);
  PersonSlots[0].jointClaim = 0;
  PersonSlots[1].jointClaim = 0;
  P().age = 50;
  PersonSlots[1].age = 67;
  S(kResSpouseNetIncomeEnteredQue) = 10'000'00;
  SelectPerson(1);
  Lines20To32();
  // 10,000 + 20,000 = 30,000: 2,200 - 295.50.
  EXPECT_EQ(S(kQueForm22000Line14FamilyIncome), 30'000'00);
  EXPECT_EQ(S(kQueForm22000Line30Total), 2'200'00);
  EXPECT_EQ(S(kQueForm22000Line32Shareable), 1'904'50);
}

TEST_F(Form22000, DeathBeforeAge65LosesOnlyOwnAgeAmount) {
  Quebecer(20'000'00);
  Spouse(10'000'00);
  P().age = 65;
  PersonSlots[1].age = 70;
  P().status = 2;
  P().IdTexts[kIdTextBirthDate] = "20-08-1940";
  std::snprintf(P().statusChangeDateText, kDateTextSize, "%s", "01-05-2005");
  Lines20To32();
  EXPECT_EQ(R(kQueForm22000Line22AgePerson), 0);
  EXPECT_EQ(S(kQueForm22000Line22AgePerson), 2'200'00);
  // Family income 30,000: 2,200 - 295.50.
  EXPECT_EQ(R(kQueForm22000Line32Shareable), 1'904'50);
}

TEST_F(Form22000, StatusChangesOutsideTheYearAreCountedUntilOneInTheYear) {
  const auto change = [](const char* kind, const char* date) {
    return fedpage::Section(51, StreamItem(12100, kind) + StreamItem(12101, date));
  };
  Quebecer(20'000'00, change("3", "10-10-2003") + change("1", "01-01-2003") + change("2", "05-05-2004") +
                          change("3", "01-07-2005") + change("3", "01-07-2002"));
  P().sectionCounts[51] = 5;
  Lines20To32();
  // Kinds 2 and 3 before the one of 2005 count; kind 1 and the one after do not.
  EXPECT_EQ(P().WarningCounters[kWarnReportedChangeMaritalStatusNot], 2);
}

TEST_F(Form22000, NoLivingAloneAmountClearsItsWarning) {
  Quebecer(20'000'00);
  P().WarningCounters[kWarnClaimedQuebecAllowancePersonsLiving] = 1;
  Lines20To32();
  EXPECT_EQ(P().WarningCounters[kWarnClaimedQuebecAllowancePersonsLiving], 0);
}

TEST_F(Form22000, HugeSpouseIncomeIsUsedAndRaisesTheEfileReason) {
  Quebecer(0);
  R(kResSpouseNetIncomeEnteredQue) = 100'000'000'00;
  Lines20To32();
  EXPECT_EQ(R(kQueForm22000Line14FamilyIncome), 100'000'000'00);
  EXPECT_EQ(P().EfileReasons[kEfileQuebec][kReasonCertainAmountsExceedMaximumAllowed], 1);
}

// ---- Retirement-income worksheet (line 82) ----

TEST_F(Form22000, RetirementIncomeAmountIsTheQualifyingPartCappedAt1000) {
  struct Case {
    int64_t pension, slips, indian, foreign, line82;
  } cases[] = {
      {3'000'00, 0, 0, 0, 1'000'00},         // capped
      {800'00, 0, 0, 0, 800'00},             // below the cap
      {3'000'00, 2'500'00, 0, 0, 500'00},    // 3,000 - 2,500
      {3'000'00, 4'000'00, 0, 0, 0},         // line 74 at most line 70
      {3'000'00, 1'000'00, 1'000'00, 600'00, 400'00},  // 3,000 - 2,600
  };
  for (const Case& c : cases) {
    Quebecer(20'000'00);
    R(kResPensionAmount) = c.pension;
    R(kResEntry489) = c.slips;
    R(kResIndianExemptIncomeCode2) = c.indian;
    R(kResPensionIncomeCutA) = c.foreign;
    EXPECT_EQ(CalcQueA03Line82(0, 0, 0), c.line82) << c.pension << " " << c.slips;
  }
}

TEST_F(Form22000, SpouseWorksheetFillsLine28) {
  Quebecer(18'000'00);
  Spouse(12'000'00);
  S(kResEntry1501) = 700'00;
  Lines20To32();
  EXPECT_EQ(CurrentPerson, 0);
  // 700 on line 28, less 295.50.
  EXPECT_EQ(R(kQueForm22000Line32Shareable), 404'50);
}

// ---- Eligibility for line 48 ----

TEST_F(Form22000, EligibilityForTheRefundableMedicalCredit) {
  struct Case {
    const char* name;
    void (*change)(PersonRecord&);
    int32_t eligible;
  } cases[] = {
      {"base", [](PersonRecord&) {}, 1},
      {"ceiling", [](PersonRecord& p) { p.results[kQueForm22000Line14FamilyIncome] = 33'865'00; }, 1},
      {"a cent over", [](PersonRecord& p) { p.results[kQueForm22000Line14FamilyIncome] = 33'865'01; }, 0},
      {"part year", [](PersonRecord& p) { p.ProrationFactor1 = 0.9999999; }, 0},
      {"age 17", [](PersonRecord& p) { p.age = 17; }, 0},
      {"age 18", [](PersonRecord& p) { p.age = 18; }, 1},
      {"outside Quebec", [](PersonRecord& p) { p.IdNumbers[kIdValueProvResidence] = 6; }, 0},
      {"residency 0x02", [](PersonRecord& p) { p.ResidencyFlags = 0x02; }, 1},
      {"residency 0x04", [](PersonRecord& p) { p.ResidencyFlags = 0x04; }, 0},
      {"bankruptcy 1", [](PersonRecord& p) { p.IdNumbers[kIdValueBankruptcy] = 1; }, 0},
      {"bankruptcy 2", [](PersonRecord& p) { p.IdNumbers[kIdValueBankruptcy] = 2; }, 1},
      {"bankruptcy 3", [](PersonRecord& p) { p.IdNumbers[kIdValueBankruptcy] = 3; }, 0},
      // Work income 3,000 less 500 of line 207 is 2,500: enough.
      {"work 2,500.00", [](PersonRecord& p) { p.results[kQueLine207EmploymentDeductions] = 500'00; }, 1},
      {"work 2,499.99", [](PersonRecord& p) { p.results[kQueLine207EmploymentDeductions] = 500'01; }, 0},
      // A business loss counts as 0, not against employment income.
      {"business loss", [](PersonRecord& p) { p.results[kQueForm32000Line23BusinessIncome] = -5'000'00; }, 1},
      // Other work income: 2,600 - 100 of the slips, the reconciliation
      // amount less the statements floored at 0.
      {"slips", [](PersonRecord& p) {
         p.results[kQueLine101EmploymentIncome] = 0;
         p.results[kResWorkIncomeAmountMedicalChild] = 2'600'00;
         p.results[kResEmploymentOtherSlipAmount1701] = 100'00;
         p.results[kResQueReconciliationAddition] = 1'000'00;
         p.results[kResBusinessStatementsTotalSubtractedConvergence] = 1'500'00;
       }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer(20'000'00);
    R(kQueForm22000Line14FamilyIncome) = 20'000'00;
    R(kQueLine101EmploymentIncome) = 3'000'00;
    c.change(P());
    EXPECT_EQ(IsQueA03Eligible(), c.eligible);
  }
}

// ---- Lines 36 to 48 ----

TEST_F(Form22000, RefundableMedicalCredit) {
  struct Case {
    const char* name;
    int64_t familyIncome;
    double proration;
    int64_t line40, line48;
  } cases[] = {
      // 3,000 - 3% of 20,000 = 2,400; 25% = 600; 5% of 1,135 = 56.75.
      {"eligible", 20'000'00, 1.0, 2'400'00, 543'25},
      // 33,866 of family income: 3,000 - 1,015.98 on line 40, not eligible.
      {"over the ceiling", 33'866'00, 1.0, 1'984'02, 0},
      {"part year", 20'000'00, 0.9999999, 2'400'00, 0},
      // 3,000 - 300 = 2,700; 25% = 675, below the cap; nothing above 18,865.
      {"low income", 10'000'00, 1.0, 2'700'00, 675'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer(c.familyIncome);
    P().ProrationFactor1 = c.proration;
    R(kQueLine101EmploymentIncome) = 5'000'00;
    R(kResQueMedicalExpensesClaimed) = 3'000'00;
    CalcQueA03FamilyIncome(0, 1);
    CalcQueA03Lines36To40(0, 0);
    CalcQueA03Line48(0, 0);
    EXPECT_EQ(R(kQueForm22000Line36FamilyMedicalExpenses), 3'000'00);
    EXPECT_EQ(R(kQueLine381), c.line40);
    EXPECT_EQ(R(kQueForm22000Line48RefundableCreditMedical), c.line48);
    EXPECT_EQ(R(kResWorkIncomeBeforeBankruptcyStep), 5'000'00);
  }
}

TEST_F(Form22000, MedicalCreditIsCappedAt750) {
  Quebecer(10'000'00);
  R(kQueLine101EmploymentIncome) = 5'000'00;
  R(kResQueMedicalExpensesClaimed) = 5'000'00;
  R(kQueForm22000Line41PageA66Deduction) = 100'00;
  CalcQueA03FamilyIncome(0, 1);
  CalcQueA03Lines36To40(0, 0);
  CalcQueA03Line48(0, 0);
  // 5,000 - 300 + 100 = 4,800; 25% = 1,200 capped at 750.
  EXPECT_EQ(R(kQueForm22000Line48RefundableCreditMedical), 750'00);
}

TEST_F(Form22000, WhichSpouseClaimsTheFamilyMedicalExpenses) {
  struct Case {
    const char* name;
    int64_t work0, work1, expenses0, expenses1, code0, code1;
    int32_t claimant;
  } cases[] = {
      {"only slot 1 eligible", 0, 5'000'00, 1'000'00, 500'00, 0, 0, 1},
      {"only slot 0 eligible", 5'000'00, 0, 0, 500'00, 0, 0, 0},
      {"both eligible, slot 1 has the expenses", 5'000'00, 5'000'00, 0, 500'00, 0, 0, 1},
      {"both eligible, both have expenses", 5'000'00, 5'000'00, 300'00, 500'00, 0, 0, 0},
      {"neither eligible, slot 1 has the expenses", 0, 0, 0, 500'00, 0, 0, 1},
      {"code 28 on slot 1 beats eligibility", 5'000'00, 0, 300'00, 500'00, 0, 28, 1},
      {"code 10 on slot 0 first", 0, 5'000'00, 300'00, 500'00, 10, 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer(10'000'00);
    Spouse(10'000'00);
    R(kQueLine101EmploymentIncome) = c.work0;
    S(kQueLine101EmploymentIncome) = c.work1;
    R(kResQueMedicalExpensesClaimed) = c.expenses0;
    S(kResQueMedicalExpensesClaimed) = c.expenses1;
    R(kResQueMedicalExpenses) = c.expenses0;
    S(kResQueMedicalExpenses) = c.expenses1;
    R(kResPersonCodeOptimiser) = c.code0;
    S(kResPersonCodeOptimiser) = c.code1;
    for (int32_t s : {0, 1}) {
      SelectPerson(s);
      CalcQueA03FamilyIncome(0, 1);
    }
    SelectPerson(0);
    // Slot 0 first, as in the pass: it moves the expenses to the claimant,
    // and loses its eligibility when it does not claim them.
    CalcQueA03Lines36To40(0, 0);
    if (c.claimant == 1) {
      EXPECT_EQ(PersonSlots[0].QueA03Eligible, 0);
    }
    SelectPerson(1);
    CalcQueA03Lines36To40(0, 0);
    if (c.claimant == 0) {
      EXPECT_EQ(PersonSlots[1].QueA03Eligible, 0);
    }
    SelectPerson(0);
    const int64_t total = c.expenses0 + c.expenses1;
    const int32_t other = 1 - c.claimant;
    EXPECT_EQ(PersonSlots[c.claimant].results[kResQueMedicalExpensesClaimed], total);
    EXPECT_EQ(PersonSlots[c.claimant].results[kResQueMedicalExpenses], total);
    EXPECT_EQ(PersonSlots[other].results[kResQueMedicalExpensesClaimed], 0);
    EXPECT_EQ(PersonSlots[other].results[kQueLine381], 0);
    // Family income 20,000: 3% = 600.
    EXPECT_EQ(PersonSlots[c.claimant].results[kQueLine381], PositiveDiff(total, 600'00));
  }
}

// ---- Lines 61 to 69 ----

TEST_F(Form22000, PropertyTaxCreditOfTheCouple) {
  // Family income 30,000: line 18 1,970, 3% = 59.10.
  // Couple: 2,000 - 920 = 1,080; 40% = 432 - 59.10 = 372.90.
  Quebecer(18'000'00);
  Spouse(12'000'00);
  R(kResQuePropertyTax) = 1'200'00;
  S(kResQuePropertyTax) = 800'00;
  CalcQueA03FamilyIncome(0, 1);
  CalcQueA03Lines61To69(0, 0);
  EXPECT_EQ(R(kQueForm22000Line67CouplePropertyTax), 372'90);

  // Single: 2,000 - 460 = 1,540 capped at 1,385; 40% = 554 - 59.10.
  Quebecer(30'000'00);
  R(kResQuePropertyTax) = 2'000'00;
  CalcQueA03FamilyIncome(0, 1);
  CalcQueA03Lines61To69(0, 0);
  EXPECT_EQ(R(kQueForm22000Line67CouplePropertyTax), 494'90);
}

TEST_F(Form22000, PropertyTaxCreditGate) {
  struct Case {
    const char* name;
    uint32_t status;
    const char* date;
    uint8_t residency;
    bool computed;
  } cases[] = {
      {"no change", 0, "", 0, true},
      {"change on 31 December", 2, "31-12-2005", 0, true},
      {"change on 30 December", 2, "30-12-2005", 0, false},
      {"change before the year", 1, "", 0, false},
      {"residency 0x80", 0, "", 0x80, false},
      {"residency 0x20", 0, "", 0x20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer(30'000'00);
    R(kResQuePropertyTax) = 2'000'00;
    R(kQueForm22000Line67CouplePropertyTax) = 1'00;  // kept when skipped
    P().status = c.status;
    std::snprintf(P().statusChangeDateText, kDateTextSize, "%s", c.date);
    P().ResidencyFlags = c.residency;
    CalcQueA03FamilyIncome(0, 1);
    CalcQueA03Lines61To69(0, 0);
    EXPECT_EQ(R(kQueForm22000Line67CouplePropertyTax), c.computed ? 494'90 : 1'00);
  }
}

TEST_F(Form22000, SeparatedSpouseTaxesAreNotCombined) {
  // Both slots in the return but not spouses for the year: one person's
  // deduction and taxes only.
  Quebecer(30'000'00);
  Spouse(0);
  PersonSlots[0].jointClaim = 0;
  PersonSlots[1].jointClaim = 0;
  R(kResQuePropertyTax) = 1'000'00;
  S(kResQuePropertyTax) = 5'000'00;
  CalcQueA03FamilyIncome(0, 1);
  CalcQueA03Lines61To69(0, 0);
  // 1,000 - 460 = 540; 40% = 216 - 59.10.
  EXPECT_EQ(R(kQueForm22000Line67CouplePropertyTax), 156'90);
}

// ---- Overrides ----

TEST_F(Form22000, OverridesOfSharedLinesReplaceButDoNotAddAgain) {
  // Lines 34 and 69 hold what the sharing steps computed, with their
  // overrides: an additive override is not applied again here.
  Quebecer(30'000'00, StreamItem(14208, "100.00 -22034") + StreamItem(14208, "50.00 -22069") +
                          StreamItem(14208, "25.00 -22040"));
  R(kQueLine361SplitBetweenSpouses) = 500'00;
  R(kQueLine460) = 300'00;
  R(kResQuePropertyTax) = 2'000'00;
  R(kResQueMedicalExpensesClaimed) = 1'000'00;
  for (int repeat = 0; repeat < 2; ++repeat) {
    CalcQueA03A04(0);
    EXPECT_EQ(R(kQueLine361SplitBetweenSpouses), 500'00);
    EXPECT_EQ(R(kQueLine460), 300'00);
    // Line 40 is computed afresh each time: 1,000 - 900 + 25 once.
    EXPECT_EQ(R(kQueLine381), 125'00);
  }

  Quebecer(30'000'00, StreamItem(14208, "400.00 22034") + StreamItem(14208, "200.00 22069"));
  R(kQueLine361SplitBetweenSpouses) = 500'00;
  R(kQueLine460) = 300'00;
  R(kResQuePropertyTax) = 2'000'00;
  CalcQueA03A04(0);
  EXPECT_EQ(R(kQueLine361SplitBetweenSpouses), 400'00);
  EXPECT_EQ(R(kQueLine460), 200'00);
}

// ---- Pages A03 and A04 ----

TEST_F(Form22000, PagesOfASingleSeniorLivingAlone) {
  // 67, alone, net income 30,000 with 1,500 of pension income, medical
  // expenses 3,000 (no work income: no line 48), property taxes 2,000; the
  // sharing steps gave line 34 = line 32 and line 69 = line 67.
  Quebecer(30'000'00);
  P().age = 67;
  P().IdNumbers[1] = 1;
  R(kResPensionAmount) = 1'500'00;
  R(kResQueMedicalExpensesClaimed) = 3'000'00;
  R(kResQuePropertyTax) = 2'000'00;
  R(kQueLine361SplitBetweenSpouses) = 4'034'50;  // 1,130 + 2,200 + 1,000 - 295.50
  R(kQueLine460) = 494'90;
  const auto pages = Print([] { CalcQueA03A04(1); });
  const Page* a03 = Find(pages, "A03");
  const Page* a04 = Find(pages, "A04");
  ASSERT_NE(a03, nullptr);
  ASSERT_NE(a04, nullptr);
  EXPECT_EQ(a03->instance2, 0);
  EXPECT_EQ(a03->Text(7000), YearParams.QuebecCertificationText);
  const std::map<uint16_t, int64_t> a03Fields = {
      {10, 30'000'00}, {14, 30'000'00}, {18, 1'970'00}, {20, 1'130'00}, {22, 2'200'00}, {27, 1'000'00},
      {30, 4'330'00},  {49, 1'970'00},  {31, 295'50},   {32, 4'034'50}, {34, 4'034'50}, {70, 1'500'00},
      {79, 1'500'00},  {82, 1'000'00},
  };
  EXPECT_EQ(a03->amounts, a03Fields);
  // 3% of 30,000 = 900; 2,000 - 460 capped at 1,385; 40% = 554; 3% of
  // 1,970 = 59.10.
  const std::map<uint16_t, int64_t> a04Fields = {
      {36, 3'000'00}, {114, 30'000'00}, {39, 900'00}, {40, 2'100'00}, {62, 2'000'00}, {63, 460'00},
      {64, 1'385'00}, {2572, 1'385'00}, {65, 554'00}, {2573, 1'970'00}, {66, 59'10}, {67, 494'90},
      {69, 494'90},
  };
  EXPECT_EQ(a04->amounts, a04Fields);
  EXPECT_EQ(P().QueSchedulePageCount, 1);
  EXPECT_EQ(P().SituationFlags[kCountQuebecSchedulePage], 1);
  EXPECT_EQ(KeyWord(P().keyArea, 87 * 4), 1);
}

TEST_F(Form22000, PagesForTheSpouseAmountsOnlyCarryTheMark) {
  Quebecer(10'000'00);
  Spouse(10'000'00);
  PersonSlots[1].age = 66;
  S(kQueLine361SplitBetweenSpouses) = 2'000'00;
  // The cover and the e-filing write nothing for such a person.
  EXPECT_TRUE(Written([] { CalcQueA03A04(4); }).empty());
  const auto pages = Print([] { CalcQueA03A04(1); });
  const Page* a03 = Find(pages, "A03");
  ASSERT_NE(a03, nullptr);
  EXPECT_EQ(a03->instance2, 1);
  EXPECT_EQ(a03->At(23), 2'200'00);  // the spouse's age amount
  EXPECT_EQ(a03->At(33), 2'000'00);  // the spouse's line 34
  EXPECT_EQ(P().QueSchedulePageCount, 0);
  // A person without any amount of the schedule gets no page.
  S(kQueLine361SplitBetweenSpouses) = 0;
  EXPECT_TRUE(Print([] { CalcQueA03A04(1); }).empty());
}

TEST_F(Form22000, Line18Of50000PrintsLines20To34) {
  for (const int64_t income : {78'030'00, 78'030'01}) {
    Quebecer(income);
    P().age = 70;
    R(kQueLine460) = 1'00;  // an amount of the person's own
    const auto pages = Print([] { CalcQueA03A04(1); });
    const Page* a03 = Find(pages, "A03");
    ASSERT_NE(a03, nullptr);
    // Line 18 50,000.00 prints the age amount; a cent more does not.
    EXPECT_EQ(a03->Has(22), income == 78'030'00) << income;
  }
}

TEST_F(Form22000, NothingOutsideQuebec) {
  Quebecer(30'000'00);
  P().IdNumbers[kIdValueProvResidence] = 6;
  R(kQueLine460) = 1'00;
  R(kQueForm22000Line14FamilyIncome) = 7;
  EXPECT_TRUE(Print([] { CalcQueA03A04(1); }).empty());
  EXPECT_EQ(R(kQueForm22000Line14FamilyIncome), 7);
}

}  // namespace
