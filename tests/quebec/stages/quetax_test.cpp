// Quebec tax on income and the non-refundable credits: the bracket tax of
// TP-1 line 401, the credit lines 350 to 399, line 386 and the tax left
// after the credits.  Expected amounts are computed by hand from the
// official Quebec figures: brackets 16 % up to 28,030.00, 20 % up to
// 56,070.00 and 24 % above (2004: 27,635.00 and 55,280.00), tax of the
// lower brackets 4,484.80 and 10,092.80 (2004: 4,421.60); basic personal
// amount 6,365.00; least line 356 2,965.00; credit rate 20 %.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "quebec/stages/quetax.h"
#include "quebec/stages/quetaxable.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreignincome.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// A user's override of TP-1 line (form 20000); additive with add set.
std::string TpOverride(const char* amount, int line, bool add = false) {
  const int key = 20000 + line;
  return StreamItem(14208, std::string(amount) + " " + std::to_string(add ? -key : key));
}

// The pass's steps with every stage a no-op and tests that agree at once
// (two repeats); a test puts the real stages it checks in.
int g_moves = 0;
QuePassSteps NoOpSteps() {
  QuePassSteps steps = QuePassStepTable;
  steps.prepareOptimiser = [] {
    std::memset(&Optimiser, 0, sizeof Optimiser);
    Optimiser.shareRatio = 1.0;
    return 0;
  };
  steps.readOptimiserControls = [] {};
  steps.dependantShare = [] { return g_moves-- > 0; };
  steps.deductionClaim = [](int32_t) { return false; };
  steps.secondClaim = [](int32_t) { return false; };
  void (*none)() = [] {};
  for (void (**stage)() : {&steps.income, &steps.netIncome, &steps.a03FamilyIncome, &steps.taxableIncome,
                           &steps.a03Lines33To34, &steps.taxOnIncome, &steps.form21000Line52, &steps.storeA03Line34,
                           &steps.residency, &steps.a03Lines36To40, &steps.lines355To430, &steps.a03A04,
                           &steps.age55To64Income, &steps.lines424To430, &steps.line431, &steps.lines432To462,
                           &steps.refund, &steps.lines476To480, &steps.lines477To481, &steps.sumMemberAmounts,
                           &steps.checkMemberIncome, &steps.shareMemberAmounts, &steps.medicalExpenses,
                           &steps.donationCredit, &steps.childCare, &steps.lines460To583}) {
    *stage = none;
  }
  steps.lines358To386 = none;
  steps.a03Eligible = [] { return 0; };
  steps.familyIncomeCredit = [](int32_t) {};
  return steps;
}

class QueTax : public ::testing::Test {
 protected:
  void SetUp() override {
    g_moves = 0;
    Start(2005);
  }
  void Start(int32_t year) {
    InitYearParameters(year);
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      PersonSlots[s].IdNumbers[kIdValueProvResidence] = 1;
      PersonSlots[s].printQueueSlot = -1;
      PersonSlots[s].QuebecReturn = 1;
      SelectPerson(s);
      ResetReturnLines();
    }
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    LastPass = 0;
    ReturnJurisdiction = 1;
    SelectPerson(0);
  }
  void TearDown() override {
    RestoreQuePassSteps();
    testsupport::ReleasePersonData(0);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    LastPass = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
};

