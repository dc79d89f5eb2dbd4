// The federal minimum tax worksheet.  Expected rows are computed by hand
// from the 2005 figures: exemption 40,000.00, rate 15% (16% in 2004),
// dividend gross-up share 20%, the fixed factors 0.4, 0.6 and 0.6667, and
// the non-resident surtax of 48%.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/basicfedtax.h"
#include "specialforms/mintax.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// A user's line override: amount and key (form base + line, negative adds).
std::string Override(const char* amountAndKey) { return StreamItem(14208, amountAndKey); }

class MinTax : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    InitYearParameters(2005);
  }
  // The person's client data: only line overrides.
  void GiveOverrides(const std::string& items) { testsupport::GivePersonData(0, items); }
  static int64_t& R(int entry) { return CurResults[entry]; }
};

// Rows 1 to 59: the minimum amount from taxable income, the additions and
// the basic minimum tax credit.
TEST_F(MinTax, MinimumAmount) {
  const struct {
    const char* what;
    int32_t year;
    int64_t line260, line350, line314, line120, line217, line224, line252, n1, n2;
    int64_t minimum;
  } cases[] = {
      // Row 48 = 30,000.00, below the exemption: nothing.
      {"30,000 of taxable income", 2005, 30'000'00, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // Row 48 exactly 40,000.00: row 50 = 0.
      {"exactly the exemption", 2005, 40'000'00, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // One cent over: row 50 = 0.01, row 53 = 0.0015 rounds to 0.
      {"one cent over", 2005, 40'000'01, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // Row 50 = 60,000.00, row 53 = 9,000.00; row 55 = 1,000.00, row 57 =
      // 150.00, row 58 = 1,500.00 - 150.00 = 1,350.00; row 59 = 7,650.00.
      {"credits less the transferable ones", 2005, 100'000'00, 1'500'00, 1'000'00, 0, 0, 0, 0, 0, 0, 7'650'00},
      // The same base in 2004: 60,000.00 x 16% = 9,600.00; row 57 = 160.00,
      // row 58 = 1,340.00; row 59 = 8,260.00.
      {"2004 rate", 2004, 100'000'00, 1'500'00, 1'000'00, 0, 0, 0, 0, 0, 0, 8'260'00},
      // Dividends: 12,500.00 taxable, gross-up 20% = 2,500.00 deducted;
      // ABIL 1,000.00 x 0.6 = 600.00 deducted: row 48 = 96,900.00, row 50 =
      // 56,900.00, row 59 = 8,535.00.
      {"dividend gross-up and ABIL", 2005, 100'000'00, 0, 0, 12'500'00, 1'000'00, 0, 0, 0, 0, 8'535'00},
      // Resource deductions of 60,000.00 added back (row 6786): row 48 =
      // 60,000.00 + 0 taxable = 60,000.00; row 50 = 20,000.00; row 59 =
      // 3,000.00.
      {"resource deductions", 2005, 0, 0, 0, 0, 0, 60'000'00, 0, 0, 0, 3'000'00},
      // Row 42: the least of line 252 (5,000.00), N1 (4,000.00) and N2
      // (6,000.00) = 4,000.00 added: row 48 = 64,000.00, row 59 = 3,600.00.
      {"losses of other years", 2005, 60'000'00, 0, 0, 0, 0, 0, 5'000'00, 4'000'00, 6'000'00, 3'600'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    InitYearParameters(c.year);
    R(kLine260TaxableIncome) = c.line260;
    R(kLine350NonRefundableCredits) = c.line350;
    R(kLine314PensionIncome) = c.line314;
    R(kLine120TaxableDividends) = c.line120;
    R(kLine217BusinessInvestmentLoss) = c.line217;
    R(kLine224ResourceDeductions) = c.line224;
    R(kLine252NonCapLosses) = c.line252;
    R(kResMinTaxLossN1) = c.n1;
    R(kResMinTaxLossN2) = c.n2;
    CalcMinTaxBase(0);
    EXPECT_EQ(R(kResMinTaxMinimumAmount), c.minimum);
    EXPECT_EQ(R(kResMinTaxAmountItcClaim), c.minimum);
    if (c.line252 != 0) {
      EXPECT_EQ(R(kResMinTaxLossN2), 4'000'00) << "N2 lowered to row 42";
    }
    TearDown();
  }
}

// Security options: O1 = 10,000.00 deferred (half, 5,000.00) + O2 3,000.00
// = row 569 8,000.00; O3 1,000.00, row 30 = 2,000.00; row 33 = 6,000.00, row
// 34 = 2,400.00, row 35 = 4,400.00, row 36 = 3,600.00; O4 500.00 x 0.6 =
// 300.00 (row 41).  Row 48 = 50,000.00 + 3,900.00 = 53,900.00, row 50 =
// 13,900.00, row 59 = 2,085.00.
TEST_F(MinTax, SecurityOptionsAddBack) {
  R(kLine260TaxableIncome) = 50'000'00;
  R(kResStockOptionDisposalFed) = 10'000'00;
  R(kResEntry372) = 3'000'00;
  R(kResMinTaxOptionO3) = 1'000'00;
  R(kResEntry1119) = 500'00;
  CalcMinTaxBase(0);
  EXPECT_EQ(R(kResMinTaxMinimumAmount), 2'085'00);
}

// An adding override of row 45 counts once in every evaluation; rows 49
// and 51 overridden change only what is shown.
TEST_F(MinTax, RowOverridesApplyOnce) {
  // Row 45 = 1,000.00 x 0.6 + 100.00 = 700.00: row 48 = 99,300.00, row 50
  // = 59,300.00, row 59 = 8,895.00, at each of three repeats.
  GiveOverrides(Override("100.00 -15045") + Override("50000.00 15049") + Override("1.00 15051"));
  R(kLine260TaxableIncome) = 100'000'00;
  R(kLine217BusinessInvestmentLoss) = 1'000'00;
  for (int repeat = 0; repeat < 3; ++repeat) {
    CalcMinTaxBase(0);
    EXPECT_EQ(R(kResMinTaxMinimumAmount), 8'895'00) << "repeat " << repeat;
  }
}

// Rows 79 to 88: the foreign tax credit for minimum tax.
TEST_F(MinTax, ForeignCredit) {
  const struct {
    const char* what;
    int64_t f1, f2, f3, f4, fedCredit, limit, credit;
  } cases[] = {
      // Row 81 = 10,000.00, row 83 = 1,500.00; row 84 = 900.00 x 0.6667 =
      // 600.03, row 86 = 600.03 + 100.00 = 700.03; row 87 = 700.03, row 88
      // the larger of it and the federal credit 650.00.
      {"limited by the taxes", 8'000'00, 2'000'00, 900'00, 100'00, 650'00, 700'03, 700'03},
      // Row 83 = 150.00 below row 86; the federal credit 400.00 wins.
      {"limited by the rate", 1'000'00, 0, 900'00, 0, 400'00, 150'00, 400'00},
      // A foreign loss: row 81 floors at 0.
      {"foreign loss", -5'000'00, 1'000'00, 300'00, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    R(kResForeignPropertyIncomeSum) = c.f1;
    R(kResForeignBusIncomeSum) = c.f2;
    R(kResNonBusTaxPaidSum2) = c.f3;
    R(kResBusTaxPaidSum) = c.f4;
    R(kResFedForeignTaxCredit) = c.fedCredit;
    CalcMinTaxForeignCredit(0);
    EXPECT_EQ(R(kResMinTaxForeignCreditLimit), c.limit);
    EXPECT_EQ(R(kResMinTaxForeignCredit), c.credit);
  }
}

// Rows 68 to 95 and the minimum-tax flag, which follows each evaluation.
TEST_F(MinTax, AmountOverRegularTaxAndItsFlag) {
  PersonRecord& p = PersonSlots[0];
  // Regular tax: line 429 3,000.00 less the political credit 100.00 = row
  // 78 2,900.00 = row 94.  Minimum amount 5,000.00: row 95 = 2,100.00.
  R(kLine429BasicFederalTax) = 3'000'00;
  p.PoliticalCredits[0] = 100'00;
  R(kResMinTaxMinimumAmount) = 5'000'00;
  CalcMinTaxAmount(0);
  EXPECT_EQ(R(kResMinTaxNetMinimum), 5'000'00);
  EXPECT_EQ(R(kResMinTaxAdditional), 2'100'00);
  EXPECT_EQ(R(kResMinTaxPayable), 2'100'00);
  EXPECT_EQ(R(kResFedMinTaxAmount), 2'100'00);
  EXPECT_EQ(p.MinTaxMarker, 1);

  // Later in the same pass the foreign credit for minimum tax (2,500.00)
  // brings row 91 to 2,500.00, below the regular tax: the flag clears.
  R(kResMinTaxForeignCredit) = 2'500'00;
  CalcMinTaxAmount(0);
  EXPECT_EQ(R(kResMinTaxAdditional), 0);
  EXPECT_EQ(p.MinTaxMarker, 0);

  // A status change or a bankruptcy of value 3 takes the minimum tax away,
  // even when the user adds to row 95.
  R(kResMinTaxForeignCredit) = 0;
  GiveOverrides(Override("50.00 -15095"));
  for (const bool statusChange : {true, false}) {
    SCOPED_TRACE(statusChange ? "status change" : "bankruptcy 3");
    p.status = statusChange ? 2 : 0;
    p.IdNumbers[kIdValueBankruptcy] = statusChange ? 0 : 3;
    CalcMinTaxAmount(0);
    EXPECT_EQ(R(kResMinTaxAdditional), 50'00);
    EXPECT_EQ(R(kResMinTaxPayable), 0);
    EXPECT_EQ(p.MinTaxMarker, 0);
  }
}

// Line 430 (province code 13: 48% of line 429 = 480.00, with an adding
// override of 20.00) counts its override once in each of three repeats of
// the pass, however often the worksheet reads it.
TEST_F(MinTax, Line430OverrideCountsOnceInEveryRepeat) {
  PersonRecord& p = PersonSlots[0];
  p.IdNumbers[kIdValueProvResidence] = 13;
  GiveOverrides(Override("20.00 -430"));
  R(kResTaxOnTaxableIncome) = 1'000'00;
  int64_t saved[kResultEntries];
  std::memcpy(saved, CurResults, sizeof saved);
  for (int repeat = 0; repeat < 3; ++repeat) {
    std::memcpy(CurResults, saved, sizeof saved);
    CalcBasicFederalTax();
    for (int call = 0; call < 3; ++call) CalcMinTaxAmount(0);
    EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 500'00) << "repeat " << repeat;
    EXPECT_EQ(R(kLine434), 1'500'00) << "repeat " << repeat;
  }
}

// A non-resident taxed on benefit income has line 434 formed twice in the
// pass (before and after the foreign tax credit); outside code 13 line 430
// is only the user's adding override of 20.00, which counts once.
TEST_F(MinTax, Line430OverrideCountsOnceWhenLine434IsFormedTwice) {
  PersonRecord& p = PersonSlots[0];
  p.ResidencyFlags = 0x08;
  GiveOverrides(Override("20.00 -430"));
  R(kResTaxOnTaxableIncome) = 1'000'00;
  CalcBasicFederalTax();
  EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 20'00);
  EXPECT_EQ(R(kLine434), 1'020'00);
}

// Rows 96 to 107.
TEST_F(MinTax, FederalTaxWhenMinimumTaxApplies) {
  PersonRecord& p = PersonSlots[0];
  // Line 429 1,000.00, split-income amounts T1 200.00 and T2 300.00: row
  // 98 = 800.00 < minimum 1,500.00; row 102 = 200.00 + 1,500.00 = 1,700.00;
  // row 105 = net minimum 1,200.00 (+ 48% of 1,700.00 = 816.00 for province
  // code 13).
  R(kLine429BasicFederalTax) = 1'000'00;
  R(kResSplitIncomeTaxLessDividend) = 200'00;
  R(kResSplitIncomeTaxAfterForeign) = 300'00;
  R(kResMinTaxMinimumAmount) = 1'500'00;
  R(kResMinTaxNetMinimum) = 1'200'00;
  CalcMinTaxRows96To107(0);
  EXPECT_EQ(R(kResMinTaxAbatementBase), 1'700'00);
  EXPECT_EQ(R(kResLargerBasicFedTaxMin), 1'500'00);
  EXPECT_EQ(R(kResMinTaxFederalTax), 1'200'00);
  EXPECT_EQ(R(kResEntry519), 1'200'00);
  p.IdNumbers[kIdValueProvResidence] = 13;
  CalcMinTaxRows96To107(0);
  EXPECT_EQ(R(kResMinTaxFederalTax), 2'016'00);
  EXPECT_EQ(p.MinTaxMarker, 0);
  // The user's own minimum tax (AMT-OV) replaces row 107 and sets the flag.
  uint8_t counts[kResultEntries - kExtendedResultsBase] = {};
  uint8_t* savedCounts = CurInputCounts;
  counts[kExtAmtOv - kExtendedResultsBase] = 1;
  CurInputCounts = counts;
  R(kExtAmtOv) = 777'00;
  CalcMinTaxRows96To107(0);
  CurInputCounts = savedCounts;
  EXPECT_EQ(R(kResMinTaxFederalTax), 777'00);
  EXPECT_EQ(p.MinTaxMarker, 1);
}

// Rows 108 to 129: the carry-forward earned and closing.
TEST_F(MinTax, CarryForward) {
  const struct {
    const char* what;
    int64_t minimum, line429, line424, limit, minCredit, fedCredit, f3, f4, available, oldest, line427;
    int64_t earned, closing;
  } cases[] = {
      // Row 111 = 1,000.00; row 114 = 400.00 - 300.00 = 100.00, row 115 =
      // 300.00 x 100.00 / 600.00 = 50.00; row 117 = 3,000.00 - 1,050.00 =
      // 1,950.00; row 125 = 500.00 - 200.00 = 300.00, row 128 = 250.00 -
      // 200.00 = 50.00; row 129 = 1,950.00 + 300.00 - 50.00 = 2,200.00.
      {"earned and carried", 3'000'00, 1'000'00, 0, 300'00, 400'00, 300'00, 400'00, 200'00, 500'00, 250'00,
       200'00, 1'950'00, 2'200'00},
      // F3 + F4 of 0: row 115 is 0, no division.
      {"no foreign taxes", 3'000'00, 1'000'00, 0, 300'00, 400'00, 300'00, 0, 0, 0, 0, 0, 2'000'00, 2'000'00},
      // A one-cent divisor under a huge limit saturates row 115 instead of
      // overflowing: nothing is earned.
      {"tiny divisor", 3'000'00, 0, 0, 1'000'000'000'00, 1'000'000'000'00, 0, 1, 0, 0, 0, 0, 0, 0},
      // Split-income tax comes off the regular tax: row 111 = 500.00, row
      // 117 = 2,500.00.
      {"split income", 3'000'00, 1'000'00, 500'00, 0, 0, 0, 0, 0, 0, 0, 0, 2'500'00, 2'500'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    R(kResMinTaxMinimumAmount) = c.minimum;
    R(kLine429BasicFederalTax) = c.line429;
    R(kLine424TaxSplitIncome) = c.line424;
    R(kResMinTaxForeignCreditLimit) = c.limit;
    R(kResMinTaxForeignCredit) = c.minCredit;
    R(kResFedForeignTaxCredit) = c.fedCredit;
    R(kResNonBusTaxPaidSum2) = c.f3;
    R(kResBusTaxPaidSum) = c.f4;
    R(kResFedMinTaxCarryOverTotal) = c.available;
    R(kResFedMinTaxCarryOver6) = c.oldest;
    R(kLine427) = c.line427;
    CalcMinTaxRows108To129(0);
    EXPECT_EQ(R(kResMinTaxCarryForwardEarned), c.earned);
    EXPECT_EQ(R(kResMinTaxCarryForwardClosing), c.closing);
    EXPECT_EQ(R(kForm15000Line108MinTax), c.minimum);
    EXPECT_EQ(R(kForm15000Line111MinTax), PositiveDiff(c.line429, c.line424));
  }
}

// ---- Pages and electronic fields ----

class MinTaxPages : public outputtest::OutputTest {
 protected:
  std::map<std::string, std::map<uint16_t, int64_t>> Pages(const std::string& bytes) {
    std::string error;
    std::map<std::string, std::map<uint16_t, int64_t>> pages;
    std::string current;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) current = r.page;
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages[current][r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return pages;
  }
  static int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(MinTaxPages, RowsOfTheBasePages) {
  ASSERT_GE(OpenQueue(), 0);
  // 40,000.01 of taxable income: row 50 is one cent.  Row 49 overridden to
  // 50,000.00 shows 50,000.00; row 50 still uses 40,000.00.
  SetApplicantStream(Override("50000.00 15049"));
  SetupLineOV(0, 1);
  R(kLine260TaxableIncome) = 40'000'01;
  PersonSlots[0].FedCapGains.line197 = 0;
  const auto pages = Pages(Written([] { CalcMinTaxBase(1); }));
  SetupLineOV(0, 0);
  ASSERT_EQ(pages.count("S14"), 1u);
  EXPECT_EQ(pages.at("S13").at(1), 40'000'01);
  EXPECT_EQ(pages.at("S14").at(48), 40'000'01);
  EXPECT_EQ(pages.at("S14").at(49), 50'000'00);
  EXPECT_EQ(pages.at("S14").at(50), 1);
  EXPECT_EQ(pages.at("S14").count(59), 0u) << "row 59 rounds to 0";
}

// Electronic pass: empty subtotals carry the nominal 1.00 when the amounts
// behind them do; a positive rental income suppresses field 6783; a loss on
// the capital gains schedule suppresses the capital lines.  Line 232 counts
// without the repaid benefits it holds (the RepaidAmount items of code 29).
TEST_F(MinTaxPages, NominalAmountsAndSuppressedFields) {
  ASSERT_GE(OpenQueue(), 0);
  const struct {
    const char* what;
    int64_t line221, line232, repaid, line126, r1, line197;
    bool nominal, has6783, hasCapital;
  } cases[] = {
      {"carrying charges of 1.00", 1'00, 0, 0, 0, 0, -1, true, false, false},
      {"carrying charges of 0.99", 99, 0, 0, 0, 0, -1, false, false, false},
      {"other deductions of 1.00", 0, 51'00, 50'00, 0, 0, -1, true, false, false},
      {"other deductions all repaid benefits", 0, 50'00, 50'00, 0, 0, -1, false, false, false},
      {"rental loss with R1", 0, 0, 0, -100'00, 500'00, -1, false, true, false},
      {"rental income", 0, 0, 0, 100'00, 500'00, -1, false, false, false},
      {"capital gains", 0, 0, 0, 0, 0, 1'000'00, false, false, true},
      {"no capital gains total", 0, 0, 0, 0, 0, 0, false, false, true},
      {"capital loss", 0, 0, 0, 0, 0, -1'000'00, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(CurResults, 0, sizeof(int64_t) * kResultEntries);
    R(kLine221CarryingCharges) = c.line221;
    R(kLine232OtherDeductions) = c.line232;
    R(kResRepaidAmountCode291640) = c.repaid;
    R(kLine126NetRentalIncome) = c.line126;
    R(kResMinTaxRentalR1) = c.r1;
    R(kForm15000Line787MinTax) = 5'00;
    PersonSlots[0].FedCapGains.line197 = c.line197;
    auto fields = Pages(Written([] { CalcMinTaxBase(8); }))[""];
    EXPECT_EQ(fields.count(6782), c.nominal ? 1u : 0u);
    EXPECT_EQ(fields.count(6786), c.nominal ? 1u : 0u);
    if (c.nominal) {
      EXPECT_EQ(fields.at(6782), 100);
    }
    EXPECT_EQ(fields.count(6783), c.has6783 ? 1u : 0u);
    if (c.has6783) {
      EXPECT_EQ(fields.at(6783), 500'00);
    }
    EXPECT_EQ(fields.count(6787), c.hasCapital ? 1u : 0u);
  }
}

}  // namespace
