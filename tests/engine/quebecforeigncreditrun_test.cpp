// The Quebec foreign tax credit (form TP-772) through the real engine in
// test mode: the 48,000.00 employee of tests/fixtures/quebecalone (member
// 2: RL-1 box A 48,000.00, QPP 1,861.20 and EI 760.50 at their 2005 maxima,
// TP-1 lines 395 = 9,330.00 and 399 = 406 = 1,866.00) with foreign income
// taxed abroad (tests/fixtures/foreigncreditqc).  The credit reaches form
// 25000 lines 409 and 412 and TP-1 line 413, and pages A47, A49 and A62 are
// written for the country.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecForeignCreditRunTest : public testmoderun::TestModeRun {
 protected:
  void RunMember(int member) {
    WriteSetup();
    LoadMembers("foreigncreditqc", member);
    ASSERT_EQ(Run({std::to_string(member)}), 0);
  }
  static int64_t At(const std::map<int, int64_t>& r, int entry) { return r.count(entry) ? r.at(entry) : 0; }
  static int64_t Field(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    return page.count(field) ? page.at(field) : 0;
  }
};

// Member 1: a T5 of 2,000.00 of United States interest, 300.00 (15 %)
// withheld.  By hand, from the official 2005 figures:
//   federal: line 260 = 50,000.00; tax 5,339.00 + (50,000 - 35,595) x 22 %
//     = 8,508.10; credits 15 % x (8,648.00 + 1,861.20 + 760.50) = 1,690.46;
//     line 429 = 6,817.64; the Quebec abatement 16.5 % = 1,124.91 leaves
//     5,692.73 for the credit; limit trunc(2,000 / 50,000 x 5,692.73) =
//     trunc(227.709) = 227.70, below the 300.00 paid: line 405 = 227.70;
//   Quebec: TP-1 line 130 = 2,000.00; lines 199 = 275 = 299 = 50,000.00;
//     line 401 = 4,484.80 + 20 % x (50,000 - 28,030) = 8,878.80;
//     TP-772 line 10 = 8,878.80 - 1,866.00 = 7,012.80; the base is line 275,
//     50,000.00 (no line 290 to 297); the tax left after the federal credit
//     300.00 - 227.70 = 72.30; limit trunc(2,000 / 50,000 x 7,012.80) =
//     trunc(280.512) = 280.51; credit 72.30;
//   form 25000 line 412 = 1,866.00 + 72.30 = 1,938.30; TP-1 line 413 =
//     8,878.80 - 1,938.30 = 6,940.50.
// The two credits take the whole 300.00, so nothing is deducted from
// income for the tax not credited (TP-1 line 250 stays empty).
TEST_F(QuebecForeignCreditRunTest, UnitedStatesInterestTakesWhatTheFederalCreditLeaves) {
  RunMember(1);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kResForeignCreditLine405), 227'70);
  EXPECT_EQ(At(r, kQueLine275NetIncome), 50'000'00);
  EXPECT_EQ(At(r, kQueLine250OtherDeductions), 0);
  EXPECT_EQ(At(r, kQueLine401TaxTaxableIncome), 8'878'80);
  EXPECT_EQ(At(r, kResQueTaxForForeignCredit), 7'012'80);
  EXPECT_EQ(At(r, kResProvForeignTaxCredit), 72'30);
  EXPECT_EQ(At(r, kQueForm25000Line412), 1'938'30);
  EXPECT_EQ(At(r, kQueLine413), 6'940'50);

  const auto a47 = PageAmounts(1, "A47");
  EXPECT_EQ(Field(a47, 1), 8'878'80);   // line 1, TP-1 line 401
  EXPECT_EQ(Field(a47, 4), 1'866'00);   // line 5, TP-1 line 406
  EXPECT_EQ(Field(a47, 7), 7'012'80);   // line 10
  EXPECT_EQ(Field(a47, 30), 50'000'00); // net income
  EXPECT_EQ(Field(a47, 35), 50'000'00); // income base
  const auto a49 = PageAmounts(1, "A49");
  EXPECT_EQ(Field(a49, 8), 300'00);     // non-business tax paid
  EXPECT_EQ(Field(a49, 20), 227'70);    // the federal credit
  EXPECT_EQ(Field(a49, 21), 72'30);     // creditable
  EXPECT_EQ(Field(a49, 22), 2'000'00);  // non-business income
  EXPECT_EQ(Field(a49, 48), 280'51);    // limit
  EXPECT_EQ(Field(a49, 37), 72'30);     // non-business credit
  EXPECT_EQ(Field(PageAmounts(1, "A62"), 67), 72'30);  // the country's credits
  EXPECT_EQ(Field(PageAmounts(1, "Q04"), 413), 6'940'50);
}

// Member 2: business income of 10,000.00 earned in France, 1,000.00 of
// income tax paid there, no credit carried forward.  By hand:
//   TP-1 line 164 = 10,000.00; lines 199 = 275 = 299 = 58,000.00;
//   line 401 = 10,092.80 + 24 % x (58,000 - 56,070) = 10,556.00;
//   TP-772 line 10 = 10,556.00 - 1,866.00 = 8,690.00;
//   Quebec's 45 % of the business tax: 450.00 available; limit
//     trunc(10,000 / 58,000 x 8,690.00) = trunc(1,498.275) = 1,498.27;
//     credit 450.00, nothing left unused;
//   form 25000 lines 409 = 450.00 and 412 = 1,866.00 + 450.00 = 2,316.00;
//     TP-1 line 413 = 10,556.00 - 2,316.00 = 8,240.00.
// No non-business amount: page A49 holds no amount.
TEST_F(QuebecForeignCreditRunTest, BusinessTaxGivesQuebecItsShare) {
  RunMember(2);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueLine164BusinessIncomeTotal), 10'000'00);
  EXPECT_EQ(At(r, kQueLine401TaxTaxableIncome), 10'556'00);
  EXPECT_EQ(At(r, kResProvForeignTaxCredit), 450'00);
  EXPECT_EQ(At(r, kQueForm25000Line412), 2'316'00);
  EXPECT_EQ(At(r, kQueLine413), 8'240'00);

  const auto a47 = PageAmounts(2, "A47");
  EXPECT_EQ(Field(a47, 7), 8'690'00);
  EXPECT_EQ(Field(a47, 35), 58'000'00);
  EXPECT_TRUE(PageAmounts(2, "A49").empty());
  const auto a62 = PageAmounts(2, "A62");
  EXPECT_EQ(Field(a62, 38), 1'000'00);  // business tax paid
  EXPECT_EQ(Field(a62, 61), 450'00);    // Quebec's share
  EXPECT_EQ(Field(a62, 56), 450'00);    // available
  EXPECT_EQ(Field(a62, 60), 1'498'27);  // limit
  EXPECT_EQ(Field(a62, 94), 450'00);    // business credit
  EXPECT_EQ(Field(a62, 95), 0);         // unused
  EXPECT_EQ(Field(PageAmounts(2, "Q04"), 413), 8'240'00);
}

}  // namespace