TEST_F(QueTax, BracketTaxOfLine401) {
  struct Case {
    int32_t year;
    int64_t taxable;
    int64_t line401;
    int64_t rate;
  };
  const Case cases[] = {
      // 28,030.00 x 16 % = 4,484.80: the bound stays in the first bracket.
      {2005, 28'030'00, 4'484'80, 16},
      // One cent more: 0.01 x 20 % = 0.002, rounded away: 4,484.80 at 20 %.
      {2005, 28'030'01, 4'484'80, 20},
      // Five cents over: 0.05 x 20 % = 0.01.
      {2005, 28'030'05, 4'484'81, 20},
      // 10,092.80 + (60,000.00 - 56,070.00) x 24 % = 10,092.80 + 943.20.
      {2005, 60'000'00, 11'036'00, 24},
      // A negative taxable income is taxed as 0.
      {2005, -5'00, 0, 16},
      // 2004: 27,635.00 x 16 % = 4,421.60.
      {2004, 27'635'00, 4'421'60, 16},
  };
  for (const Case& c : cases) {
    Start(c.year);
    R(kQueLine299TaxableIncome) = c.taxable;
    CalcQueTaxOnIncome();
    EXPECT_EQ(R(kQueLine401TaxTaxableIncome), c.line401) << c.year << " " << c.taxable;
    EXPECT_EQ(R(kResQueBracketRatePercent), c.rate) << c.year << " " << c.taxable;
    EXPECT_EQ(R(kResTaxableIncomeFloored0Bracket), c.taxable > 0 ? c.taxable : 0);
  }
}

TEST_F(QueTax, BasicPersonalAmountByYearFactors) {
  // Full year: 6,365.00.
  CalcQueTaxOnIncome();
  EXPECT_EQ(R(kQueLine350BasicPersonalX), 6'365'00);
  // Resident half the year, a return covering 0.75 of it: 6,365.00 x
  // 0.375 = 2,386.875, rounded to 2,386.88.
  PersonSlots[0].ProrationFactor1 = 0.5;
  PersonSlots[0].ProrationFactor2 = 0.75;
  CalcQueTaxOnIncome();
  EXPECT_EQ(R(kQueLine350BasicPersonalX), 2'386'88);
  // A trustee's return (Bankruptcy 3) has no basic amount, and no line 356.
  PersonSlots[0].ProrationFactor1 = PersonSlots[0].ProrationFactor2 = 1.0;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3;
  CalcQueTaxOnIncome();
  CalcQueLines355To430();
  EXPECT_EQ(R(kQueLine350BasicPersonalX), 0);
  EXPECT_EQ(R(kQueLine356GreaterProratedMin), 0);
}

// The least line 356 by year: 2,965.00 in 2005; the 2004 figure 9,200.00 is
// kept as the parameter table gives it.
TEST_F(QueTax, Line356IsAtLeastTheMinimum) {
  for (int32_t year : {2005, 2004}) {
    Start(year);
    CalcQueTaxOnIncome();
    CalcQueLines358To386();
    CalcQueLines355To430();
    EXPECT_EQ(R(kQueLine355), 0);
    EXPECT_EQ(R(kQueLine356GreaterProratedMin), year == 2005 ? 2'965'00 : 9'200'00) << year;
  }
}

// A 2005 full-year resident with taxable income 45,000.00, QPP 1,861.20,
// EI 760.50, line 354's second amount 500.00 and union dues 500.00:
//   401 = 4,484.80 + (45,000.00 - 28,030.00) x 20 % = 7,878.80 (rate 20)
//   350 = 6,365.00
//   355 = 500.00 + 760.50 + 1,861.20 = 3,121.70 (above 2,965.00) = 356
//   357 = 3,121.70 + 6,365.00 = 9,486.70; 358 = 0; 359 = 9,486.70
//   395 = 9,486.70 + 500.00 (line 373) = 9,986.70; 399 = 20 % = 1,997.34
//   413 = 7,878.80 - 1,997.34 = 5,881.46; 412 = 1,997.34 = 419
// The tax left after the credits counts the dues once:
//   7,878.80 - 20 % x (500.00 + 6,365.00 + 3,121.70) = 5,881.46,
// although result 99 (the credit base of the taxable income stage) already
// holds the dues: 3,621.70.
TEST_F(QueTax, HandComputedLines350To413) {
  R(kQueLine299TaxableIncome) = 45'000'00;
  R(kQueLine351QppContributionsAllowed) = 1'861'20;
  R(kQueLine352EiPremiums) = 760'50;
  R(kResEntry853) = 500'00;
  R(kQueLine373UnionProfessionalDues) = 500'00;
  R(kResEntry99) = 3'621'70;

  CalcQueTaxOnIncome();
  CalcQueLines358To386();
  StoreQueA03Line34();
  CalcQueLines355To430();

  struct Line {
    const char* name;
    int entry;
    int64_t amount;
  };
  const Line lines[] = {
      {"350", kQueLine350BasicPersonalX, 6'365'00},
      {"355", kQueLine355, 3'121'70},
      {"356", kQueLine356GreaterProratedMin, 3'121'70},
      {"357", kQueLine357, 9'486'70},
      {"358", kQueLine358, 0},
      {"359", kQueLine359, 9'486'70},
      {"386", kQueLine386, 0},
      {"395", kQueLine395TotalCreditAmounts, 9'986'70},
      {"399", kQueLine399CreditsAmount, 1'997'34},
      {"401", kQueLine401TaxTaxableIncome, 7'878'80},
      {"25000-412", kQueForm25000Line412, 1'997'34},
      {"25000-413", kQueForm25000Line413, 5'881'46},
      {"413", kQueLine413, 5'881'46},
      {"419", kQueLine419, 1'997'34},
      {"tax after credits", kExtTaxAfterCredits, 5'881'46},
  };
  for (const Line& l : lines) EXPECT_EQ(R(l.entry), l.amount) << "line " << l.name;
  EXPECT_EQ(R(kResQueBracketRatePercent), 20);
}

// Below the minimum the credit base of the tax left after credits is the
// prorated minimum: taxable income 20,000.00 (16 %: 3,200.00), no
// contributions; 3,200.00 - 20 % x (6,365.00 + 2,965.00) = 1,334.00.
TEST_F(QueTax, TaxAfterCreditsTakesTheMinimumBase) {
  R(kQueLine299TaxableIncome) = 20'000'00;
  CalcQueTaxOnIncome();
  EXPECT_EQ(CalcQueTaxAfterCredits(), 1'334'00);
  // Credits above the tax leave nothing.
  R(kQueLine422LabourSponsoredFund) = 2'000'00;
  EXPECT_EQ(CalcQueTaxAfterCredits(), 0);
}

// Line 386 holds both person amounts, result 1306 taking result 10 when it
// is set: 200.00 + 500.00.  An additive override of line 386 (+50.00) counts
// once through the pass and this stage, over two repeats.
TEST_F(QueTax, Line386KeepsBothAmountsAndItsAdditiveOverrideOnce) {
  testsupport::GivePersonData(0, TpOverride("50.00", 386, true));
  R(kResQuePersonAmount1306) = 100'00;
  R(kResQuePersonAmount) = 500'00;
  R(kResSpouseTransferOverrideSecond) = 200'00;

  QuePassSteps steps = NoOpSteps();
  steps.lines358To386 = CalcQueLines358To386;
  QuePassStepTable = steps;

  QuePass();
  EXPECT_EQ(Optimiser.PassCount, 1);  // two repeats
  EXPECT_EQ(R(kQueLine386), 750'00);

  // A person whose residency clears the person amounts keeps only the
  // override.
  PersonSlots[0].ResidencyFlags = 1;
  CalcQueLines358To386();
  EXPECT_EQ(R(kQueLine386), 50'00);
}

// Net income 50,000.00 - 5,000.00 with an additive override of line 275
// (+1,000.00): 46,000.00 after three repeats of the pass, which applies the
// override as well, and so is taxable income and the tax on it:
// 4,484.80 + (46,000.00 - 28,030.00) x 20 % = 8,078.80.
TEST_F(QueTax, AdditiveNetIncomeOverrideCountsOnceOverThreeRepeats) {
  testsupport::GivePersonData(0, TpOverride("1000.00", 275, true));
  R(kQueLine199TotalIncome) = 50'000'00;
  R(kQueLine254TotalDeductions) = 5'000'00;
  QuePassSteps steps = NoOpSteps();
  steps.taxableIncome = CalcQueTaxableIncome;
  steps.taxOnIncome = CalcQueTaxOnIncome;
  QuePassStepTable = steps;
  g_moves = 1;
  QuePass();
  EXPECT_EQ(Optimiser.PassCount, 2);  // three repeats
  EXPECT_EQ(R(kQueLine275NetIncome), 46'000'00);
  EXPECT_EQ(R(kQueLine299TaxableIncome), 46'000'00);
  EXPECT_EQ(R(kQueLine401TaxTaxableIncome), 8'078'80);
}

// The overrides of lines 399 and 406 act on one amount; a replacing
// override of form 22000 line 34 reaches line 361 in the tax left after
// credits, an additive one (already applied when line 361 was split) does
// not add again.
TEST_F(QueTax, OverridesOfSharedSlots) {
  testsupport::GivePersonData(0, TpOverride("300.00", 406) + StreamItem(14208, "40.00 -22034"));
  R(kQueLine299TaxableIncome) = 20'000'00;
  R(kQueLine361SplitBetweenSpouses) = 1'000'00;
  CalcQueTaxOnIncome();
  // 3,200.00 - 20 % x (6,365.00 + 2,965.00 + 1,000.00) = 1,134.00.
  EXPECT_EQ(CalcQueTaxAfterCredits(), 1'134'00);
  EXPECT_EQ(R(kQueLine361SplitBetweenSpouses), 1'000'00);
  CalcQueLines355To430();
  EXPECT_EQ(R(kQueLine399CreditsAmount), 300'00);
  EXPECT_EQ(R(kQueLine413), 3'200'00 - 300'00);
}

// Form 25000 line 411 from the designated-trust section, the user's tax
// adjustment, and line 413 from form 25000 once either is there:
//   806 = 150.00 + 3,200.00; 412 = 399 + 250.00; 413 = 806 - 412.
// Without them line 413 is 401 - 399 and may be negative.
TEST_F(QueTax, ForeignBlockAndNegativeLine413) {
  R(kQueLine299TaxableIncome) = 20'000'00;
  CalcQueTaxOnIncome();
  CalcQueLines355To430();
  // 395 = 9,330.00, 399 = 1,866.00; 3,200.00 - 1,866.00 = 1,334.00.
  EXPECT_EQ(R(kQueLine413), 1'334'00);

  R(kQueLine299TaxableIncome) = 5'000'00;  // 800.00 of tax
  CalcQueTaxOnIncome();
  CalcQueLines355To430();
  EXPECT_EQ(R(kQueLine413), 800'00 - 1'866'00);
  EXPECT_EQ(R(kQueLine419), 1'866'00);

  testsupport::GivePersonData(
      0, StreamItem(9998, "165") + StreamItem(14425, "1") + StreamItem(14421, "250.00") + StreamItem(9999, ""));
  PersonSlots[0].sectionCounts[165] = 1;
  PersonSlots[0].inputCounts[kExtTaxAdjOVQ - kExtendedResultsBase] = 1;
  R(kExtTaxAdjOVQ) = 150'00;
  R(kQueLine299TaxableIncome) = 20'000'00;
  CalcQueTaxOnIncome();
  CalcQueLines355To430();
  EXPECT_EQ(R(kResQueTaxAdjustmentsEntered), 150'00);
  EXPECT_EQ(R(kQueForm25000Line411), 250'00);
  EXPECT_EQ(R(kQueForm25000Line412), 1'866'00 + 250'00);
  EXPECT_EQ(R(kQueLine413), 3'350'00 - 2'116'00);
  EXPECT_EQ(R(kQueLine419), 2'116'00);
}

// The Quebec foreign tax credit (TP-772) of a Quebec resident, from the
// lines this stage builds: other income (kind 7) of 10,000.00 from country
// 2 taxed 2,000.00, all of it creditable (no federal credit here); net
// income 58,000.00.  Lines 395 = 9,330.00 and 399 = 1,866.00 as above.
//   - Line 299 58,000.00: line 401 = 10,092.80 + 24 % x 1,930.00 =
//     10,556.00; TP-772 line 10 = 10,556.00 - 1,866.00 = 8,690.00; limit
//     trunc(10,000 / 58,000 x 8,690.00) = 1,498.27.
//   - A tax adjustment of code 2, 100.00: result 813 = 100.00 and TP-772
//     line 3 = 100.00, so line 10 = 8,790.00 and the limit is
//     trunc(1,515.517) = 1,515.51.  Of code 3: line 3 stays 0.
//   - Line 297 8,000.00 (line 299 50,000.00): line 401 = 4,484.80 + 20 % x
//     21,970.00 = 8,878.80; line 10 = 7,012.80; the base 58,000.00 -
//     8,000.00 = 50,000.00 gives trunc(10,000 / 50,000 x 7,012.80) =
//     1,402.56.
//   - A resident of Ontario filing in Quebec gets no Quebec credit.
// Form 25000 line 412 = 1,866.00 + the credit; TP-1 line 413 = line 401 +
// result 813 - line 412.
TEST_F(QueTax, ForeignTaxCreditReachesLine413) {
  const struct {
    const char* name;
    std::string adjustment;  // a TaxAdjOVQ entry: amount and code
    uint32_t province;
    int64_t line297, credit, line413;
  } cases[] = {
      {"computed", "", 1, 0, 1'498'27, 10'556'00 - (1'866'00 + 1'498'27)},
      {"adjustment of code 2", "100.00 2", 1, 0, 1'515'51, 10'656'00 - (1'866'00 + 1'515'51)},
      {"adjustment of code 3", "100.00 3", 1, 0, 1'498'27, 10'656'00 - (1'866'00 + 1'498'27)},
      {"line 297 reduces the base", "", 1, 8'000'00, 1'402'56, 8'878'80 - (1'866'00 + 1'402'56)},
      {"resident of Ontario", "", 6, 0, 0, 10'556'00 - 1'866'00},
  };
  for (const auto& c : cases) {
    Start(2005);
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    FreeForeignCountryBlocks(0, true);
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueProvResidence] = c.province;
    const std::string entry = StreamItem(9998, "26") + StreamItem(12459, "2") + StreamItem(17010, "7") +
                              StreamItem(12010, "10000.00") + StreamItem(13843, "2000.00") + StreamItem(9999, "");
    testsupport::GivePersonData(0, entry + (c.adjustment.empty() ? "" : StreamItem(13284, c.adjustment)));
    p.sectionCounts[26] = 1;
    for (int32_t mode = kSectionFirst; GetSection(0, 26, mode); mode = kSectionNext) CalcForeignIncome();
    if (!c.adjustment.empty()) {
      p.inputCounts[kExtTaxAdjOVQ - kExtendedResultsBase] = 1;
      R(kExtTaxAdjOVQ) = 100'00;
    }
    R(kQueLine275NetIncome) = 58'000'00;
    R(kQueLine297SumDeductionAmounts) = c.line297;
    R(kQueLine299TaxableIncome) = 58'000'00 - c.line297;
    CalcQueTaxOnIncome();
    CalcQueLines355To430();
    EXPECT_EQ(R(kResProvForeignTaxCredit), c.credit) << c.name;
    EXPECT_EQ(R(kQueForm25000Line412), 1'866'00 + c.credit) << c.name;
    EXPECT_EQ(R(kQueLine413), c.line413) << c.name;
    FreeForeignCountryBlocks(0, true);
  }
}

// Several jurisdictions: line 430 takes a negative result 673 only; line
// 419 is result 1655.  A Quebec resident whose income (net and taxable
// 20,000.00) is all allocated to Quebec: ratio 1.0, tax share 3,200.00 -
// 1,866.00 = 1,334.00 = results 673 and 1655.  A political contribution
// credit of 1,359.00 takes result 673 to -25.00.
TEST_F(QueTax, SeveralJurisdictionsKeepLine430UnlessNegative) {
  PersonRecord& p = PersonSlots[0];
  p.MultiJurisFlag = 1;
  p.AllocatedTotal[0] = p.AllocatedTotal[1] = 20'000'00;
  p.AllocationShares[1][1] = 1.0;
  p.AllocationSharesUsed[1][1] = 1.0;  // as the provincial tax dispatch settles it
  R(kQueLine275NetIncome) = 20'000'00;
  R(kQueLine299TaxableIncome) = 20'000'00;
  R(kQueLine430) = 70'00;
  CalcQueTaxOnIncome();
  CalcQueLines355To430();
  EXPECT_EQ(R(kResQueTaxAfterCreditsSeveral), 1'334'00);
  EXPECT_EQ(R(kQueLine430), 70'00);
  EXPECT_EQ(R(kQueLine419), 1'334'00);
  p.PoliticalCredits[1] = 1'359'00;
  CalcQueLines355To430();
  EXPECT_EQ(R(kQueLine430), -25'00);
}

}  // namespace
