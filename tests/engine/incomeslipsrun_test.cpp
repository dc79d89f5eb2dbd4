// Income slips through the real engine: a test-mode run computes the
// returns of a Quebec resident of 66 with one slip of each kind that feeds
// the income lines (T4A(OAS), T4A(P), T4A, T4RSP, T4RIF, T3, T5 and T4E),
// each with the same federal and Quebec amount.  The lines are read from
// the results page of the stored print queue and checked against a hand
// computation from the official 2005 rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class IncomeSlipsRunTest : public testmoderun::TestModeRun {
 protected:
  struct Expected {
    int entry;
    int64_t amount;
  };
  // Runs member 1 of the fixture and checks entries of its results page.
  void RunAndExpect(const char* fixture, std::initializer_list<Expected> expected) {
    WriteSetup();
    LoadMembers(fixture, 1);
    ASSERT_EQ(Run({"1"}), 0);
    const std::map<int, int64_t> r = ResultsPage(1);
    ASSERT_FALSE(r.empty());
    for (const Expected& e : expected) {
      const auto it = r.find(e.entry);
      EXPECT_EQ(it == r.end() ? 0 : it->second, e.amount) << "entry " << e.entry;
    }
  }
  struct Detail {
    int64_t rows = 0;   // the sum of the group's rows
    int64_t total = 0;  // the group's total
  };
  // The line-detail groups (1001) of page code by their line: the sum of
  // their rows (field rowField) and their total (field totalField).
  std::map<std::string, Detail> LineDetails(const std::string& code, uint16_t rowField, uint16_t totalField) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(1, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::map<std::string, Detail> details;
    bool inPage = false;
    std::string line;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      if (!inPage) continue;
      if (r.tag == kTagGroupStart) line.clear();
      if (r.tag == kTagText && r.field == 9980) line = r.text;
      if (line.empty() || (r.tag != kTagAmount32 && r.tag != kTagAmount64)) continue;
      if (r.field == rowField) details[line].rows += r.amount;
      if (r.field == totalField) details[line].total = r.amount;
    }
    return details;
  }
};

