// Investment income lines of both returns and form 24000.  Expected amounts
// are computed by hand from the 2005 figures: dividend gross-up 25%
// (taxable = actual x 1.25), federal dividend tax credit 13.3333% of the
// taxable amount, Quebec dividend tax credit 10.83%; US dollar exchange
// rate 1.2116 for 2005.  Form 24000: line 44 limited to 10% of line 5, the
// carried items to 30% of line 5, line 56 to 10% of line 5 (0% in 2004).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/investlines.h"
#include "calc/rounds.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class InvestLines : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int slot = 0; slot < 2; ++slot) {
      testsupport::ReleasePersonData(slot);
      std::memset(&PersonSlots[slot], 0, sizeof(PersonRecord));
      PersonSlots[slot].UsConversionFactor = 1.0;
      PersonSlots[slot].ProrationFactor1 = 1.0;
      PersonSlots[slot].ProrationFactor2 = 1.0;
      PersonSlots[slot].IdNumbers[kIdValueProvResidence] = 6;
    }
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int slot = 0; slot < 2; ++slot) {
      testsupport::ReleasePersonData(slot);
      std::memset(&PersonSlots[slot], 0, sizeof(PersonRecord));
    }
    CoupleFlag = 0;
    LastPass = 0;
    SelectPerson(0);
  }
  // The user's line overrides of slot 0 (Override items: "amount key", a
  // negative key adds).
  void GiveOverrides(const std::string& items) {
    testsupport::GivePersonData(0, items);
    SelectPerson(0);
  }
  static int64_t& R(int slot, int entry) { return PersonSlots[slot].results[entry]; }
};

struct DividendCase {
  const char* name;
  double usFactor;
  int64_t us, entered, otherSources, slips;
  int64_t line120, line425;
};

