// Quebec taxable income (TP-1 lines 276 to 299).  Each expectation is
// computed by hand from the amounts the test gives, as noted beside it; the
// rebate rate is 7 %.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quetaxable.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string TpOverride(const char* amount, int line, bool add = false) {
  const int key = 20000 + line;
  return StreamItem(14208, std::string(amount) + " " + std::to_string(add ? -key : key));
}

class QueTaxable : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
    PersonSlots[0].printQueueSlot = -1;
    PersonSlots[0].QuebecReturn = 1;
    SelectPerson(0);
    ResetReturnLines();
    testsupport::ReleasePersonData(0);
    LastPass = 0;
    ReturnJurisdiction = 1;
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  // Total income 50,000.00, deductions 5,000.00 and line 252 1,000.00
  // (254 becomes 6,000.00), line 260 2,000.00.
  static void NetIncomeFigures() {
    R(kQueLine199TotalIncome) = 50'000'00;
    R(kQueLine254TotalDeductions) = 5'000'00;
    R(kQueLine252) = 1'000'00;
    R(kQueLine260) = 2'000'00;
  }
};

// Net income is computed again with line 252; the user's overrides of lines
// 275 and 256 still reach taxable income, an additive one once.
TEST_F(QueTaxable, NetIncomeOverridesReachTaxableIncome) {
  struct Case {
    const char* name;
    std::string overrides;
    int64_t line256, line275;
  };
  const Case cases[] = {
      // 50,000.00 - 6,000.00 = 44,000.00; + 2,000.00 of line 260.
      {"none", "", 44'000'00, 46'000'00},
      // Line 275 replaced: before and after line 260.
      {"275 replaced", TpOverride("30000.00", 275), 30'000'00, 30'000'00},
      // Line 256 replaced: line 260 comes on top.
      {"256 replaced", TpOverride("40000.00", 256), 40'000'00, 42'000'00},
      // Line 275 raised by 1,000.00, once.
      {"275 added", TpOverride("1000.00", 275, true), 45'000'00, 47'000'00},
      // A negative net income is floored at 0.
      {"275 negative", TpOverride("-3000.00", 275), -3'000'00, 0},
  };
  for (const Case& c : cases) {
    Start();
    if (!c.overrides.empty()) testsupport::GivePersonData(0, c.overrides);
    NetIncomeFigures();
    CalcQueTaxableIncome();
    EXPECT_EQ(R(kQueLine254TotalDeductions), 6'000'00) << c.name;
    EXPECT_EQ(R(kQueLine256NetIncomeBefore), c.line256) << c.name;
    EXPECT_EQ(R(kQueLine275NetIncome), c.line275) << c.name;
    EXPECT_EQ(R(kResQueFamilyCreditIncome), c.line275) << c.name;
    EXPECT_EQ(R(kQueLine279), c.line275) << c.name;
    EXPECT_EQ(R(kQueLine299TaxableIncome), c.line275) << c.name;
  }
}

