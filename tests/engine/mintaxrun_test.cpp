// The minimum taxes through the real engine: a test-mode run of an
// employee whose resource deductions wipe out the taxable income, read back
// from the federal transmission, the stored results and pages S13 and S14;
// the Quebec minimum tax of a Quebec employee who sells small business
// shares under the capital gains deduction (pages A26 to A28, TP-1 line
// 432 and next year's record); and an Ontario employee who brings an
// Ontario minimum tax carry-over into the year (pages SA9 and S37, T1 line
// 428), and one whose minimum tax of the year makes an Ontario carry-over
// for later years; and the federal minimum tax of an investor whose tax
// shelters, rental partnership and resource pools fill the additions of
// page S13 beside a capital gains deduction; and the Quebec worksheet of a
// Quebec employee whose partnership slips fill its lines 104 to 139.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/history_decoder.h"

namespace {

class MinTaxRunTest : public testmoderun::TestModeRun {
 protected:
  using TestModeRun::At;
  static int64_t At(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    return page.count(field) ? page.at(field) : 0;
  }
  // Every amount of field on page code, in the order written (a field that
  // a page repeats row by row).
  std::vector<int64_t> FieldRows(uint32_t member, const std::string& code, uint16_t field) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<int64_t> rows;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.field == field) rows.push_back(r.amount);
    }
    return rows;
  }
};

// An Ontario employee, born 1961, single: one T4 of 150,000.00 with CPP at
// its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20, EI at its maximum
// 39,000.00 x 1.95% = 760.50, 40,000.00 of tax deducted, and a pool of
// exploration expenses of 150,000.00 deducted in full (line 224).  By hand,
// from the official 2005 figures:
//   line 260 = 150,000.00 - 150,000.00 = 0: no regular federal tax, line
//     429 = 0;
//   line 350 = (8,648.00 + 1,861.20 + 760.50) x 15% = 1,690.455, 1,690.46;
//   minimum tax: the resource deductions are added back, adjusted taxable
//     income 150,000.00; less the 40,000.00 exemption, 110,000.00 x 15% =
//     16,500.00; less the basic minimum tax credit 1,690.46 (line 350, no
//     transferred amounts) = 14,809.54, the minimum amount;
//   regular tax 0, so 14,809.54 of minimum tax is payable: line 417 =
//     14,809.54 (the federal tax of the minimum tax worksheet), line 420 =
//     14,809.54;
//   carry-forward earned = 14,809.54 - basic federal tax 0 = 14,809.54.
TEST_F(MinTaxRunTest, ResourceDeductionsBringMinimumTax) {
  WriteSetup();
  LoadMembers("mintax", 1);
  ASSERT_EQ(Run({"1"}), 0);
  testmoderun::ExpectLines(TransmittedLines(1, false),
                           {{"224", "150000"}, {"260", ""}, {"350", "1690"}, {"417", "1480954"}},
                           "the employee");
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine429BasicFederalTax), 0);
  EXPECT_EQ(at(kResMinTaxMinimumAmount), 14'809'54);
  EXPECT_EQ(at(kResMinTaxAdditional), 14'809'54);
  EXPECT_EQ(at(kResMinTaxFederalTax), 14'809'54);
  EXPECT_EQ(at(kResMinTaxCarryForwardEarned), 14'809'54);
  EXPECT_EQ(at(kLine420NetTax), 14'809'54);

  auto s14 = PageAmounts(1, "S14");
  EXPECT_EQ(s14[48], 150'000'00);
  EXPECT_EQ(s14[50], 110'000'00);
  EXPECT_EQ(s14[53], 16'500'00);
  EXPECT_EQ(s14[59], 14'809'54);
}

