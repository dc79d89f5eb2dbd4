// Amounts that one form computes and another form prints or takes, through
// the engine in test mode: foreign employment income, United States income
// and a treaty-exempt capital gain on both returns of a Quebec employee;
// the overseas employment credit's days and income in the federal
// transmission and the credits total on schedule 1; the figures of the
// minimum tax form and the carry-forward on the family summary.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ForeignWiringRunTest : public testmoderun::TestModeRun {
 protected:
  void RunOne(const char* folder) {
    WriteSetup();
    LoadMembers(folder, 1);
    ASSERT_EQ(Run({"1"}), 0);
  }
  using TestModeRun::At;
  static int64_t At(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    return page.count(field) ? page.at(field) : 0;
  }
};

// A Quebec employee (tests/fixtures/foreignusqc), born 1975, single: a T4
// and RL-1 of 20,000.00 with QPP 816.75 and EI 390.00; foreign income
// entries without exchange rates (Canadian dollars; US-Convert no):
// employment income from Ireland 3,000.00, United States bank interest
// 1,000.00, and a French capital gain whose taxable 2,000.00 the treaty
// exempts; the shares behind that gain are on the capital gains schedule
// (proceeds 14,000.00, cost 10,000.00); a gift of 5,000.00 to United States
// charities.  By hand, from the official 2005 rules:
//   T1: line 101 = 20,000.00; line 104 = 3,000.00 (employment income from
//     abroad); line 121 = 1,000.00; line 127 = 4,000.00 / 2 = 2,000.00;
//     line 150 = line 236 = 26,000.00; line 256 = the treaty-exempt gain
//     2,000.00; line 260 = 24,000.00;
//   gifts to United States charities count up to 75% of the net income
//     from the United States: 75% x 1,000.00 = 750.00 (the rest is carried
//     forward); line 340 = 750.00; line 349 = 15% x 200.00 + 29% x 550.00
//     = 30.00 + 159.50 = 189.50;
//   line 350 = 15% x (8,648.00 + 816.75 + 390.00) = 1,478.21, plus 189.50
//     = 1,667.71, the credits total of schedule 1 (line 427 is 0); tax 15% x
//     24,000.00 = 3,600.00, line 429 = 1,932.29;
//   TP-1: line 101 = 20,000.00 + 3,000.00 = 23,000.00 (employment income
//     from outside Canada goes with the slips), line 107 = 0; line 130 =
//     1,000.00; line 139 = 2,000.00; line 199 = line 275 = 26,000.00; line
//     297 = 2,000.00; line 299 = 24,000.00; the Quebec gifts to United
//     States charities are limited the same way: 750.00 (line 389).
TEST_F(ForeignWiringRunTest, AQuebecEmployeeWithIncomeFromAbroad) {
  RunOne("foreignusqc");
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  const std::map<int, int64_t> expected = {
      {kLine101EmploymentIncome, 20'000'00},
      {kLine104OtherEmploymentIncome, 3'000'00},
      {kLine121InterestIncome, 1'000'00},
      {kLine127TaxableCapitalGains, 2'000'00},
      {kLine150TotalIncome, 26'000'00},
      {kLine236NetIncome, 26'000'00},
      {kLine256AdditionalDeductions, 2'000'00},
      {kLine260TaxableIncome, 24'000'00},
      {kLine340DonationsClaimedKinds, 750'00},
      {kLine349Donations, 189'50},
      {kLine429BasicFederalTax, 1'932'29},
      {kQueLine101EmploymentIncome, 23'000'00},
      {kQueLine107OtherEmploymentIncome, 0},
      {kQueLine130InterestIncome, 1'000'00},
      {kQueLine199TotalIncome, 26'000'00},
      {kQueLine275NetIncome, 26'000'00},
      {kQueLine297SumDeductionAmounts, 2'000'00},
      {kQueLine299TaxableIncome, 24'000'00},
      {kResQueDonationsClaimed, 750'00},
  };
  for (const auto& [entry, amount] : expected) EXPECT_EQ(At(r, entry), amount) << "entry " << entry;

  const auto s02 = PageAmounts(1, "S02");
  EXPECT_EQ(At(s02, 32), 1'667'71) << "schedule 1: the credits that reduce the tax";
  EXPECT_EQ(At(s02, 429), 1'932'29);
  const auto q03 = PageAmounts(1, "Q03");
  EXPECT_EQ(At(q03, 389), 750'00);
}

// The Ontario engineer of tests/fixtures/overseas, in Kuwait all 2005 for
// his Canadian employer (T4 of 100,000.00, the T626 information entry).
// By hand (tests/engine/foreigntaxcreditrun_test.cpp gives the steps): the
// overseas employment credit is 15,176.11 on 365 days abroad and a
// qualifying income of 100,000.00, which the federal transmission carries
// beside the credit (fields 620, 621 and 635); the credits that reduce the tax on schedule 1 are line
// 350 1,690.46 + line 426 15,176.11 = 16,866.57.
TEST_F(ForeignWiringRunTest, TheOverseasCreditReachesTheTransmissionAndScheduleOne) {
  RunOne("overseas");
  // The transmission carries these amounts in whole dollars.
  testmoderun::ExpectLines(TransmittedLines(1, false), {{"620", "365"}, {"621", "100000"}, {"635", "15176"}},
                           "the engineer");
  const auto s02 = PageAmounts(1, "S02");
  EXPECT_EQ(At(s02, 426), 15'176'11);
  EXPECT_EQ(At(s02, 32), 16'866'57);
  EXPECT_EQ(At(s02, 429), 3'794'03);
}

// The investor of tests/fixtures/mintaxshelter (tests/engine/mintaxrun_test.cpp
// gives the figures by hand): tax on taxable income 6,242.10, line 350
// 1,690.46, no dividend or overseas credit, so the minimum tax form shows
// the credits total 1,690.46 and the tax after them 6,242.10 - 1,690.46 =
// 4,551.64 (line 429, no carry-over applied); the minimum tax of 22,234.54
// over the regular 4,551.64 leaves 17,682.90 to carry forward, which the
// family summary shows for the following year.
TEST_F(ForeignWiringRunTest, TheMinimumTaxFiguresOnTheFormAndTheFamilySummary) {
  RunOne("mintaxshelter");
  const auto s14 = PageAmounts(1, "S14");
  EXPECT_EQ(At(s14, 60), 6'242'10);
  EXPECT_EQ(At(s14, 61), 1'690'46);
  EXPECT_EQ(At(s14, 264), 1'690'46);
  EXPECT_EQ(At(s14, 64), 1'690'46);
  EXPECT_EQ(At(s14, 65), 4'551'64);
  EXPECT_EQ(At(s14, 67), 4'551'64);
  const auto e01 = PageAmounts(1, "E01");
  EXPECT_EQ(At(e01, 17), 17'682'90);
}

}  // namespace
