// Quebec residents through the real engine: three single employees who
// live alone in Montreal, each the applicant of a family of its own, with
// one T4 slip and its RL-1 amounts (employment income only, box A of the
// RL-1 equal to box 14 of the T4), QPP and EI withheld as the 2005 rules
// ask (at their maximum from 41,100.00 and 39,000.00 of earnings).  The
// federal lines are read from the federal transmission and the results
// block; the TP-1 lines from the results block (page T99).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecRunTest : public testmoderun::TestModeRun {};

// Members 1 to 3 of tests/fixtures/quebecalone (born 1975, 1968, 1962):
//   income    QPP (box 17)                         EI (box 18)                  FIT        PIT
//   20,000    (20,000 - 3,500) x 4.95% = 816.75     20,000 x 1.95% = 390.00      1,500.00   2,500.00
//   48,000    (41,100 - 3,500) x 4.95% = 1,861.20   39,000 x 1.95% = 760.50      5,500.00   7,500.00
//   90,000    1,861.20                              760.50                       14,000.00  16,500.00
struct Employee {
  uint32_t member;
  const char* who;
  int64_t income;  // T4 box 14 and RL-1 box A, cents
};
constexpr Employee kEmployees[] = {
    {1, "20,000.00 of employment income", 20'000'00},
    {2, "48,000.00 of employment income", 48'000'00},
    {3, "90,000.00 of employment income", 90'000'00},
};

