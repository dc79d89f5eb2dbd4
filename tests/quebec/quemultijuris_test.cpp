// The Quebec tax of a person whose income is allocated among several
// jurisdictions or who was not resident in Quebec all year.  Amounts by
// hand from the allocation given in each test: T the allocated total (with
// the income left unallocated, D), Q its Quebec part, O the part outside
// the provinces, P the other provinces' part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/rounds.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provtax.h"
#include "quebec/schedules/quemultijuris.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kOntario = 6;
constexpr int kOutside = 13;

class QueMultiJuris : public fedpage::FedPageTest {
 protected:
  // A person of province `province` with the Quebec return's allocated
  // total and shares, and net income (TP-1 line 275).
  void Load(uint32_t province, int64_t allocated, double quebec, double outside, int64_t netIncome) {
    Person();
    P().IdNumbers[kIdValueProvResidence] = province;
    P().MultiJurisFlag = 1;
    P().AllocatedTotal[0] = allocated;
    P().AllocatedTotal[1] = allocated;
    P().AllocationShares[1][1] = quebec;
    P().AllocationShares[1][kOutside] = outside;
    // The shares the provincial tax dispatch settles: without MultiJurisOV
    // records, the allocation's own.
    std::copy(&P().AllocationShares[0][0], &P().AllocationShares[0][0] + 2 * kJurisdictionSlots,
              &P().AllocationSharesUsed[0][0]);
    R(kQueLine275NetIncome) = netIncome;
  }
};

