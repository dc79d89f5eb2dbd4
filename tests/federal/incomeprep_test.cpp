// Preparation of the federal income lines that come straight from the
// input, and the union and professional dues.  Expected amounts are computed
// by hand from the 2005 figures: scholarship exemption $3,000.00 with months
// of school, $500.00 without; logging tax credit two thirds (0.6667) of the
// logging tax, at most 6 2/3 % (0.0667) of the logging income.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/fedpass.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/incomeprep.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class IncomePrep : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;  // Ontario
    PersonSlots[0].age = 40;
    ReturnJurisdiction = 0;
    SelectPerson(0);
    // Nothing on the slips until a test puts it there.
    CurResults[kResSlipsOldAgeSecurity] = kEmptyAmount;
    CurResults[kResIndianExemptCode4] = kEmptyAmount;
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  void GiveStream(const std::string& items) {
    testsupport::GivePersonData(0, items);
  }
  // An identification amount the user entered.
  void Enter(int entry, int64_t amount) {
    CurResults[entry] = amount;
    PersonSlots[0].inputCounts[entry - kExtendedResultsBase] = 1;
  }
  int64_t R(int entry) const { return CurResults[entry]; }
};

// Line 113 from the old age security of the slips unless the user entered
// OAP-OV; empty slips give 0 either way.  The counters: E36 (the estimate
// of the input checks) is settled, W73 warns of a net income entered below
// line 113, E41 of slips that differ from OAP-OV.
TEST_F(IncomePrep, OldAgeSecurityOfTheSlipsOrEntered) {
  const struct {
    const char* what;
    int64_t slips;
    bool entered;
    int64_t netIncomeGiven;  // 0: not given
    int64_t line113, e36, w73, e41;
  } cases[] = {
      {"slips only", 6'000'00, false, 0, 6'000'00, 0, 0, 0},
      {"entered, slips differ", 6'000'00, true, 0, 5'000'00, 0, 0, 1},
      {"entered, slips agree", 5'000'00, true, 0, 5'000'00, 0, 0, 0},
      {"entered, no slips", kEmptyAmount, true, 0, 0, 0, 0, 0},
      // The estimate of 5,000.00 stays until the empty slips clear it; the
      // net income of 3,000.00 given is below it.
      {"estimate against net income given", kEmptyAmount, false, 3'000'00, 0, 0, 1, 0},
      {"estimate without net income given", kEmptyAmount, false, 0, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonRecord& p = PersonSlots[0];
    p.ErrorCounters[kErrAmountOldAgeSecurityMissing] = 1;
    CurResults[kLine113OldAgeSecurity] = 5'000'00;  // estimate, or OAP-OV as entered
    CurResults[kResSlipsOldAgeSecurity] = c.slips;
    if (c.entered) Enter(kExtOapOv, 5'000'00);
    if (c.netIncomeGiven != 0) Enter(kExtNetIncome, c.netIncomeGiven);
    CurResults[kLine119] = 700'00;
    PrepareFedIncomeLines();
    EXPECT_EQ(R(kLine113OldAgeSecurity), c.line113);
    EXPECT_EQ(R(kResLine113Copy), c.line113);
    EXPECT_EQ(p.ErrorCounters[kErrAmountOldAgeSecurityMissing], c.e36);
    EXPECT_EQ(p.WarningCounters[kWarnOasOnlyIncome], c.w73);
    EXPECT_EQ(p.ErrorCounters[kErrAmountOldAgeSecurityPension], c.e41);
    EXPECT_EQ(R(kQueLine111Copy), 700'00);
  }
}

TEST_F(IncomePrep, ExemptIncomeOfARegisteredIndian) {
  const int exempt[] = {kResIndianExemptIncomeCode12, kResIndianExemptIncomeCode9, kResIndianExemptIncomeCode8,
                        kResIndianExemptIncomeCode7, kResIndianExemptIncomeCode5, kResIndianExemptFishing,
                        kResIndianExemptIncomeCode3, kResIndianExemptIncomeCode2, kResEmploymentIncomeCountedEarnedIncome};
  for (uint32_t indian : {0u, 1u}) {
    SCOPED_TRACE(indian);
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueIndian] = indian;
    for (int entry : exempt) CurResults[entry] = 1'000'00;
    CurResults[kResIndianExemptCode4] = 400'00;
    CurResults[kResAmountReducedExemptIncomeCode] = 2'500'00;
    CurResults[kExtGrants] = 3'000'00;
    PrepareFedIncomeLines();
    if (indian == 0) {
      // Whatever the input put there, nothing is exempt; all the grants
      // are taxable.
      for (int entry : exempt) EXPECT_EQ(R(entry), 0) << entry;
      EXPECT_EQ(R(kResIndianExemptCode4), 0);
      EXPECT_EQ(R(kResIndianExemptIncomeCopyLine), 0);
      EXPECT_EQ(R(kResExemptSelfEmploymentIncomeTotal), 0);
      EXPECT_EQ(R(kResTaxableGrants), 3'000'00);
      EXPECT_EQ(R(kResAmountReducedExemptIncomeCode), 2'500'00);
    } else {
      // Grants 3,000 less 1,000 exempt; five self-employment kinds of
      // 1,000; 2,500 less 1,000 of code 2.
      EXPECT_EQ(R(kResIndianExemptIncomeCode12), 1'000'00);
      EXPECT_EQ(R(kResIndianExemptIncomeCopyLine), 400'00);
      EXPECT_EQ(R(kResTaxableGrants), 2'000'00);
      EXPECT_EQ(R(kResExemptSelfEmploymentIncomeTotal), 5'000'00);
      EXPECT_EQ(R(kResAmountReducedExemptIncomeCode), 1'500'00);
      // A repeat of the pass, on the results the preparation left, does
      // not take the exempt amount off again.
      FedPassRunning = true;
      PrepareFedIncomeLines();
      FedPassRunning = false;
      EXPECT_EQ(R(kResAmountReducedExemptIncomeCode), 1'500'00);
    }
  }
}

// Scholarships of 4,000.00: 4,000 - 3,000 with months of school, 4,000 -
// 500 without.
TEST_F(IncomePrep, TaxableScholarships) {
  const struct {
    const char* what;
    std::string items;
    int64_t taxable;
  } cases[] = {
      {"months of school", StreamItem(9998, "11") + StreamItem(16001, "8 1") + StreamItem(9999, ""), 1'000'00},
      {"no months of school", "", 3'500'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GiveStream(c.items);
    CurResults[kResScholarships] = 4'000'00;
    PrepareFedIncomeLines();
    EXPECT_EQ(R(kResTaxableScholarships), c.taxable);
    TearDown();
  }
}

TEST_F(IncomePrep, LoggingTaxCredit) {
  const struct {
    int64_t tax, income;
    int64_t cappedTax, credit;
  } cases[] = {
      // 3,000 x 0.6667 = 2,000.10 against 40,000 x 0.0667 = 2,668.00.
      {3'000'00, 40'000'00, 3'000'00, 2'000'10},
      // The tax is capped at the income: min(26,668.00, 2,668.00).
      {50'000'00, 40'000'00, 40'000'00, 2'668'00},
  };
  for (const auto& c : cases) {
    SetUp();
    CurResults[kResBritishColumbiaLoggingTax] = c.tax;
    CurResults[kResBritishColumbiaLoggingIncome] = c.income;
    PrepareFedIncomeLines();
    EXPECT_EQ(R(kResBritishColumbiaLoggingTax), c.cappedTax);
    EXPECT_EQ(R(kResFedLoggingTaxCredit), c.credit);
  }
}

// Line 229 and the claims cleared by age and by bankruptcy status 3.
TEST_F(IncomePrep, DeductionLines) {
  CurResults[kResEmploymentExpensesDeductionAmount] = 1'200'00;
  CurResults[kResRepaidAmountCode4] = 300'00;
  CurResults[kExtLegalT4] = 50'00;
  CurResults[kResClergyAmountSlips] = 9'000'00;
  CurResults[kExtClergy] = 6'000'00;
  CurResults[kQueLine424Credit] = 100'00;
  CurResults[kLine248Deduction] = 400'00;
  CurResults[kLine249SecurityOptionsDeductions] = 500'00;
  PrepareFedIncomeLines();
  EXPECT_EQ(R(kLine229DeductionsTotal), 1'550'00);
  EXPECT_EQ(R(kResClergyDeduction), 6'000'00);
  EXPECT_EQ(R(kQueLine424Credit), 100'00);
  EXPECT_EQ(R(kLine248Deduction), 400'00);

  PersonSlots[0].age = 65;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3;
  PrepareFedIncomeLines();
  EXPECT_EQ(R(kQueLine424Credit), 0);
  EXPECT_EQ(R(kLine248Deduction), 0);
  EXPECT_EQ(R(kLine249SecurityOptionsDeductions), 0);
}

// The preparation runs once before the pass, where an addition to an amount
// of the input is made, and again at every repeat of the pass on amounts
// that already hold it, where only a replacement is taken; an amount the
// step computes (line 229) takes its override on every run.
TEST_F(IncomePrep, OverridesOfAmountsFromTheInputAreAddedOnce) {
  GiveStream(StreamItem(14208, "50.00 -119") + StreamItem(14208, "900.00 122") + StreamItem(14208, "25.00 -409") +
             StreamItem(14208, "10.00 -229") + StreamItem(14208, "75.00 410"));
  CurResults[kLine119] = 1'000'00;
  CurResults[kLine122PartnershipIncome] = 2'000'00;
  CurResults[kExtPoliticalByJurisdiction] = 300'00;
  CurResults[kExtLegalT4] = 40'00;
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    FedPassRunning = run > 1;
    PrepareFedIncomeLines();
    EXPECT_EQ(R(kLine119), 1'050'00);
    EXPECT_EQ(R(kLine122PartnershipIncome), 900'00);
    EXPECT_EQ(R(kExtPoliticalByJurisdiction), 325'00);
    EXPECT_EQ(R(kLine229DeductionsTotal), 50'00);
    EXPECT_EQ(PersonSlots[0].PoliticalCredits[0], 75'00);
  }
  FedPassRunning = false;
}

// Dues of 300.00 and 200.00: 500.00 on the federal total; the second
// amounts (the same, without a Quebec value) go to TP-1 line 373, or for
// companion code 2 to their own entry with code 8 in code list 0.
TEST_F(IncomePrep, UnionDues) {
  const auto dues = [](const char* item) {
    return StreamItem(9998, "156") + StreamItem(13102, item) + StreamItem(9999, "");
  };
  GiveStream(dues("300.00 1") + dues("200.00 1"));
  LoadUnionDues();
  EXPECT_EQ(R(kResUnionProfessionalDuesTotal), 500'00);
  EXPECT_EQ(R(kQueLine373UnionProfessionalDues), 500'00);
  EXPECT_EQ(R(kResUnionDuesSecondAmount), 0);
  EXPECT_EQ(PersonSlots[0].codeLists[0].summary, 0);
  EXPECT_EQ(PersonSlots[0].codeLists[0].codes[0], 0);

  TearDown();
  SetUp();
  GiveStream(dues("300.00 1") + dues("200.00 2"));
  LoadUnionDues();
  EXPECT_EQ(R(kResUnionProfessionalDuesTotal), 500'00);
  EXPECT_EQ(R(kQueLine373UnionProfessionalDues), 300'00);
  EXPECT_EQ(R(kResUnionDuesSecondAmount), 200'00);
  EXPECT_EQ(PersonSlots[0].codeLists[0].summary, 8);
  EXPECT_EQ(PersonSlots[0].codeLists[0].codes[0], 8);
}

}  // namespace