// The federal return, from the official 2005 figures: basic personal
// amount 8,648.00; tax 15% to 35,595, 22% to 71,190, 26% to 115,739 (the
// tax on the lower brackets as Schedule 1 gives it: 5,339 and 13,170);
// credits at 15%; no provincial tax on the T1 of a Quebec resident, who
// gets the refundable Quebec abatement, 16.5% of basic federal tax (line
// 440).
//   20,000: line 335 = 8,648.00 + 816.75 + 390.00 = 9,854.75; line 350 =
//     15% = 1,478.2125, 1,478.21; tax 20,000 x 15% = 3,000.00; line 406 =
//     3,000.00 - 1,478.21 = 1,521.79; line 440 = 16.5% x 1,521.79 =
//     251.095, 251.10; refund = 1,500.00 + 251.10 - 1,521.79 = 229.31.
//   48,000: line 335 = 8,648.00 + 1,861.20 + 760.50 = 11,269.70; line 350
//     = 1,690.455, 1,690.46; tax 5,339 + (48,000 - 35,595) x 22% =
//     5,339.00 + 2,729.10 = 8,068.10; line 406 = 6,377.64; line 440 =
//     1,052.3106, 1,052.31; refund = 5,500.00 + 1,052.31 - 6,377.64 =
//     174.67.
//   90,000: line 350 = 1,690.46; tax 13,170 + (90,000 - 71,190) x 26% =
//     13,170.00 + 4,890.60 = 18,060.60; line 406 = 16,370.14; line 440 =
//     2,701.0731, 2,701.07; refund = 14,000.00 + 2,701.07 - 16,370.14 =
//     330.93.
// The transmission gives some lines in whole dollars (cents dropped) and
// others in cents; the QPP contributions go out as 5031.
TEST_F(QuebecRunTest, FederalReturnsOfQuebecResidentsLivingAlone) {
  WriteSetup();
  LoadMembers("quebecalone", 3);
  const std::map<std::string, std::string> expected[] = {
      {{"101", "20000"}, {"150", "20000"}, {"260", "20000"}, {"300", "8648"}, {"5031", "81675"},
       {"312", "39000"}, {"335", "9854"}, {"350", "1478"}, {"406", "152179"}, {"435", "152179"},
       {"437", "150000"}, {"440", "25110"}, {"484", "229"}},
      {{"101", "48000"}, {"150", "48000"}, {"260", "48000"}, {"300", "8648"}, {"5031", "186120"},
       {"312", "76050"}, {"335", "11269"}, {"350", "1690"}, {"406", "637764"}, {"435", "637764"},
       {"437", "550000"}, {"440", "105231"}, {"484", "174"}},
      {{"101", "90000"}, {"150", "90000"}, {"260", "90000"}, {"300", "8648"}, {"5031", "186120"},
       {"312", "76050"}, {"335", "11269"}, {"350", "1690"}, {"406", "1637014"}, {"435", "1637014"},
       {"437", "1400000"}, {"440", "270107"}, {"484", "330"}},
  };
  const int64_t abatement[] = {251'10, 1'052'31, 2'701'07};
  const int64_t refund[] = {229'31, 174'67, 330'93};
  for (int i = 0; i < 3; ++i) {
    const Employee& e = kEmployees[i];
    SCOPED_TRACE(e.who);
    ASSERT_EQ(Run({std::to_string(e.member)}), 0);
    testmoderun::ExpectLines(TransmittedLines(e.member, false), expected[i], e.who);
    const auto results = ResultsPage(e.member);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kLine440RefundableAbatement), abatement[i]);
    EXPECT_EQ(At(results, kLine484Refund), refund[i]);
    // The contributions the Quebec return takes as credits (TP-1 lines 351
    // and 352) come from the federal side.
    EXPECT_EQ(At(results, kQueLine351QppContributionsAllowed), i == 0 ? 816'75 : 1'861'20);
    EXPECT_EQ(At(results, kQueLine352EiPremiums), i == 0 ? 390'00 : 760'50);
  }
}

// The TP-1 return, from the 2005 Quebec figures: brackets 16% to 28,030.00,
// 20% to 56,070.00, 24% above (tax 4,484.80 at 28,030.00, 10,092.80 at
// 56,070.00); credits at 20%; basic amount (line 350) 6,365.00; line 356
// at least 2,965.00; amount for a person living alone (form 22000 line 20)
// 1,130.00, reduced by 15% of family income above 28,030.00.
//   Line 101 = RL-1 box A (the slips' Quebec employment income); no
//   deductions, so lines 199, 275 and 299 = line 101.
//   Line 355 = lines 351 + 352 (QPP + EI): 1,206.75 / 2,621.70 / 2,621.70,
//   below 2,965.00, so line 356 = 2,965.00; line 357 = 2,965.00 +
//   6,365.00 = 9,330.00; line 358 = 0 (no replacement income); line 359 =
//   9,330.00.
//   Line 361 (form 22000 line 32, kept whole by a person alone):
//     20,000: family income below 28,030.00: 1,130.00;
//     48,000: 1,130.00 - 15% x (48,000 - 28,030) = 1,130.00 - 2,995.50 < 0: 0;
//     90,000: 0 likewise.
//   Line 395 = 359 + 361 (no other credit): 10,460.00 / 9,330.00 / 9,330.00;
//   line 399 = 20%: 2,092.00 / 1,866.00 / 1,866.00.
//   Line 401: 20,000 x 16% = 3,200.00;
//     4,484.80 + (48,000 - 28,030) x 20% = 4,484.80 + 3,994.00 = 8,478.80;
//     10,092.80 + (90,000 - 56,070) x 24% = 10,092.80 + 8,143.20 = 18,236.00.
//   Line 413 = line 401 - line 399 (no foreign tax, no adjustment):
//     1,108.00 / 6,612.80 / 16,370.00.
// The TP-1 stages are built apart from this test and merged with it: it is
// enabled once they are in.
TEST_F(QuebecRunTest, Tp1TaxAndCreditsOfQuebecResidentsLivingAlone) {
  WriteSetup();
  LoadMembers("quebecalone", 3);
  const struct {
    int64_t line361, line399, line401, line413;
  } expected[] = {
      {1'130'00, 2'092'00, 3'200'00, 1'108'00},
      {0, 1'866'00, 8'478'80, 6'612'80},
      {0, 1'866'00, 18'236'00, 16'370'00},
  };
  for (int i = 0; i < 3; ++i) {
    const Employee& e = kEmployees[i];
    SCOPED_TRACE(e.who);
    ASSERT_EQ(Run({std::to_string(e.member)}), 0);
    const auto results = ResultsPage(e.member);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kQueLine101EmploymentIncome), e.income);
    EXPECT_EQ(At(results, kQueLine275NetIncome), e.income);
    EXPECT_EQ(At(results, kQueLine299TaxableIncome), e.income);
    EXPECT_EQ(At(results, kQueLine361SplitBetweenSpouses), expected[i].line361);
    EXPECT_EQ(At(results, kQueLine399CreditsAmount), expected[i].line399);
    EXPECT_EQ(At(results, kQueLine401TaxTaxableIncome), expected[i].line401);
    EXPECT_EQ(At(results, kQueLine413), expected[i].line413);
  }
}

}  // namespace
