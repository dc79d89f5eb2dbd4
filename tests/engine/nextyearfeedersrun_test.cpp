// Amounts of the year that next year's return starts from, through the real
// engine: the investment tax credit that an employee cannot use this year is
// carried by year and kind in the stored history record; and the Quebec
// instalment estimate of an employee takes this year's refundable credits
// of TP-1 line 462, which lower the estimated net tax owing that the
// instalments and the history record keep.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/history_decoder.h"

namespace {

class NextYearFeedersRunTest : public testmoderun::TestModeRun {
 protected:
  using TestModeRun::At;
  static int64_t At(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    return page.count(field) ? page.at(field) : 0;
  }
};

// An Ontario employee, born 1970, single, eligible for the refund of the
// investment tax credit: one T4 of 18,000.00 with CPP (18,000 - 3,500) x
// 4.95% = 717.75 and EI 18,000 x 1.95% = 351.00; expenditures of 20,000.00
// of kind 9 (form line 6714, 10%) and 10,000.00 of kind 15 (form line 6717,
// 15%) (tests/fixtures/itccarry).  By hand, from the official 2005 figures:
//   federal tax 18,000 x 15% = 2,700.00; credits (8,648.00 + 717.75 +
//     351.00) x 15% = 1,457.51; line 406 = 1,242.49;
//   credits: 2,000.00 of the year (line 6714) and 1,500.00 of line 6717,
//     3,500.00 available; line 412 = the tax 1,242.49;
//   refund part: D = 2,000.00, E = 1,242.49 (the line 6717 credit first),
//     F = 0, G = 2,000.00, line 454 = 40% = 800.00; carried 3,500.00 -
//     800.00 - 1,242.49 = 1,457.51;
//   next year: kind 1 = (2,000 - 800) - 0 = 1,200.00, kind 2 = 1,500.00 -
//     1,242.49 = 257.51, both of 2005 (section 58); the line 6717 credit
//     used, 1,242.49, reduces next year's resource pool (section 98).
TEST_F(NextYearFeedersRunTest, TheUnusedInvestmentTaxCreditIsCarriedByKind) {
  WriteSetup();
  LoadMembers("itccarry", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kLine406BasicTax), 1'242'49);
  EXPECT_EQ(At(r, kResItcTotal), 3'500'00);
  EXPECT_EQ(At(r, kLine412InvestTaxCredit), 1'242'49);
  EXPECT_EQ(At(r, kLine454RefundableItc), 800'00);
  EXPECT_EQ(At(r, kResInvestTaxCreditBalanceCarried), 1'457'51);

  const std::string stored = Stored(kFileHistory, 1);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(testsupport::HistorySections(stored, 58),
            std::vector<std::string>{"12106:2005|12107:1200.00^ 1|12107:257.51^ 2|"});
  EXPECT_EQ(testsupport::HistorySections(stored, 98), std::vector<std::string>{"12522:1|14398:1242.49^|"});
}

// A Quebec employee, born 1968, single, paying by instalments on this
// year's tax (method 1): one T4 and RL-1 of 48,000.00 with QPP 1,861.20, EI
// 760.50 and 1,000.00 of Quebec tax deducted, adoption expenses of
// 12,000.00 and a Quebec research credit of 1,000.00
// (tests/fixtures/queinstalcredits).  By hand, from the official 2005
// Quebec figures:
//   TP-1 line 401 = 4,484.80 + (48,000 - 28,030) x 20% = 8,478.80; line 356
//     = the greater of 1,861.20 + 760.50 = 2,621.70 and the 2,965.00
//     minimum; line 399 = (6,365.00 + 2,965.00) x 20% = 1,866.00; line 432
//     = 6,612.80; the drug insurance premium (line 447) is the year's
//     maximum 507.50;
//   line 462: the adoption credit 30% x 12,000 = 3,600.00 and the research
//     credit 1,000.00;
//   the estimate: tax 6,612.80 + 507.50 = 7,120.30; first credits 1,000.00
//     withheld + 3,600.00 adoption (code 32) = 4,600.00, net1 = 2,520.30;
//     second credits the research credit 1,000.00 (code 19), net2 = net
//     tax owing = 1,520.30 (it is 6,120.30 without the two credits);
//   quarters of net1 630.08 each, the credit covers the first and 369.92
//     of the second: 0, 260.16, 630.08, 630.08; page N42 shows them rounded
//     up to the dollar, 0, 261.00, 631.00, 631.00, and net1 / 4 rounded up,
//     631.00, twice;
//   the history keeps the Quebec net tax owing, 1,520.30 (section 49,
//     Net-Tax-Owed under 9951).
TEST_F(NextYearFeedersRunTest, QuebecEstimateTakesThisYearsRefundableCredits) {
  WriteSetup();
  LoadMembers("queinstalcredits", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(At(r, kQueLine432), 6'612'80);
  EXPECT_EQ(At(r, kQueLine447), 507'50);
  EXPECT_EQ(At(r, kQueLine462), 4'600'00);

  const auto a79 = PageAmounts(1, "A79");
  EXPECT_EQ(At(a79, 3), 7'120'30);    // tax
  EXPECT_EQ(At(a79, 87), 3'600'00);   // code 32
  EXPECT_EQ(At(a79, 25), 4'600'00);   // first credits
  EXPECT_EQ(At(a79, 150), 2'520'30);  // net1
  EXPECT_EQ(At(a79, 16), 1'000'00);   // code 19
  EXPECT_EQ(At(a79, 30), 1'520'30);   // net2
  const auto a67 = PageAmounts(1, "A67");  // the quarterly table's last row
  EXPECT_EQ(At(a67, 700), 0);
  EXPECT_EQ(At(a67, 701), 260'16);
  EXPECT_EQ(At(a67, 703), 630'08);
  const auto n42 = PageAmounts(1, "N42");
  EXPECT_EQ(At(n42, 101), 0);
  EXPECT_EQ(At(n42, 102), 261'00);
  EXPECT_EQ(At(n42, 104), 631'00);
  EXPECT_EQ(At(n42, 106), 631'00);
  EXPECT_EQ(At(n42, 105), 1'523'00);

  const auto history = testsupport::HistorySections(Stored(kFileHistory, 1), 49);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_NE(history[0].find("14243:0.00^|9951:1520.30^|"), std::string::npos) << history[0];
}

}  // namespace