// A Quebec employee, born 1968, single: one T4 and RL-1 of 48,000.00 with
// QPP at its maximum 1,861.20 and EI at its maximum 760.50, 7,500.00 of
// Quebec tax deducted, and qualified small business shares sold for
// 600,000.00 at a cost of 100,000.00 (tests/fixtures/quesmallbizmintax).
// By hand, from the official 2005 Quebec figures:
//   gain 500,000.00; form 27000 line 98 = TP-1 line 139 = 250,000.00; the
//     capital gains deduction takes all of it (line 292 = 250,000.00, the
//     lifetime room 500,000.00 x 1/2): line 275 = 298,000.00, line 299 =
//     48,000.00;
//   line 401 = 4,484.80 + (48,000 - 28,030) x 20% = 8,478.80; line 399 =
//     20% x (6,365.00 + line 356 3,621.70: QPP 1,861.20 + EI 760.50 + the
//     health services fund contribution of 1,000.00 on the gain) = 1,997.34;
//     regular tax (form 25000 line 10) = 8,478.80 - 1,997.34 = 6,481.46;
//   minimum tax (form 39000): line 1 = 298,000.00 - 250,000.00 = 48,000.00;
//     line 84 = 250,000.00 = line 8, half of it added: line 18 = line 22 =
//     173,000.00; less the 40,000.00 exemption, line 24 = 133,000.00;
//     x 16% = 21,280.00 (line 26); less line 399, line 28 = line 30 =
//     line 32 = 19,282.66, above the regular tax: TP-1 line 432 =
//     19,282.66;
//   this year's carry-over: line 55 = the regular tax 6,481.46 = line 57;
//     line 58 = 19,282.66 - 6,481.46 = 12,801.20 = lines 60 and 62, kept
//     for next year in section 187 (Quebec, jurisdiction 1) under 2005.
TEST_F(MinTaxRunTest, QuebecMinimumTaxOfASmallBusinessGain) {
  WriteSetup();
  LoadMembers("quesmallbizmintax", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueForm27000Line98), 250'000'00);
  EXPECT_EQ(At(r, kQueLine292), 250'000'00);
  EXPECT_EQ(At(r, kQueLine299TaxableIncome), 48'000'00);
  EXPECT_EQ(At(r, kQueForm25000Line10), 6'481'46);
  EXPECT_EQ(At(r, kResQueMinTaxExcess), 19'282'66);
  EXPECT_EQ(At(r, kQueLine432), 19'282'66);
  EXPECT_EQ(At(r, kResQueMinTaxLine62), 12'801'20);
  // The entries the summaries show: line 30, this year's balance (line 58)
  // and line 60.
  EXPECT_EQ(At(r, kResEntry96), 19'282'66);
  EXPECT_EQ(At(r, kResEntry1181), 12'801'20);
  EXPECT_EQ(At(r, kResEntry526), 12'801'20);

  const auto a26 = PageAmounts(1, "A26");
  EXPECT_EQ(At(a26, 1), 48'000'00);
  EXPECT_EQ(At(a26, 18), 173'000'00);
  EXPECT_EQ(At(a26, 24), 133'000'00);
  EXPECT_EQ(At(a26, 26), 21'280'00);
  EXPECT_EQ(At(a26, 30), 19'282'66);
  EXPECT_EQ(At(a26, 32), 19'282'66);
  const auto a27 = PageAmounts(1, "A27");
  EXPECT_EQ(At(a27, 42), 6'481'46);  // the regular tax compared
  EXPECT_EQ(At(a27, 58), 12'801'20);
  EXPECT_EQ(At(a27, 62), 12'801'20);
  EXPECT_EQ(At(PageAmounts(1, "A28"), 84), 250'000'00);

  const std::string stored = Stored(kFileHistory, 1);
  const auto item = [](uint16_t code, const std::string& text) {
    return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)} + text + '\0';
  };
  constexpr uint16_t kAmtCf = 14590;        // AMT-CF: the instance's jurisdiction
  constexpr uint16_t kAmountCfAmt = 14591;  // Amount-CF.amt: a balance and its year
  EXPECT_NE(stored.find(item(kAmtCf, "1") + item(kAmountCfAmt, "12801.20^ 2005")), std::string::npos);
}

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP and
// EI at their maximum (1,861.20 and 760.50), and an Ontario minimum tax
// carry-over of 300.00 from 2003 (section 187, jurisdiction 6;
// tests/fixtures/ontmintaxcarry).  By hand, from the 2005 Ontario figures
// (the figures of tests/engine/ontariorun_test.cpp): Ontario tax 2,058.00 +
// 10,990.00 x 9.15% = 3,063.59; credits (8,196.00 + 1,861.20 + 760.50) x
// 6.05% = 654.47; the base the carry-over may reduce B = 2,409.12 (no
// dividends, no overseas credit).  No federal carry-forward, so the first
// two parts give nothing and row 43 = the least of B and 300.00 = 300.00 =
// row 47 = Ontario line 6154.  T1 line 428 = 2,409.12 - 300.00 = 2,109.12,
// no surtax or reduction, plus the health premium 450.00 = 2,559.12 (it is
// 2,859.12 without the carry-over).
TEST_F(MinTaxRunTest, OntarioCarryOverReducesTheOntarioTax) {
  WriteSetup();
  LoadMembers("ontmintaxcarry", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kResOntarioMinTaxCarryOver), 300'00);
  EXPECT_EQ(At(r, kProvForm57000Line6154OntarioMinTax), 300'00);
  EXPECT_EQ(At(r, kLine428ProvTerritorialTax), 2'559'12);

  const auto sa9 = PageAmounts(1, "SA9");
  EXPECT_EQ(At(sa9, 38), 3'063'59);  // T
  EXPECT_EQ(At(sa9, 231), 654'47);   // C
  EXPECT_EQ(At(sa9, 40), 2'409'12);  // B
  const auto s37 = PageAmounts(1, "S37");
  EXPECT_EQ(At(s37, 65), 300'00);  // row 43
  EXPECT_EQ(At(s37, 69), 300'00);  // row 47
}

// The employee of ResourceDeductionsBringMinimumTax (an Ontario resident)
// who also brings the Ontario carry-over of 300.00 from 2003
// (tests/fixtures/ontmintaxyear).  By hand, from the official 2005
// figures: the federal minimum tax above the regular tax (row 95) is
// 14,809.54; the Ontario additional tax for minimum tax purposes is 40.33%
// of it = 5,972.687, 5,972.69, the Ontario carry-over that arises this year.
// A year with minimum tax applies no carry-over (the third part of the
// carry-over worksheet needs no minimum tax), so the 300.00 of 2003 is kept.
// Next year's record: section 187 of Ontario (jurisdiction 6) with
// 5,972.69 of 2005 and 300.00 of 2003; section 170 kind 5 with 5,972.69 of
// 2005; the federal carry-over of 14,809.54 of 2005 beside them.
TEST_F(MinTaxRunTest, OntarioMinimumTaxOfTheYearIsCarried) {
  WriteSetup();
  LoadMembers("ontmintaxyear", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kResMinTaxAdditional), 14'809'54);
  EXPECT_EQ(At(r, kResOntarioAdditionalTaxMinTax), 5'972'69);
  EXPECT_EQ(At(r, kResOntarioMinTaxCarryOver), 0);

  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(testsupport::HistorySections(stored, 187),
            (std::vector<std::string>{"14590:15|14591:14809.54^ 2005|",
                                      "14590:6|14592:5972.69^ 2005|14592:300.00^ 2003|"}));
  const auto history = testsupport::HistorySections(stored, 170);
  EXPECT_NE(std::find(history.begin(), history.end(), "14396:5|14453:5972.69^ 2005|"), history.end());
}

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP and
// EI at their maximum (1,861.20 and 760.50), qualified small business shares
// sold for 600,000.00 with a cost of 100,000.00, and the preference items of
// every kind the worksheet adds back:
//   - a tax-shelter partnership slip (limited partner): a film loss of
//     4,000.00 after an allowance of 5,000.00 (CCA code 5), 700.00 of
//     resource income (group 15), carrying charges of 1,300.00 of which
//     300.00 resource and 500.00 film;
//   - a rental partnership slip (general partner): a loss of 500.00 after an
//     allowance of 1,000.00 (CCA code 6), carrying charges of 2,500.00, all
//     rental;
//   - a resource pool of kind 5 of 2,000.00 (rate 100%, deducted on line
//     232) and a foreign pool (kind 4) of 10,000.00 with 600.00 of foreign
//     resource income (10% = 1,000.00, cut to the income: line 224 =
//     600.00);
//   - non-capital losses of 2004 of 3,000.00, of which 1,200.00 are loss
//     information of kind 8.
// The return, by hand from the official 2005 rules:
//   line 122 = -4,000.00 + 700.00 = -3,300.00; line 126 = -500.00; line 127
//     = 500,000.00 / 2 = 250,000.00; line 150 = 45,000 - 3,300 - 500 +
//     250,000 = 291,200.00;
//   deductions: line 221 = 1,300 + 2,500 = 3,800.00, line 224 = 600.00,
//     line 232 = 2,000.00; line 236 = 284,800.00;
//   cumulative net investment loss = 3,300 + 500 + 600 / 2 + 3,800 =
//     7,900.00 (no investment income), so line 254 = 250,000 - 7,900 =
//     242,100.00; line 252 = 3,000.00; line 260 = 39,700.00;
//   tax = 5,339.00 + (39,700 - 35,595) x 22% = 6,242.10; line 350 =
//     1,690.46; line 429 = 4,551.64.
// Minimum tax (page S13, then S14):
//   film property: row 2 = 5,000 - 4,000 (the loss is row 8's) + 500 =
//     1,500.00, row 3 = the income before the allowance -4,000 + 5,000 =
//     1,000.00, row 4 = 500.00;
//   rental property: row 5 = the rental carrying charges 2,500.00, row 6 =
//     the income before the allowance -500 + 1,000 = 500.00, row 7 =
//     2,000.00;
//   limited partnerships: row 8 = the film loss 4,000.00, row 10 = the
//     other carrying charges 1,300 - 300 - 500 = 500.00 above the slip's
//     other income of 0, row 11 = 4,500.00;
//   resource property: row 12 = line 224 600 + pool 5 2,000 + the slip's
//     resource charges 300 = 2,900.00, row 13 = 700.00, row 14 = 600.00,
//     row 15 = 1,300.00, row 16 = 1,600.00;
//   capital gains: 30% of the 500,000.00 gain = 150,000.00 (row 25);
//   row 26 = 39,700 + 500 + 2,000 + 4,500 + 1,600 + 150,000 = 198,300.00;
//   row 42 = the least of line 252 3,000, the losses available 3,000 and
//     the kind 8 losses 1,200 = 1,200.00; row 48 = 199,500.00;
//   (199,500 - 40,000) x 15% = 23,925.00 less 1,690.46 = 22,234.54, the
//     minimum amount, above the regular 4,551.64: the federal tax is
//     22,234.54 (line 417 and line 420), and 22,234.54 - 4,551.64 =
//     17,682.90 is carried forward.
TEST_F(MinTaxRunTest, TaxSheltersAndACapitalGainsDeductionBringMinimumTax) {
  WriteSetup();
  LoadMembers("mintaxshelter", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine122PartnershipIncome), -3'300'00);
  EXPECT_EQ(at(kLine126NetRentalIncome), -500'00);
  EXPECT_EQ(at(kLine221CarryingCharges), 3'800'00);
  EXPECT_EQ(at(kLine224ResourceDeductions), 600'00);
  EXPECT_EQ(at(kLine232OtherDeductions), 2'000'00);
  EXPECT_EQ(at(kLine236NetIncome), 284'800'00);
  EXPECT_EQ(at(kLine254CapitalGainsDeduction), 242'100'00);
  EXPECT_EQ(at(kLine252NonCapLosses), 3'000'00);
  EXPECT_EQ(at(kLine260TaxableIncome), 39'700'00);
  EXPECT_EQ(at(kLine429BasicFederalTax), 4'551'64);
  EXPECT_EQ(at(kResMinTaxMinimumAmount), 22'234'54);
  EXPECT_EQ(at(kResMinTaxFederalTax), 22'234'54);
  EXPECT_EQ(at(kLine420NetTax), 22'234'54);
  EXPECT_EQ(at(kResMinTaxCarryForwardEarned), 17'682'90);
  testmoderun::ExpectLines(TransmittedLines(1, false), {{"260", "39700"}, {"417", "2223454"}}, "the investor");

  const std::map<uint16_t, int64_t> rows = {
      {2, 1'500'00}, {3, 1'000'00}, {6782, 500'00},  {5, 2'500'00},  {6, 500'00},    {6783, 2'000'00},
      {8, 4'000'00}, {10, 500'00},  {6784, 4'500'00}, {12, 2'900'00}, {13, 700'00},  {14, 600'00},
      {15, 1'300'00}, {6786, 1'600'00}, {25, 150'000'00}, {26, 198'300'00}};
  auto s13 = PageAmounts(1, "S13");
  for (const auto& [row, amount] : rows) EXPECT_EQ(s13[row], amount) << "S13 row " << row;
  auto s14 = PageAmounts(1, "S14");
  EXPECT_EQ(s14[42], 1'200'00);
  EXPECT_EQ(s14[48], 199'500'00);
  EXPECT_EQ(s14[53], 23'925'00);
  EXPECT_EQ(s14[59], 22'234'54);
}

// A Quebec employee, born 1968, single, who asks for the minimum tax
// worksheet (Display-OV 5): one T4 and RL-1 of 45,000.00, three partnership
// slips and a resource pool (tests/fixtures/quemintaxshelter):
//   - a tax-shelter partnership slip (limited partner): a film loss of
//     4,000.00 after an allowance of 5,000.00 (CCA code 5), 700.00 of
//     resource income (group 15), carrying charges of 1,300.00 of which
//     300.00 resource and 500.00 film;
//   - a rental partnership slip (general partner): a loss of 500.00 after
//     an allowance of 1,000.00 (CCA code 6), carrying charges of 2,500.00,
//     all rental;
//   - a film partnership slip (general partner): a loss of 3,000.00 after
//     an allowance of 6,000.00 (CCA code 2), carrying charges of 1,500.00,
//     all film;
//   - a resource pool of kind 5 of 2,000.00, deducted at 100% (TP-1 line
//     250).
// By hand, from the 2005 Quebec rules for partnership slips and form 39000:
//   line 104: the limited partner's film allowance that made his loss,
//     Z = min(5,000, 4,000) = 4,000.00; his net result -4,000 + 700 + Z is
//     700.00, no further loss: line 95 = line 97 = 4,000.00 = line 104;
//   line 107: his carrying charges other than resource and film, 1,300 -
//     300 - 500 = 500.00, above his income of 0; line 108: the film
//     allowance left beside his loss, max(5,000 - 4,000 - 4,000, 0) = 0,
//     and his film charges 500.00: 500.00; S108 (line 109) = 1,000.00;
//   film property: the part of the general partner's allowance that made no
//     loss, 6,000 - 3,000 = 3,000.00 (line 112), his film charges 1,500.00
//     (line 116),
//     line 117 = 4,500.00, against the income before the allowance of both
//     film slips, (-4,000 + 5,000) + (-3,000 + 6,000) = 4,000.00 (line 118):
//     line 119 = 500.00;
//   resource property: line 122 = the resource charges 300.00, line 124 =
//     pool 5's 2,000.00, S = 2,300.00 (line 127); line 128 = the resource
//     income 700.00; line 131 = 1,600.00;
//   rental property: line 135 = the rental charges 2,500.00, line 138 = the
//     rental loss floored at 0, no restricted allowance: line 139 =
//     2,500.00;
//   the return: line 199 = 45,000 - 500 + 700 = 45,200.00; line 231 =
//     1,300 + 2,500 + 1,500 = 5,300.00; line 250 = the film allowances moved
//     off the losses 4,000 + 3,000 and pool 5's 2,000 = 9,000.00; form 34000:
//     investment expenses 4,000 (the limited partnership loss) + 5,300 =
//     9,300.00, investment income 700 + 5,000 (the limited partner's income
//     before the allowance) = 5,700.00, TP-1 line 260 = 3,600.00; line 275 =
//     line 299 = 45,200 - 14,300 + 3,600 = 34,500.00 = form 39000 line 1;
//   line 18 = 34,500 + 4,000 + 1,000 + 500 + 1,600 + 2,500 = 44,100.00; the
//     expenses line 260 already added back come off (line 20 = 3,600.00):
//     line 22 = 40,500.00, line 24 = 500.00, line 26 = 80.00, below the
//     credits of TP-1 line 399: no minimum tax, the pages carry the
//     nothing-due mark;
//   group 1010, the charges row of each slip behind line 107: 500.00
//     against an income of 0 for the limited partner, 0 for the others.
TEST_F(MinTaxRunTest, QuebecMinimumTaxOfPartnershipSlips) {
  WriteSetup();
  LoadMembers("quemintaxshelter", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueLine260), 3'600'00);
  EXPECT_EQ(At(r, kQueLine299TaxableIncome), 34'500'00);
  EXPECT_EQ(At(r, kResQueMinTaxSrc104), 4'000'00);
  EXPECT_EQ(At(r, kResQueMinTaxSrc127B), 2'000'00);
  EXPECT_EQ(At(r, kResQueMinTaxLine30), 0);

  const std::map<uint16_t, int64_t> lines = {
      {104, 4'000'00}, {107, 500'00},   {108, 500'00},   {109, 1'000'00}, {112, 3'000'00}, {116, 1'500'00},
      {117, 4'500'00}, {118, 4'000'00}, {119, 500'00},   {122, 300'00},   {124, 2'000'00}, {126, 0},
      {127, 2'300'00}, {128, 700'00},   {131, 1'600'00}, {135, 2'500'00}, {136, 0},        {137, 2'500'00},
      {138, 0},        {139, 2'500'00}};
  const auto a28 = PageAmounts(1, "A28");
  for (const auto& [line, amount] : lines) EXPECT_EQ(At(a28, line), amount) << "A28 line " << line;
  // The line 95 to 102 block once (group 1002), the charges rows in 1010.
  EXPECT_EQ(FieldRows(1, "A28", 95), (std::vector<int64_t>{4'000'00}));
  EXPECT_EQ(FieldRows(1, "A28", 1042), (std::vector<int64_t>{500'00, 0, 0}));
  EXPECT_EQ(FieldRows(1, "A28", 1041), (std::vector<int64_t>{0, 0, 0}));

  const auto a26 = PageAmounts(1, "A26");
  EXPECT_EQ(At(a26, 1), 34'500'00);
  EXPECT_EQ(At(a26, 3), 4'000'00);  // line 104
  EXPECT_EQ(At(a26, 4), 1'000'00);  // S108
  EXPECT_EQ(At(a26, 5), 500'00);    // D1
  EXPECT_EQ(At(a26, 6), 1'600'00);  // line 131
  EXPECT_EQ(At(a26, 7), 2'500'00);  // D2
  EXPECT_EQ(At(a26, 18), 44'100'00);
  EXPECT_EQ(At(a26, 20), 3'600'00);
  EXPECT_EQ(At(a26, 22), 40'500'00);
  EXPECT_EQ(At(a26, 24), 500'00);
  EXPECT_EQ(At(a26, 26), 80'00);
  EXPECT_EQ(At(a26, 28), 0);
}

}  // namespace
