// Deferred stock-option shares sold through the real engine: a test-mode
// run computes the return of an employee who brings forward a deferred
// stock-option benefit and disposes of some of the shares.  The T1 lines
// are read from the federal transmission, the results and page S36 from
// the stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class StockOptionRunTest : public testmoderun::TestModeRun {};

constexpr uint16_t kDefStockOpt = 14311;  // Def-StockOpt

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP at
// its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20, EI at its maximum
// 39,000.00 x 1.95% = 760.50, 8,000.00 of tax deducted and footnote 28
// (benefit deferred this year) of 2,000.00; a deferred benefit of
// 10,000.00 brought forward, of which 6,000.00 becomes taxable on the
// disposal of the shares.  By hand, from the official 2005 figures:
//   line 101 = 45,000.00 + 6,000.00 = 51,000.00 (the deferred benefit is
//     employment income in the year of disposal); line 150 = 51,000.00;
//   line 249 = 6,000.00 x 1/2 = 3,000.00;
//   line 260 = 51,000.00 - 3,000.00 = 48,000.00;
//   tax on 48,000.00 = 5,339.00 + (48,000 - 35,595) x 22% = 5,339.00 +
//     2,729.10 = 8,068.10;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70; line 350 = 15% of
//     it = 1,690.455, 1,690.46;
//   line 406 = 8,068.10 - 1,690.46 = 6,377.64, also lines 417 and 420;
//   Ontario (line 428), on the taxable income 48,000.00: tax 2,058.00 +
//     (48,000 - 34,010) x 9.15% = 2,058.00 + 1,280.085 = 3,338.085 ->
//     3,338.09; credits (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47;
//     3,338.09 - 654.47 = 2,683.62; no surtax (below 3,929.00), no
//     reduction (380.00 < 2,683.62); health premium 300.00 + 6% x
//     12,000.00 = 1,020.00, capped at 450.00; line 428 = 3,133.62;
//   line 479 = 0 (the sales tax credit 100.00 less 2% x 47,000.00);
//   line 435 = 6,377.64 + 3,133.62 = 9,511.26;
//   line 485 = 9,511.26 - 8,000.00 = 1,511.26 owing, no refund.
// The balance left, 10,000.00 + 2,000.00 - 6,000.00 = 6,000.00, is carried
// to next year; page S36 shows the balance brought forward 10,000.00 and
// with this year's deferral 12,000.00, and form 19000 lines 6520 = 2,000.00,
// 6521 = 6,000.00 and 6522 = 6,000.00.
TEST_F(StockOptionRunTest, DisposalOfDeferredSharesIsTaxedWithItsDeduction) {
  WriteSetup();
  LoadMembers("stockoption", 1);
  ASSERT_EQ(Run({"1"}), 0);
  testmoderun::ExpectLines(TransmittedLines(1, false),
                           {{"101", "51000"},
                            {"150", "51000"},
                            {"249", "3000"},
                            {"260", "48000"},
                            {"300", "8648"},
                            {"335", "11269"},
                            {"350", "1690"},
                            {"406", "637764"},
                            {"417", "637764"},
                            {"428", "313362"},
                            {"435", "951126"},
                            {"437", "800000"},
                            {"479", ""},
                            {"485", "151126"}},
                           "the employee");
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine101EmploymentIncome), 51'000'00);
  EXPECT_EQ(at(kLine249SecurityOptionsDeductions), 3'000'00);
  EXPECT_EQ(at(kLine260TaxableIncome), 48'000'00);
  EXPECT_EQ(at(kLine420NetTax), 6'377'64);

  auto s36 = PageAmounts(1, "S36");
  EXPECT_EQ(s36[1], 10'000'00);
  EXPECT_EQ(s36[3], 12'000'00);
  EXPECT_EQ(s36[6520], 2'000'00);
  EXPECT_EQ(s36[6521], 6'000'00);
  EXPECT_EQ(s36[6522], 6'000'00);

  // The balance left, 6,000.00, is stored once in the next-year history
  // (file 1006) as Def-StockOpt with the carried-value mark.
  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  std::vector<std::string> carried;
  std::string trace;
  for (size_t i = 0; i + 2 < stored.size();) {
    const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>(stored[i]) |
                                                static_cast<unsigned char>(stored[i + 1]) << 8);
    const size_t nul = stored.find('\0', i + 2);
    ASSERT_NE(nul, std::string::npos) << "an entry runs to its NUL";
    const std::string text = stored.substr(i + 2, nul - i - 2);
    trace += std::to_string(code) + ":" + text + "|";
    if (code == kDefStockOpt) carried.push_back(text);
    i = nul + 1;
  }
  EXPECT_EQ(carried, std::vector<std::string>{"6000.00^"}) << trace;
}

}  // namespace