// A negative net income enters line 279 as 0: 279 = 0 + 500.00 (line 277)
// + 250.00 of adjustments (line 276: a negative pension amount of 250.00).
TEST_F(QueTaxable, NegativeNetIncomeEntersLine279AsZero) {
  R(kQueLine275NetIncome) = -3'000'00;
  R(kQueLine199TotalIncome) = 1'000'00;
  R(kQueLine254TotalDeductions) = 4'000'00;
  R(kQueLine277LargeSupportPayment) = 500'00;
  R(kResPensionAmountTp1Line) = -250'00;
  CalcQueTaxableIncome();
  EXPECT_EQ(R(kQueLine275NetIncome), 0);
  EXPECT_EQ(R(kQueLine276Adjustments), 250'00);
  EXPECT_EQ(R(kQueLine279), 750'00);
  EXPECT_EQ(R(kQueLine299TaxableIncome), 750'00);
}

// The capital gains deduction of line 289 over net income 10,000.00.
TEST_F(QueTaxable, Line289FromTheIncomeBase) {
  struct Case {
    int64_t covered;    // result 1546
    int64_t carryOver;  // result 644
    int64_t line289, base, line299;
  };
  const Case cases[] = {
      // 1546 over the base: 930 takes all 10,000.00, the base is 0.
      {15'000'00, 3'000'00, 10'000'00, 0, 0},
      // 930 = 2,000.00, base 8,000.00; 289 = 2,000.00 + min(3,000.00,
      // 8,000.00) = 5,000.00; 299 = 10,000.00 - 5,000.00.
      {2'000'00, 3'000'00, 5'000'00, 8'000'00, 5'000'00},
  };
  for (const Case& c : cases) {
    Start();
    R(kQueLine275NetIncome) = 10'000'00;
    R(kQueLine199TotalIncome) = 10'000'00;
    R(kResQueLimitedPartnershipLossesClaimed) = c.covered;
    R(kResQueNonCapLossCarry) = c.carryOver;
    CalcQueTaxableIncome();
    EXPECT_EQ(R(kResEntry930), c.covered > 10'000'00 ? 10'000'00 : c.covered);
    EXPECT_EQ(R(kResQueDeductionIncomeBase), c.base);
    EXPECT_EQ(R(kQueLine289), c.line289);
    EXPECT_EQ(R(kQueLine298TotalDeductions), c.line289);
    EXPECT_EQ(R(kQueLine299TaxableIncome), c.line299);
  }
}

// Union dues (line 373) with the statements' amount, less result 23 when
// it fits; the credit base 99; the two rebate amounts.
TEST_F(QueTaxable, DuesCreditBaseAndRebateAmounts) {
  R(kQueLine373UnionProfessionalDues) = 300'00;
  R(kResQueExpenseTotalStatements) = 200'00;
  R(kResEntry23) = 100'00;
  R(kQueLine352EiPremiums) = 760'50;
  R(kQueLine459) = 1'000'00;
  R(kResEntry499) = 300'00;
  R(kResBase7RebateReduction) = 2'000'00;
  CalcQueTaxableIncome();
  // 300.00 + 200.00 - 100.00.
  EXPECT_EQ(R(kQueLine373UnionProfessionalDues), 400'00);
  // 0 (page A18: no income, no contribution) + 760.50 + 0 (no QPP
  // earnings) + 400.00.
  EXPECT_EQ(R(kResEntry853), 0);
  EXPECT_EQ(R(kResEntry99), 1'160'50);
  // 1,000.00 - 7 % x 2,000.00 = 860.00; (1,000.00 - 300.00) - 140.00.
  EXPECT_EQ(R(kResEntry1903), 860'00);
  EXPECT_EQ(R(kResEntry496), 560'00);

  // Result 23 above the dues: nothing taken off.  A small line 459 floors
  // both rebate amounts at 0.
  Start();
  R(kQueLine373UnionProfessionalDues) = 300'00;
  R(kResQueExpenseTotalStatements) = 200'00;
  R(kResEntry23) = 600'00;
  R(kQueLine459) = 100'00;
  R(kResBase7RebateReduction) = 2'000'00;
  CalcQueTaxableIncome();
  EXPECT_EQ(R(kQueLine373UnionProfessionalDues), 500'00);
  EXPECT_EQ(R(kResEntry1903), 0);
  EXPECT_EQ(R(kResEntry496), 0);
}

// The vow-of-poverty amount is lowered to a positive taxable income, never
// raised, and follows an override of line 299.
TEST_F(QueTaxable, PovertyVowFollowsTaxableIncome) {
  struct Case {
    const char* name;
    std::string overrides;
    int64_t vow, expected;
  };
  const Case cases[] = {
      {"lowered to 46,000.00", "", 50'000'00, 46'000'00},
      {"never raised", "", 40'000'00, 40'000'00},
      {"after the override", TpOverride("20000.00", 299), 50'000'00, 20'000'00},
      {"taxable income 0", TpOverride("0.00", 299), 50'000'00, 50'000'00},
  };
  for (const Case& c : cases) {
    Start();
    if (!c.overrides.empty()) testsupport::GivePersonData(0, c.overrides);
    NetIncomeFigures();
    R(kResPovertyVowAmount) = c.vow;
    PersonSlots[0].PovertyOV = c.vow;
    CalcQueTaxableIncome();
    EXPECT_EQ(R(kResPovertyVowAmount), c.expected) << c.name;
    EXPECT_EQ(PersonSlots[0].PovertyOV, c.expected) << c.name;
  }
}

// The deduction for exempt income of a person with an "Indian" value:
//   min(5,000.00, 3,000.00) = 3,000.00 (result 1367 against code 2)
//   min(2,000.00, 4,000.00) = 2,000.00 (line 136 against code 12)
//   min(500.00 + 1,000.00 of grants, 2,000.00) = 1,500.00 (code 17)
//   min(-500.00, 1,000.00) floored = 0 (result 19 against code 11)
//   + 250.00 taken whole (code 20) = 6,750.00.
// Anyone else keeps the line (400.00); line 298 adds line 297 (100.00).
// An additive override of line 293 (+50.00) counts once.
TEST_F(QueTaxable, ExemptIncomeDeduction) {
  struct Case {
    const char* name;
    uint32_t indian;
    uint32_t province;
    bool added;
    int64_t line293;
  };
  const Case cases[] = {
      {"indian", 1, 1, false, 6'750'00},
      {"indian, override", 1, 1, true, 6'800'00},
      {"not indian", 0, 1, false, 400'00},
      {"not indian, override", 0, 1, true, 450'00},
      {"not indian, outside Quebec, override", 0, 6, true, 450'00},
  };
  for (const Case& c : cases) {
    Start();
    if (c.added) testsupport::GivePersonData(0, TpOverride("50.00", 293, true));
    PersonSlots[0].IdNumbers[kIdValueIndian] = c.indian;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    R(kQueLine293DeductionExemptIncome) = 400'00;
    R(kQueLine297SumDeductionAmounts) = 100'00;
    R(kResEntry1367) = 5'000'00;
    R(kResIndianExemptIncomeCode2) = 3'000'00;
    R(kQueLine136) = 2'000'00;
    R(kResIndianExemptIncomeCode12) = 4'000'00;
    R(kResEntry960) = 500'00;
    R(kExtGrants) = 1'000'00;
    R(kResIndianExemptIncomeCode17) = 2'000'00;
    R(kResOtherIncomeTotalCarriedTp) = -500'00;
    R(kResIndianExemptIncomeCode11) = 1'000'00;
    R(kResIndianExemptIncomeCode20) = 250'00;
    CalcQueTaxableIncome();
    EXPECT_EQ(R(kQueLine293DeductionExemptIncome), c.line293) << c.name;
    EXPECT_EQ(R(kQueLine298TotalDeductions), c.line293 + 100'00) << c.name;
  }
}

}  // namespace
