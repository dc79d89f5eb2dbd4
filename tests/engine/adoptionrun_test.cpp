// An adoption through the real engine: a test-mode run computes the return
// of an employee who adopted a child, reads the T1 lines from the federal
// transmission and the adoption page from the stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class AdoptionRunTest : public testmoderun::TestModeRun {};

// An Ontario employee, born 1968, single: one T4 of 45,000.00 with CPP at
// its maximum (41,100.00 - 3,500.00) x 4.95% = 1,861.20, EI at its maximum
// 39,000.00 x 1.95% = 760.50 and 8,000.00 of tax deducted; one adopted
// child with 12,000.00 of expenses (9,000.00 of code 1 and 3,000.00 of
// code 13).  By hand, from the official 2005 figures:
//   line 150 = line 260 = 45,000.00;
//   line 313 = the expenses limited to 10,000.00 a child = 10,000.00;
//   line 335 = 8,648.00 + 1,861.20 + 760.50 + 10,000.00 = 21,269.70;
//   line 350 = 15% of it = 3,190.455, 3,190.46;
//   tax on 45,000.00 = 5,339.00 + (45,000 - 35,595) x 22% = 5,339.00 +
//     2,069.10 = 7,408.10;
//   line 406 = 7,408.10 - 3,190.46 = 4,217.64, also lines 417 and 420;
//   Ontario (line 428), where the adoption amount is credited too: tax
//     2,058.00 + (45,000 - 34,010) x 9.15% = 2,058.00 + 1,005.585 =
//     3,063.585 -> 3,063.59; credits (8,196.00 + 1,861.20 + 760.50 +
//     10,000.00) x 6.05% = 20,817.70 x 6.05% = 1,259.47; 3,063.59 -
//     1,259.47 = 1,804.12; no surtax (below 3,929.00), no reduction
//     (380.00 < 1,804.12); health premium 450.00 (income between 38,500
//     and 48,000); line 428 = 2,254.12;
//   line 435 = 4,217.64 + 2,254.12 = 6,471.76;
//   line 484 = 8,000.00 - 6,471.76 = 1,528.24 refunded.
// The transmission carries lines 313, 335, 350 and 484 in whole dollars.
// Page SC2 shows the expenses 12,000.00 (code 1: 9,000.00, code 13:
// 3,000.00), the claim 10,000.00, all of it the person's.
TEST_F(AdoptionRunTest, AdoptionExpensesAreLimitedAndReachTheCredits) {
  WriteSetup();
  LoadMembers("adoption", 1);
  ASSERT_EQ(Run({"1"}), 0);
  testmoderun::ExpectLines(TransmittedLines(1, false),
                           {{"150", "45000"},
                            {"260", "45000"},
                            {"313", "10000"},
                            {"335", "21269"},
                            {"350", "3190"},
                            {"406", "421764"},
                            {"417", "421764"},
                            {"428", "225412"},
                            {"435", "647176"},
                            {"484", "1528"}},
                           "the adoptive parent");
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kLine313AdoptionExpenses), 10'000'00);
  EXPECT_EQ(at(kLine350NonRefundableCredits), 3'190'46);
  EXPECT_EQ(at(kLine420NetTax), 4'217'64);

  auto sc2 = PageAmounts(1, "SC2");
  EXPECT_EQ(sc2[1], 9'000'00);
  EXPECT_EQ(sc2[13], 3'000'00);
  EXPECT_EQ(sc2[8], 12'000'00);
  EXPECT_EQ(sc2[9], 10'000'00);
  EXPECT_EQ(sc2.count(10), 0u) << "no part for a spouse";
  EXPECT_EQ(sc2[11], 10'000'00);
}

// A married couple of Ontario: the applicant (45,000.00 of employment, CPP
// 1,861.20, EI 760.50) adopted a child with 12,000.00 of expenses and gives
// 4,000.00 of the amount to the spouse (30,000.00 of employment, CPP
// (30,000 - 3,500) x 4.95% = 1,311.75, EI 30,000 x 1.95% = 585.00).  The
// spouse's income rules out the spouse amount and nothing else moves
// between them.  By hand, from the official 2005 figures:
//   the child's amount min(12,000.00, 10,000.00) = 10,000.00: the
//     applicant keeps 10,000.00 - 4,000.00 = 6,000.00, the spouse gets
//     4,000.00 (line 313 of each, counted once however often the pass
//     repeats);
//   applicant: line 335 = 8,648.00 + 1,861.20 + 760.50 + 6,000.00 =
//     17,269.70; line 350 = 15% = 2,590.455, 2,590.46; tax on 45,000.00
//     = 7,408.10; line 406 = 7,408.10 - 2,590.46 = 4,817.64;
//   spouse: line 335 = 8,648.00 + 1,311.75 + 585.00 + 4,000.00 =
//     14,544.75; line 350 = 15% = 2,181.7125, 2,181.71; tax on 30,000.00
//     = 15% = 4,500.00; line 406 = 4,500.00 - 2,181.71 = 2,318.29.
TEST_F(AdoptionRunTest, SharedAdoptionAmountCountsOnceForEachSpouse) {
  WriteSetup();
  LoadMembers("adoptioncouple", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  testmoderun::ExpectLines(TransmittedLines(1, false),
                           {{"313", "6000"}, {"335", "17269"}, {"350", "2590"}, {"406", "481764"}},
                           "the applicant");
  testmoderun::ExpectLines(TransmittedLines(2, false),
                           {{"313", "4000"}, {"335", "14544"}, {"350", "2181"}, {"406", "231829"}}, "the spouse");
  // Each spouse's output shows the child with its own part.
  const auto applicant = PageAmounts(1, "SC2");
  EXPECT_EQ(applicant.at(9), 10'000'00);
  EXPECT_EQ(applicant.at(10), 4'000'00);
  EXPECT_EQ(applicant.at(11), 6'000'00);
  const auto spouse = PageAmounts(2, "SC2");
  EXPECT_EQ(spouse.at(10), 6'000'00);
  EXPECT_EQ(spouse.at(11), 4'000'00);
}

// A Quebec employee (RL-1 box A 48,000.00) adopting the same child with
// 12,000.00 of expenses (tests/fixtures/adoptionqc).  By hand, from the
// official 2005 Quebec figures: the refundable adoption credit is 30% of
// the expenses, at most 6,000.00: 30% x 12,000.00 = 3,600.00 on TP-1 line
// 462; the federal return takes line 313 = 10,000.00 as above.
TEST_F(AdoptionRunTest, TheQuebecAdoptionCreditIsRefundedOnLine462) {
  WriteSetup();
  LoadMembers("adoptionqc", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  auto at = [&](int entry) { return results.count(entry) ? results.at(entry) : 0; };
  EXPECT_EQ(at(kQueLine462), 3'600'00);
  EXPECT_EQ(at(kLine313AdoptionExpenses), 10'000'00);
}

}  // namespace
