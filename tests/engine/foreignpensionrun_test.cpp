// Foreign income entries (section 26) on the deduction and pension lines of
// both returns, through the engine in test mode.  First an Ontario and a
// Quebec employee with a United States social security pension (type 1,
// country 1) of 10,000.00 and Irish investment income of 2,000.00 with
// 500.00 of carrying charges; no entry gives an exchange rate and neither
// person converts United States dollars (US-Convert no), so the amounts are
// Canadian dollars.  The 2005 rules: the pension goes on T1 line 115 (TP-1
// line 122) in full, the 15% the treaty exempts is deducted on T1 line 256
// (TP-1 line 297) and the rest counts for the pension amount (line 314),
// the carrying charges on T1 line 221 (TP-1 line 231).  Then foreign
// employment expenses and adjustments, and exchange rates that are no rate.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ForeignPensionRunTest : public testmoderun::TestModeRun {
 protected:
  std::map<int, int64_t> Results(const char* folder) {
    WriteSetup();
    LoadMembers(folder, 1);
    EXPECT_EQ(Run({"1"}), 0);
    return ResultsPage(1);
  }
};

struct LineCase {
  int entry;
  int64_t amount;
};

void ExpectEntries(const std::map<int, int64_t>& r, std::initializer_list<LineCase> cases) {
  ASSERT_FALSE(r.empty());
  for (const LineCase& c : cases) {
    const auto it = r.find(c.entry);
    EXPECT_EQ(it == r.end() ? 0 : it->second, c.amount) << "entry " << c.entry;
  }
}

// The Ontario employee of tests/fixtures/foreignlines (T4 of 45,000.00,
// credits of CPP 1,861.20 and EI 760.50).  By hand:
//   line 115 = 10,000.00; line 121 = 2,000.00;
//   line 150 = 45,000.00 + 10,000.00 + 2,000.00 = 57,000.00;
//   line 221 = 500.00 = line 233; line 236 = 57,000.00 - 500.00 = 56,500.00;
//   line 256 = 15% x 10,000.00 = 1,500.00; line 260 = 55,000.00;
//   line 314: the pension less its exempt part, 8,500.00, capped at 1,000.00;
//   tax = 5,339.00 (the chart's whole dollars on the first 35,595.00) +
//     (55,000 - 35,595) x 22% = 5,339.00 + 4,269.10 = 9,608.10;
//   credits 15% x (8,648.00 + 1,861.20 + 760.50 + 1,000.00) = 15% x
//     12,269.70 = 1,840.455, 1,840.46; line 420 = 7,767.64.
TEST_F(ForeignPensionRunTest, AUnitedStatesPensionAndCarryingChargesOnTheFederalReturn) {
  ExpectEntries(Results("foreignpension"), {
                                               {kLine115OtherPensions, 10'000'00},
                                               {kLine121InterestIncome, 2'000'00},
                                               {kLine150TotalIncome, 57'000'00},
                                               {kLine221CarryingCharges, 500'00},
                                               {kLine233TotalDeductions, 500'00},
                                               {kLine236NetIncome, 56'500'00},
                                               {kLine256AdditionalDeductions, 1'500'00},
                                               {kLine260TaxableIncome, 55'000'00},
                                               {kLine314PensionIncome, 1'000'00},
                                               {kLine420NetTax, 7'767'64},
                                           });
}

// The Quebec employee of tests/fixtures/foreignlinesqc (T4 and RL-1 of
// 20,000.00) with the same entries, and 1,000.00 from a United States
// retirement account (type 4, country 1): the federal return takes it on
// line 115, kept out of the pension amount, the Quebec return on line 154.
// One income value serves both returns.  By hand, TP-1: line 122 =
// 10,000.00; line 130 = 2,000.00; line 154 = 1,000.00; line 199 = 20,000.00
// + 10,000.00 + 2,000.00 + 1,000.00 = 33,000.00; line 231 = 500.00; line
// 275 = 32,500.00; line 297 = 1,500.00; line 299 = 31,000.00.  T1: line 115
// = 11,000.00, line 150 = 33,000.00, line 221 = 500.00, line 236 =
// 32,500.00, line 256 = 1,500.00, line 260 = 31,000.00.
TEST_F(ForeignPensionRunTest, TheQuebecReturnTakesThePensionAndTheCharges) {
  ExpectEntries(Results("foreignpensionqc"), {
                                                 {kQueLine122, 10'000'00},
                                                 {kQueLine130InterestIncome, 2'000'00},
                                                 {kQueLine154OtherIncome, 1'000'00},
                                                 {kQueLine199TotalIncome, 33'000'00},
                                                 {kQueLine231, 500'00},
                                                 {kQueLine275NetIncome, 32'500'00},
                                                 {kQueLine297SumDeductionAmounts, 1'500'00},
                                                 {kQueLine299TaxableIncome, 31'000'00},
                                                 {kLine115OtherPensions, 11'000'00},
                                                 {kLine150TotalIncome, 33'000'00},
                                                 {kLine221CarryingCharges, 500'00},
                                                 {kLine236NetIncome, 32'500'00},
                                                 {kLine256AdditionalDeductions, 1'500'00},
                                                 {kLine260TaxableIncome, 31'000'00},
                                             });
}

// The Quebec employee with Irish employment income of 3,000.00, employment
// expenses of codes 2, 4 and 5 (100.00, 200.00, 300.00), a Quebec deduction
// for employment outside Canada of 400.00 and adjustments (Add-Deduct.f) of
// code 1 (50.00 federal, 60.00 Quebec), code 3 (70.00 Quebec) and code 2
// (80.00 Quebec).  By hand: T1 line 229 = TP-1 line 207 = 600.00; line 256
// = 50.00; TP-1 line 297 = 60.00 + 70.00 + 80.00 + 400.00 = 610.00.  T1:
//   line 150 = 23,000.00, line 236 = 22,400.00, line 260 = 22,350.00.
//   TP-1: line 199 = 23,000.00, line 275 = 22,400.00, line 299 = 21,790.00.
TEST_F(ForeignPensionRunTest, ForeignDeductionsOnBothReturns) {
  ExpectEntries(Results("foreignadjustqc"), {
                                                {kLine229DeductionsTotal, 600'00},
                                                {kLine150TotalIncome, 23'000'00},
                                                {kLine236NetIncome, 22'400'00},
                                                {kLine256AdditionalDeductions, 50'00},
                                                {kLine260TaxableIncome, 22'350'00},
                                                {kQueLine207EmploymentDeductions, 600'00},
                                                {kQueLine199TotalIncome, 23'000'00},
                                                {kQueLine275NetIncome, 22'400'00},
                                                {kQueLine297SumDeductionAmounts, 610'00},
                                                {kQueLine299TaxableIncome, 21'790'00},
                                            });
}

// Four Irish investment entries of 100.00, each with 10.00 of tax, at the
// exchange rates 0, -1.25, "abc" and 1.5: a rate that is not a positive
// number is not a rate, and such an entry is taken in Canadian dollars as
// one without a rate (country 12).  By hand: line 121 = 100.00 + 100.00 +
// 100.00 + 150.00 = 450.00; the tax paid 10.00 x 3 + 15.00 = 45.00 is within
// 15% of each entry's income, so line 431 (non-business tax paid) = 45.00.
TEST_F(ForeignPensionRunTest, AnExchangeRateThatIsNoPositiveNumberIsRefused) {
  ExpectEntries(Results("foreignrates"), {
                                             {kLine121InterestIncome, 450'00},
                                             {kResNonBusTaxPaidLine431, 45'00},
                                         });
}

}  // namespace