// Lise Gagnon, single, born 15 April 1939 (66 at the end of 2005), of
// Quebec City.  Her slips:
//   T4A(OAS): net old age security pension 5,500.00;
//   T4A(P): retirement benefits 6,000.00;
//   T4A: a pension (box 16) of 10,000.00 and other income (box 28) of 777.00;
//   T4RSP: a withdrawal (box 22) of 10,000.00;
//   T4RIF: a taxable amount (box 16) of 3,000.00 (pension income at 65);
//   T3: other income of 400.00;
//   T5: interest of 800.00;
//   T4E: regular benefits of 2,000.00 (nothing repaid below 48,750.00).
// By hand, federal:
//   line 113 = 5,500.00; line 114 = 6,000.00;
//   line 115 = 10,000.00 + 3,000.00 = 13,000.00; line 119 = 2,000.00;
//   line 121 = 800.00; line 129 = 10,000.00; line 130 = 777.00 + 400.00 =
//   1,177.00;
//   line 150 = 5,500 + 6,000 + 13,000 + 2,000 + 800 + 10,000 + 1,177 =
//   38,477.00; no deductions, and no repayment (net income below 48,750.00
//   for EI and 60,806.00 for old age security): line 236 = line 260 =
//   38,477.00;
//   line 314 = the lesser of the 13,000.00 of eligible pension income and
//   1,000.00 = 1,000.00;
//   line 301 = 3,979.00 - 15% x (38,477.00 - 29,619.00) = 3,979.00 -
//   1,328.70 = 2,650.30.
// By hand, Quebec: line 111 (EI) = 2,000.00; line 114 (old age security) =
// 5,500.00; line 119 (QPP and CPP) = 6,000.00; line 122 (pensions) =
// 10,000.00 + 3,000.00 = 13,000.00; line 130 = 800.00; line 154 (other
// income) = 777.00 + 10,000.00 + 400.00 = 11,177.00; line 199 = 2,000 +
// 5,500 + 6,000 + 13,000 + 800 + 11,177 = 38,477.00.
TEST_F(IncomeSlipsRunTest, EverySlipReachesItsIncomeLines) {
  RunAndExpect("incomeslips", {
                                  {kLine113OldAgeSecurity, 5'500'00},
                                  {kLine114CppQppBenefits, 6'000'00},
                                  {kLine115OtherPensions, 13'000'00},
                                  {kLine119, 2'000'00},
                                  {kLine121InterestIncome, 800'00},
                                  {kLine129RrspIncome, 10'000'00},
                                  {kLine130OtherIncome, 1'177'00},
                                  {kLine150TotalIncome, 38'477'00},
                                  {kLine236NetIncome, 38'477'00},
                                  {kLine260TaxableIncome, 38'477'00},
                                  {kLine314PensionIncome, 1'000'00},
                                  {kLine301Age, 2'650'30},
                                  {kQueLine122, 13'000'00},
                                  {kQueLine130InterestIncome, 800'00},
                                  {kQueLine154OtherIncome, 11'177'00},
                                  {kQueLine199TotalIncome, 38'477'00},
                              });
  if (HasFatalFailure()) return;

  // The e-filed return carries the same lines (in dollars, the tax lines in
  // cents).
  testmoderun::ExpectLines(TransmittedLines(1),
                           {{"113", "5500"}, {"114", "6000"}, {"115", "13000"}, {"119", "2000"}, {"121", "800"},
                            {"129", "10000"}, {"130", "1177"}, {"150", "38477"}, {"260", "38477"},
                            {"301", "2650"}, {"314", "1000"}},
                           "the pensioner");

  // The line-detail statements list the slips behind each line, and their
  // rows add up to the line: federal page S45, Quebec page A54.
  const std::map<std::string, int64_t> federal = {
      {"114", 6'000'00}, {"115", 13'000'00}, {"129", 10'000'00}, {"130", 1'177'00}};
  const auto s45 = LineDetails("S45", 130, 160);
  for (const auto& [line, amount] : federal) {
    ASSERT_TRUE(s45.count(line)) << "T1 line " << line;
    EXPECT_EQ(s45.at(line).rows, amount) << "T1 line " << line;
    EXPECT_EQ(s45.at(line).total, amount) << "T1 line " << line;
  }
  const std::map<std::string, int64_t> quebec = {{"119", 6'000'00}, {"122", 13'000'00}, {"154", 11'177'00}};
  const auto a54 = LineDetails("A54", 703, 704);
  for (const auto& [line, amount] : quebec) {
    ASSERT_TRUE(a54.count(line)) << "TP-1 line " << line;
    EXPECT_EQ(a54.at(line).rows, amount) << "TP-1 line " << line;
    EXPECT_EQ(a54.at(line).total, amount) << "TP-1 line " << line;
  }

  // The slip listing of a Quebec resident (page N10) lists every slip with
  // its amounts: 5,500 + 6,000 + 10,000 + 777 + 10,000 + 3,000 + 400 + 800 +
  // 2,000 = 38,477.00 in field 17.
  familystore::Store store(dir_.path());
  const auto queue = testsupport::DecodeStoredPrintQueue(1, plan_);
  int64_t listed = 0;
  bool inN10 = false;
  for (const auto& rec : queue.records) {
    if (!rec.page.empty()) inN10 = rec.page == "N10";
    if (inN10 && rec.field == 17 && (rec.tag == kTagAmount32 || rec.tag == kTagAmount64)) listed += rec.amount;
  }
  EXPECT_EQ(listed, 38'477'00);
}

// An Ontario employee whose T4 of 45,000.00 shows registered pension plan
// contributions of 2,000.00 (box 20) and a pension adjustment of 3,500.00
// (box 52), with CPP at its maximum 1,861.20 and EI at its maximum 760.50.
// By hand: line 206 = 3,500.00; line 207 = 2,000.00 (current service, all
// deductible); line 150 = 45,000.00; line 236 = line 260 = 43,000.00;
// tax = 5,339.00 + (43,000 - 35,595) x 22% = 5,339.00 + 1,629.10 =
// 6,968.10; credits 15% x (8,648.00 + 1,861.20 + 760.50) = 1,690.46;
// line 420 = 6,968.10 - 1,690.46 = 5,277.64.
TEST_F(IncomeSlipsRunTest, PensionPlanContributionsOfAT4AreDeducted) {
  RunAndExpect("t4pension", {
                                {kLine206PensionAdjustment, 3'500'00},
                                {kLine207, 2'000'00},
                                {kLine150TotalIncome, 45'000'00},
                                {kLine236NetIncome, 43'000'00},
                                {kLine260TaxableIncome, 43'000'00},
                                {kLine420NetTax, 5'277'64},
                            });
}

}  // namespace