TEST_F(InvestLines, FederalDividendSources) {
  const DividendCase cases[] = {
      // US$100.00 x 1.2116 = 121.16 actual, x 1.25 = 151.45 taxable;
      // credit 151.45 x 13.33333% = 20.19.
      {"US dividends at the 2005 rate", 1.2116, 100'00, 0, 0, 0, 151'45, 20'19},
      // No conversion asked: 100.00 x 1.25 = 125.00; credit 16.67.
      {"US dividends unconverted", 1.0, 100'00, 0, 0, 0, 125'00, 16'67},
      // 1,000.00 entered + 250.00 other sources + 1,250.00 of the slips =
      // 2,500.00; credit 333.33.
      {"taxable amounts added", 1.0, 0, 1'000'00, 250'00, 1'250'00, 2'500'00, 333'33},
  };
  for (const DividendCase& c : cases) {
    SetUp();
    PersonSlots[0].UsConversionFactor = c.usFactor;
    R(0, kExtDividendUs) = c.us;
    R(0, kExtDividends) = c.entered;
    R(0, kResFedTaxableDividendsOtherSources) = c.otherSources;
    R(0, kResSlipTaxableDividendsFed) = c.slips;
    CalcFedInvestmentLines();
    EXPECT_EQ(R(0, kLine120TaxableDividends), c.line120) << c.name;
    EXPECT_EQ(R(0, kLine425DividendTaxCredit), c.line425) << c.name;
  }
}

// The spouse elects: the applicant reports the spouse's taxable dividends
// with its own; the spouse's line 120 is left as it stands.  The notice
// goes to both persons on the last pass only.
TEST_F(InvestLines, SpouseElectionMovesTheDividends) {
  CoupleFlag = 1;
  std::strcpy(PersonSlots[0].displayNames[kDisplayNameFirstLast], "Marc Tremblay");
  PersonSlots[1].DividendElection = 1;
  PersonSlots[1].UsConversionFactor = 1.2116;
  R(0, kResSlipTaxableDividendsFed) = 1'250'00;
  R(1, kExtDividends) = 4'000'00;
  R(1, kExtDividendUs) = 100'00;  // 151.45 taxable
  R(1, kLine120TaxableDividends) = 12'34;
  for (int32_t last : {0, 1}) {
    LastPass = last;
    SelectPerson(0);
    CalcFedInvestmentLines();
    SelectPerson(1);
    CalcFedInvestmentLines();
    // 1,250.00 + 4,000.00 + 151.45.
    EXPECT_EQ(R(0, kLine120TaxableDividends), 5'401'45) << last;
    EXPECT_EQ(R(1, kLine120TaxableDividends), 12'34) << last;
    for (int slot = 0; slot < 2; ++slot) {
      EXPECT_EQ(PersonSlots[slot].OptimizationCounters[kOptFederalTaxableDividendsSpouseClaimed], last) << slot;
    }
  }
  EXPECT_STREQ(PersonSlots[1].OptimizationArgs[kOptFederalTaxableDividendsSpouseClaimed], "Marc Tremblay");
  // Without the election each keeps its own.
  PersonSlots[1].DividendElection = 0;
  SelectPerson(0);
  CalcFedInvestmentLines();
  SelectPerson(1);
  CalcFedInvestmentLines();
  EXPECT_EQ(R(0, kLine120TaxableDividends), 1'250'00);
  EXPECT_EQ(R(1, kLine120TaxableDividends), 4'151'45);
}

TEST_F(InvestLines, InterestCarryingChargesAndOverrides) {
  // Two kinds of which half is taxed: 0.51 + 0.50 = 1.01, half 0.50.
  R(0, kResInterestKind6) = 51;
  R(0, kResInterestKind9) = 50;
  R(0, kResInterestKind1Fed) = 100'00;
  R(0, kExtOtherInvest) = 200'00;
  R(0, kResSlipInterestT5Fed) = 500'00;
  R(0, kResFedCarryingCharges) = 10'00;
  R(0, kResForeignIncomeAddedTp1) = 20'00;
  R(0, kExtSafetyDeposit) = 30'00;
  R(0, kExtIntCarCharge) = 40'00;
  R(0, kExtOthInvExp) = 50'00;
  R(0, kResSlipTaxableDividendsFed) = 1'000'00;
  // Residency flag 4: line 425 keeps what it holds.
  PersonSlots[0].ResidencyFlags = 0x04;
  R(0, kLine425DividendTaxCredit) = 7'00;
  CalcFedInvestmentLines();
  EXPECT_EQ(R(0, kLine121InterestIncome), 800'50);
  EXPECT_EQ(R(0, kLine221CarryingCharges), 150'00);
  EXPECT_EQ(R(0, kLine425DividendTaxCredit), 7'00);

  // 200.00 added to line 120 counts in line 425: 1,200.00 x 13.33333% =
  // 160.00; line 121 replaced by 75.00.
  PersonSlots[0].ResidencyFlags = 0;
  GiveOverrides(StreamItem(14208, "200.00 -120") + StreamItem(14208, "75.00 121"));
  CalcFedInvestmentLines();
  EXPECT_EQ(R(0, kLine120TaxableDividends), 1'200'00);
  EXPECT_EQ(R(0, kLine425DividendTaxCredit), 160'00);
  EXPECT_EQ(R(0, kLine121InterestIncome), 75'00);
}

TEST_F(InvestLines, QuebecDividendsAndInterest) {
  PersonSlots[0].UsConversionFactor = 1.2116;
  R(0, kExtDividendUs) = 100'00;                         // 151.45 taxable
  R(0, kResQueTaxableDividendsOtherSources) = 200'00;
  R(0, kExtDividendsSecond) = 300'00;
  R(0, kResSlipTaxableDividendsQue) = 1'250'00;
  R(0, kResQueInterestInvestIncome) = 1'00;
  R(0, kResQueSecondInterestTotal) = 2'00;
  R(0, kResFurtherInterestInvestIncome) = 3'00;
  R(0, kResEarnedIncomePartB) = 4'00;
  R(0, kResQueForeignIncomeKind2) = 5'00;
  R(0, kExtOtherInvestSecond) = 6'00;
  R(0, kResSlipInterestQue) = 500'00;
  CalcQueDividendsInterest();
  // 151.45 + 200 + 300 + 1,250 = 1,901.45; credit x 10.83% = 205.93.
  EXPECT_EQ(R(0, kQueLine128TaxableDividends), 1'901'45);
  EXPECT_EQ(R(0, kQueLine415DividendTaxCredit), 205'93);
  EXPECT_EQ(R(0, kQueLine130InterestIncome), 521'00);
}

TEST_F(InvestLines, Form24000IncomeLines) {
  R(0, kQueForm24000Line11) = 1'000'00;
  R(0, kQueForm24000Line12InvestIncome) = 2'000'00;
  R(0, kQueForm24000Line15InvestIncome) = 500'00;
  R(0, kQueForm24000Line24InvestExpense) = 1'200'00;  // already holds its override
  R(0, kResEntry1426) = 3'000'00;
  R(0, kResEntry1423) = 500'00;
  R(0, kQueForm24000Line40) = 400'00;
  // An addition to line 24 was made when the slips were read: not again.
  GiveOverrides(StreamItem(14208, "100.00 -24024"));
  CalcQueInvestIncomeLines();
  EXPECT_EQ(R(0, kQueForm24000Line24InvestExpense), 1'200'00);
  EXPECT_EQ(R(0, kResEntry327), 3'500'00);
  EXPECT_EQ(R(0, kQueForm24000Line20), 2'300'00);   // 3,500 - 1,200
  EXPECT_EQ(R(0, kQueForm24000Line39), 3'500'00);
  EXPECT_EQ(R(0, kResEntry114), 3'100'00);          // 3,500 - 400
  EXPECT_EQ(R(0, kResEntry335), 800'00);            // 3,100 - 2,300
  EXPECT_EQ(R(0, kQueForm24000Line36), 800'00);     // min(800, 1,200)
  EXPECT_EQ(R(0, kResEntry1075), 800'00);
}

struct ExpenseCase {
  const char* name;
  int32_t year;
  uint32_t province;
  int64_t incomeLeft;  // R on entry
  bool entered;        // the claims enter holding amounts, else not computed
  int64_t line44, first, second, line82, line90, line56, line96, left;
};

// Line 5 = 50,000 - (2,000 + 3,000) = 45,000: 10% is 4,500, 30% 13,500.
// Line 44 = min(4,000, 6,000 - 1,000, 4,500) = 4,000.  First item min(2,000,
// 13,500, R); second min(13,500, 3,000, R); line 82 min(2,500, 13,500, R);
// line 90 min(1,000, R) + 2,000 + 100 + 50; line 56 = min(1,000, 4,500,
// 5,000 - 1,000 - 500 + 1,000); line 96 adds 90, 700 (resource), 56, 44,
// 82 and the second item.
TEST_F(InvestLines, Form24000ExpenseLines) {
  const ExpenseCase cases[] = {
      // Not-computed claims do not limit: R 20,000 -> 16,000 -> 14,000 ->
      // 11,000 -> 8,500 -> 5,350; 96 = 3,150 + 700 + 1,000 + 4,000 +
      // 2,500 + 3,000.
      {"Quebec resident", 2005, 1, 20'000'00, false, 4'000'00, 2'000'00, 3'000'00, 2'500'00, 3'150'00, 1'000'00,
       14'350'00, 5'350'00},
      // Line 44 is 0 outside Quebec; the rest is computed.
      {"outside Quebec", 2005, 6, 20'000'00, false, 0, 2'000'00, 3'000'00, 2'500'00, 3'150'00, 1'000'00, 10'350'00,
       9'350'00},
      // Nothing left for deductions: the claims are 0, line 90 still
      // carries 2,000 + 100 + 50 and line 56 is computed.
      {"no income left", 2005, 1, 0, false, 4'000'00, 0, 0, 0, 2'150'00, 1'000'00, 7'850'00, 0},
      // 2004: no line 56.
      {"2004", 2004, 1, 20'000'00, false, 4'000'00, 2'000'00, 3'000'00, 2'500'00, 3'150'00, 0, 13'350'00,
       5'350'00},
      // Claims entered as 500, 1,000, 800 and 300 limit them.
      {"claims entered", 2005, 1, 20'000'00, true, 4'000'00, 500'00, 1'000'00, 800'00, 2'450'00, 1'000'00,
       9'950'00, 11'250'00},
  };
  for (const ExpenseCase& c : cases) {
    SetUp();
    InitYearParameters(c.year);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    R(0, kQueLine275NetIncome) = 50'000'00;
    R(0, kQueLine148OtherPensionBenefit) = 2'000'00;
    R(0, kQueLine292) = 3'000'00;
    R(0, kQueForm24000Line20) = 6'000'00;
    R(0, kResEntry114) = 1'000'00;
    R(0, kQueForm24000Line12InvestIncome) = 4'000'00;
    R(0, kResQueDeductionIncomeBase) = c.incomeLeft;
    R(0, kResEntry1682) = 2'000'00;
    R(0, kResEntry1684) = 3'000'00;
    R(0, kResEntry1462) = 1'000'00;
    R(0, kResQueForm24000Line56A) = 1'000'00;
    R(0, kResQueForm24000Line56C) = 5'000'00;
    R(0, kResEntry757) = 1'000'00;
    R(0, kResQueForm24000Line56B) = 500'00;
    R(0, kQueForm24000Line64) = 2'000'00;
    R(0, kQueForm24000Line66) = 500'00;
    R(0, kResEntry1185) = 600'00;
    R(0, kResEntry228) = 400'00;
    R(0, kResQuePartnershipCcaAmountK3) = 100'00;
    R(0, kResQuePartnershipCcaAmountK4) = 50'00;
    R(0, kResQueAdditionalResourceDeduction) = 700'00;
    R(0, kResQueInvestExpenseFirst) = c.entered ? 500'00 : kNotComputed;
    R(0, kResQueInvestExpenseSecond) = c.entered ? 1'000'00 : kNotComputed;
    R(0, kResQueForm24000Line82) = c.entered ? 800'00 : kNotComputed;
    R(0, kResQueForm24000Line90) = c.entered ? 300'00 : kNotComputed;
    CalcQueInvestExpenseLines();
    EXPECT_EQ(R(0, kQueForm24000Line5), 45'000'00) << c.name;
    EXPECT_EQ(R(0, kQueForm24000Line71), 13'500'00) << c.name;
    EXPECT_EQ(R(0, kQueForm24000Line44), c.line44) << c.name;
    EXPECT_EQ(R(0, kResQueInvestExpenseFirst), c.first) << c.name;
    EXPECT_EQ(R(0, kResQueInvestExpenseSecond), c.second) << c.name;
    EXPECT_EQ(R(0, kResEntry903), 4'000'00 - c.second) << c.name;
    EXPECT_EQ(R(0, kResQueForm24000Line82), c.line82) << c.name;
    EXPECT_EQ(R(0, kResQueForm24000Line90), c.line90) << c.name;
    EXPECT_EQ(R(0, kQueForm24000Line56), c.line56) << c.name;
    EXPECT_EQ(R(0, kQueLine287InvestmentExpense), c.line96) << c.name;
    EXPECT_EQ(R(0, kResQueDeductionIncomeBase), c.left) << c.name;
  }
  InitYearParameters(2005);
}

}  // namespace