// Taxable income (1642) and its Quebec part (1648).
TEST_F(QueMultiJuris, QuebecTaxableIncome) {
  const struct {
    const char* what;
    uint32_t province;
    int64_t allocated, netIncome, deduction;
    int64_t taxable, quebecTaxable;
    double ratio;
  } cases[] = {
      // Kind 1: T 100,000, Q 40,000; taxable 80,000 below T: 80,000 x
      // 40,000 / 100,000 = 32,000.
      {"kind 1 prorated", kOntario, 100'000'00, 100'000'00, 20'000'00, 80'000'00, 32'000'00, 0.4},
      // Kind 1: T 50,000 not above taxable 100,000: Q = 20,000.
      {"kind 1 taxable at least T", kOntario, 50'000'00, 100'000'00, 0, 100'000'00, 20'000'00, 0.2},
      // Kind 0 (shares 0.6 / 0.1): T 100,000, P 30,000; taxable 80,000:
      // 80,000 - 80,000 x 0.3 = 56,000.
      {"kind 0 prorated", kQuebec, 100'000'00, 100'000'00, 20'000'00, 80'000'00, 56'000'00, 0.7},
      // Kind 0: T 80,000, P 24,000; taxable 100,000: 100,000 - 24,000.
      {"kind 0 taxable at least T", kQuebec, 80'000'00, 100'000'00, 0, 100'000'00, 76'000'00, 0.76},
      // Deductions above net income: no taxable income, ratio 0.
      {"no taxable income", kQuebec, 10'000'00, 10'000'00, 20'000'00, 0, 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool kind0 = c.province == kQuebec;
    Load(c.province, c.allocated, kind0 ? 0.6 : 0.4, 0.1, c.netIncome);
    R(kind0 ? kResAdditionalDeductionCode9Que : kResDeductionAmountTp1Line1200) = c.deduction;
    R(kQueLine401TaxTaxableIncome) = 20'000'00;
    R(kQueLine399CreditsAmount) = 2'000'00;
    P().PoliticalCredits[1] = 100'00;
    EXPECT_DOUBLE_EQ(CalcQueMultiJurisTax(0), c.ratio);
    EXPECT_EQ(R(kResTaxableIncome), c.taxable);
    EXPECT_EQ(R(kResTaxableIncomeAttributableQue), c.quebecTaxable);
    // Tax share = (20,000 - 2,000) x ratio, less the 100.00 credit.
    const int64_t share = static_cast<int64_t>(18'000'00 * c.ratio + 0.5);
    EXPECT_EQ(R(kResQueTaxAfterCreditsSeveral), share - 100'00);
  }
}

// A kind 0 person takes over the spouse's negative Quebec tax by the
// ratio: the spouse's result 673 when the spouse's income is allocated
// too, else the spouse's TP-1 line 430.  Kind 0, T 100,000 with Quebec
// share 0.5 and none elsewhere: P 50,000, taxable 100,000, Quebec taxable
// 50,000, ratio 0.5; tax share (20,000 - 2,000) x 0.5 = 9,000.
TEST_F(QueMultiJuris, SpousePart) {
  const struct {
    const char* what;
    uint8_t spouseMultiJuris;
    int64_t spouse673, spouse430;
    int64_t expected1655;
  } cases[] = {
      {"spouse allocated too", 1, -1'000'00, 0, 9'000'00 - 500'00},
      {"spouse by line 430", 0, -1'000'00, -800'00, 9'000'00 - 400'00},
      {"spouse owing tax", 0, 0, 300'00, 9'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(kQuebec, 100'000'00, 0.5, 0.0, 100'000'00);
    CoupleFlag = 1;
    PersonSlots[1].MultiJurisFlag = c.spouseMultiJuris;
    PersonSlots[1].results[kResQueTaxAfterCreditsSeveral] = c.spouse673;
    PersonSlots[1].results[kQueLine430] = c.spouse430;
    R(kQueLine401TaxTaxableIncome) = 20'000'00;
    R(kQueLine399CreditsAmount) = 2'000'00;
    CalcQueMultiJurisTax(0);
    EXPECT_EQ(R(kResQueTaxAfterCreditsSeveral), 9'000'00);
    EXPECT_EQ(R(kResQueTaxSeveralJurisdictions), c.expected1655);
    CoupleFlag = 0;
  }
}

// A Quebec resident for part of the year: the income left unallocated (D)
// is measured against the federal allocated total in the passes and
// against the Quebec return's only in the final pass.  Net income 60,000;
// federal total 40,000, Quebec return's 50,000 with share 0.5.
//   Pass:  D = 20,000, T = 70,000, Q = 25,000 + 20,000 = 45,000; taxable
//          60,000 below T: 60,000 x 45,000 / 70,000 = 38,571.43.
//   Final: D = 10,000, T = 60,000, Q = 35,000 = Quebec taxable income;
//          ratio 35,000 / 60,000; tax share (12,000 - 2,000) x ratio =
//          5,833.33 = result 257 (no credits, no spouse); pages A43, A85.
TEST_F(QueMultiJuris, PartYearResidentFinalPass) {
  Load(kQuebec, 50'000'00, 0.5, 0.0, 60'000'00);
  P().MultiJurisFlag = 0;
  P().ResidencyFlags = 0x01;
  P().AllocatedTotal[0] = 40'000'00;
  P().IdTexts[kIdTextCity] = "Gatineau";
  P().IdNumbers[kIdValueProvince] = kQuebec;
  R(kQueLine401TaxTaxableIncome) = 12'000'00;
  R(kQueLine399CreditsAmount) = 2'000'00;
  R(kResQueTaxPersonResidentQue) = 1;  // not written by the passes
  CalcQueMultiJurisTax(0);
  EXPECT_EQ(R(kResTaxableIncomeAttributableQue), 38'571'43);
  EXPECT_EQ(R(kResQueTaxPersonResidentQue), 1);

  const auto pages = Print([] { CalcQueMultiJurisTax(1); });
  EXPECT_EQ(R(kResTaxableIncomeAttributableQue), 35'000'00);
  EXPECT_EQ(R(kResQueTaxPersonResidentQue), 5'833'33);
  const fedpage::Page* a43 = fedpage::Find(pages, "A43");
  const fedpage::Page* a85 = fedpage::Find(pages, "A85");
  ASSERT_NE(a43, nullptr);
  ASSERT_NE(a85, nullptr);
  EXPECT_EQ(a43->Text(3), "Gatineau (QC)");
  EXPECT_EQ(a43->At(5), 35'000'00);
  EXPECT_EQ(a43->At(6), 25'000'00);
  EXPECT_EQ(a43->At(7), 60'000'00);
  EXPECT_EQ(a43->At(19), 60'000'00);
  EXPECT_EQ(a85->At(22), 35'000'00);
  EXPECT_EQ(a85->At(230), 35'000'00);
  EXPECT_EQ(a85->At(37), 5'833'33);
  EXPECT_EQ(a85->At(400), 5'833'33);
}

// A kind 0 person in the final pass: pages A45 and A84, result 257.
// T 100,000 with Quebec share 0.6 and 0.1 outside: P 30,000, O 10,000;
// taxable 100,000 (not below T): Quebec taxable 70,000, ratio 0.7; tax
// share 18,000 x 0.7 = 12,600 less line 424 of 600: result 257 12,000.
TEST_F(QueMultiJuris, QuebecResidentPages) {
  Load(kQuebec, 100'000'00, 0.6, 0.1, 100'000'00);
  R(kQueLine401TaxTaxableIncome) = 20'000'00;
  R(kQueLine399CreditsAmount) = 2'000'00;
  R(kQueLine424Credit) = 600'00;
  const auto pages = Print([] { CalcQueMultiJurisTax(1); });
  const fedpage::Page* a45 = fedpage::Find(pages, "A45");
  const fedpage::Page* a84 = fedpage::Find(pages, "A84");
  ASSERT_NE(a45, nullptr);
  ASSERT_NE(a84, nullptr);
  EXPECT_EQ(a45->At(6), 30'000'00);
  EXPECT_EQ(a45->At(8), 10'000'00);
  EXPECT_EQ(a84->At(22), 70'000'00);
  EXPECT_EQ(a84->At(43), 12'600'00 - 600'00);
  EXPECT_EQ(R(kResQueTaxPersonResidentQue), 12'000'00);
}

// The user's MultiJurisOV record gives Ontario 60% of the business income
// on the federal return and, by its second percentage, 30% on the Quebec
// return.  A Quebec resident (kind 0) whose 100,000.00 were allocated to
// Quebec: the dispatch leaves Quebec 70% of the Quebec return, so T
// 100,000, Q 70,000, P 30,000; taxable income 100,000 (no deduction) is
// not below T: Quebec taxable income 100,000 - 30,000 = 70,000, ratio 0.7.
// Without the second percentage the Quebec return would keep all of it.
TEST_F(QueMultiJuris, TheUsersSecondPercentageSplitsTheQuebecReturn) {
  Person(testsupport::StreamItem(12835, "60 6") + testsupport::StreamItem(9951, "30"));
  P().IdNumbers[kIdValueProvResidence] = kQuebec;
  for (int k = 0; k < 2; ++k) {
    P().AllocatedTotal[k] = 100'000'00;
    P().AllocationShares[k][kQuebec] = 1.0;
  }
  R(kLine236NetIncome) = 100'000'00;
  R(kQueLine275NetIncome) = 100'000'00;
  CalcProvTax(1);
  EXPECT_DOUBLE_EQ(P().AllocationSharesUsed[0][kOntario], 0.6);
  EXPECT_DOUBLE_EQ(P().AllocationSharesUsed[1][kOntario], 0.3);
  EXPECT_EQ(P().MultiJurisFlag, 1);
  EXPECT_DOUBLE_EQ(CalcQueMultiJurisTax(0), 0.7);
  EXPECT_EQ(R(kResTaxableIncome), 100'000'00);
  EXPECT_EQ(R(kResTaxableIncomeAttributableQue), 70'000'00);

  // A second percentage of 130 is refused with the allocation warning: the
  // record counts for neither return, and Quebec keeps the whole of both.
  Person(testsupport::StreamItem(12835, "60 6") + testsupport::StreamItem(9951, "130"));
  P().IdNumbers[kIdValueProvResidence] = kQuebec;
  for (int k = 0; k < 2; ++k) {
    P().AllocatedTotal[k] = 100'000'00;
    P().AllocationShares[k][kQuebec] = 1.0;
  }
  R(kLine236NetIncome) = 100'000'00;
  R(kQueLine275NetIncome) = 100'000'00;
  CalcProvTax(1);
  EXPECT_GT(P().WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions], 0);
  EXPECT_DOUBLE_EQ(P().AllocationSharesUsed[0][kOntario], 0.0);
  EXPECT_DOUBLE_EQ(P().AllocationSharesUsed[1][kQuebec], 1.0);
}

// A return for rental income only (bit 0x04) without allocated income
// gets no pages and keeps result 257.
TEST_F(QueMultiJuris, RentalOnlyWithoutPages) {
  Load(kOntario, 50'000'00, 0.5, 0.0, 50'000'00);
  P().MultiJurisFlag = 0;
  P().ResidencyFlags = 0x04;
  R(kResQueTaxPersonResidentQue) = 1;
  const auto pages = Print([] { CalcQueMultiJurisTax(1); });
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(R(kResQueTaxPersonResidentQue), 1);
}

}  // namespace
