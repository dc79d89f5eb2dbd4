// The capital gains deduction history: the lifetime history records read
// into the grids of net gains and exemptions by year since 1985, the period
// amounts stored for the federal and Quebec deductions, the history pages
// and the Quebec summary.  Period amounts are worked out by hand in the
// comments; the Quebec conversions use the 2005 inclusion rate of 1/2 and
// the earlier rates 2/3 (1988-89) and 3/4 (1990-99).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "federal/capgainsded.h"
#include "investments/capdeduction.h"
#include "common/money.h"
#include "person/capgainsarea.h"
#include "person/resultlines.h"
#include "tests/investments/caphistory_fixture.h"
#include "tests/output/output_fixture.h"

namespace {

using testsupport::StreamItem;

using caphistorytest::Amount;
using caphistorytest::CountSections;
using caphistorytest::Entry;
using caphistorytest::Exemption;
using caphistorytest::Hist;
using caphistorytest::Page;
using caphistorytest::Pages;

// An amount entry with its year code and its Quebec value after it.
std::string EntryQ(uint16_t var, const char* amount, int code, const char* quebec) {
  return Entry(var, amount, code) + StreamItem(9951, quebec);
}

class CapDeduction : public outputtest::OutputTest {
 protected:
  // The applicant's history; a Quebec filer resides in Quebec, so the
  // second values of the entries are the Quebec ones.
  void Give(const std::string& records, bool quebec = false) {
    SetApplicantStream(records);
    CountSections(PersonSlots[0], records);
    PersonRecord& p = PersonSlots[0];
    p.QuebecReturn = quebec ? 1 : 0;
    p.IdNumbers[kIdValueProvResidence] = quebec ? 1 : 6;
    for (double& rate : p.capitalGainsInclusion) rate = 0.5;
    SelectPerson(0);
  }
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  int64_t R(int entry) const { return PersonSlots[0].results[entry]; }
};

struct FedCase {
  const char* name;
  std::string records;
  int entry;
  int64_t expected;
};

TEST_F(CapDeduction, FederalPeriodAmountsFromTheRecords) {
  const FedCase cases[] = {
      // Kind 1 of 1997 (code 14, row 12) lies in the 1996-2000 period.
      {"kind 1 in 1996-99", Hist(1, Amount("5000.00", 14)), kResFedHistNet9699, 5'000'00},
      // Code 21 and any code outside 1 to 20 land in the 2004 row.
      {"code 21 is 2004", Hist(1, Amount("3000.00", 21)), kResFedHistNet2004, 3'000'00},
      {"code 0 is 2004", Hist(1, Amount("700.00", 0)), kResFedHistNet2004, 700'00},
      // Codes 1 and 2 are both 1985 (period 1985-91).
      {"codes 1 and 2", Hist(1, Amount("100.00", 1) + Amount("200.00", 2)), kResFedHistNet8591, 300'00},
      // Kind 2 counts from 1987 (code 4) only: 1985 and 1986 are ignored.
      {"kind 2 before 1987", Hist(2, Amount("400.00", 2) + Amount("500.00", 3) + Amount("600.00", 4)),
       kResFedHistNet8591, 600'00},
      // Kind 7 counts for 1988 to 1995 only (codes 5 to 12).
      {"kind 7 range", Hist(7, Amount("10.00", 4) + Amount("20.00", 7) + Amount("40.00", 13)), kResFedHistNet8591,
       20'00},
      {"kind 7 after 1995", Hist(7, Amount("40.00", 13)), kResFedHistNet9699, 0},
      // Kind 3 of 1996 (row 11): gain 4,000 and net 4,000, nothing above.
      {"kind 3 net", Hist(3, Amount("4000.00", 13)), kResFedHistNet9699, 0},
      // A kind-13 net of 1,000 replaces it: 4,000 - 1,000 = 3,000.
      {"kind 13 replaces", Hist(3, Amount("4000.00", 13)) + Hist(13, Amount("1000.00", 13)), kResFedHistNet9699,
       3'000'00},
      // Kind 12 of 1990 (row 5): gain and net 900 in 1985-91; nothing above.
      {"kind 12", Hist(12, Amount("900.00", 7)) + Hist(1, Amount("1000.00", 8)), kResFedHistNet8591, 1'000'00},
      // Kind 15 of 1992 is a net amount only: 1992-93 gains 2,500 less 1,000.
      {"kind 15", Hist(15, Amount("1000.00", 9)) + Hist(1, Amount("2500.00", 10)), kResFedHistNet9293, 1'500'00},
      // Exemptions: 1986 in 1985-87; 1988 (kind 1) and 1989 (kind 8, column
      // 4) in 1988-89; 1995 in 1990-99; 2003 alone; all in the total.
      {"exempt 8587", Hist(1, Exemption("1000.00", 3)), kResFedHistExempt8587, 1'000'00},
      {"exempt 8889", Hist(1, Exemption("1200.00", 5)) + Hist(8, Exemption("300.00", 6)), kResFedHistExempt8889,
       1'500'00},
      {"exempt 8889 col 4", Hist(1, Exemption("1200.00", 5)) + Hist(8, Exemption("300.00", 6)),
       kResFedHistExempt8889Col4, 300'00},
      {"exempt 9099", Hist(3, Exemption("800.00", 12)), kResFedHistExempt9099, 800'00},
      {"exempt 2003", Hist(2, Exemption("250.00", 20)), kResFedHistExempt2003, 250'00},
      {"exempt total", Hist(1, Exemption("1000.00", 3) + Exemption("250.00", 20)), kResFedHistExemptTotal,
       1'250'00},
      // Kind 19: $3,000 gives $2,000 on the federal side.
      {"kind 19 cap", Hist(19, Amount("3000.00", 20)), kResHistKind19TotalFed, 2'000'00},
      {"kind 5 total", Hist(5, Amount("300.00", 15) + Amount("200.00", 16)), kResHistKind5TotalFed, 500'00},
  };
  for (const FedCase& c : cases) {
    SCOPED_TRACE(c.name);
    PersonSlots[0].results[c.entry] = 99;
    Give(c.records);
    CalcCapGainsDeduction(kCapDedStore);
    EXPECT_EQ(R(c.entry), c.expected);
  }
}

TEST_F(CapDeduction, EarlierExemptionsReduceTheLifetimeDeduction) {
  // A deduction of $100,000 claimed in 1986 and a gain of $400,000 on
  // small business shares this year: taxable gain 200,000 (line 127), the
  // annual gains limit 200,000.  Lifetime room 500,000 x 1/2 - 100,000 =
  // 150,000.  With the 1986 annual gains limit of 100,000 on record the
  // cumulative gains limit is 200,000 + 100,000 - 100,000 = 200,000, and
  // line 254 is 150,000 (the lifetime room).  With the deduction alone on
  // record it is 200,000 - 100,000 = 100,000, which line 254 keeps to.
  struct Case {
    const char* name;
    std::string records;
    int64_t pastLimitA, cumulativeLimit, line254;
  } const cases[] = {
      {"limit and deduction", Hist(1, Entry(14140, "100000.00", 3) + Exemption("100000.00", 3)), 100'000'00,
       200'000'00, 150'000'00},
      {"deduction alone", Hist(1, Exemption("100000.00", 3)), 0, 100'000'00, 100'000'00},
  };
  ASSERT_GE(OpenQueue(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(PersonSlots[0].results), std::end(PersonSlots[0].results), 0);
    Give(c.records);
    CalcCapGainsDeduction(kCapDedStore);
    PersonRecord& p = PersonSlots[0];
    int64_t* r = p.results;
    EXPECT_EQ(r[kResCgPriorD], 100'000'00);
    EXPECT_EQ(r[kResCgAglPastA], c.pastLimitA);  // 1985-91
    EXPECT_EQ(r[kResCgDedPastD], 100'000'00);    // the deductions of earlier years
    for (int entry : {kResLine253Entered, kResCgAglPastAEntered, kResCgAglPastBEntered, kResCgAglPastEEntered,
                      kResCgAglPastHEntered})
      r[entry] = kEmptyAmount;
    r[kResCgClaimFarm] = kNotComputed;
    r[kResCgClaimShares] = kNotComputed;
    p.CapGainBySlot[kCapGainsFederal][ScheduleRowSlot(0)] = 400'000'00;
    CalcTaxableCapGains();
    r[kResDeductionRoom] = 1'000'000'00;
    CalcFedLine254(0);
    EXPECT_EQ(r[kLine127TaxableCapitalGains], 200'000'00);
    EXPECT_EQ(r[kResCgAnnualGainsLimit], 200'000'00);
    EXPECT_EQ(r[kLine254CapitalGainsDeduction], c.line254);
    const auto pages = Pages(Written([] { CalcFedLine254(1); }));
    EXPECT_EQ(pages.at("S17").amounts.at(24), c.cumulativeLimit);
  }
}

TEST_F(CapDeduction, Year2000RateFromTheHistory) {
  struct Case {
    const char* entered;
    double federal;
  } const cases[] = {
      {"50", 0.5},      // entered as a percentage
      {"0.5", 0.5},     // entered as a fraction: 0.005 taken as 0.5
      {"75", 0.75},     // stays
      {"0", 0.5},       // no rate at all: one half, never a divisor of 0
      {"250", 0.5},     // above 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    Give(Hist(20, StreamItem(14291, c.entered)));
    PersonSlots[0].capitalGainsInclusion[kYear2000RateFederal] = 0.1;
    CalcCapGainsDeduction(kCapDedStore);
    EXPECT_DOUBLE_EQ(PersonSlots[0].capitalGainsInclusion[kYear2000RateFederal], c.federal);
  }
}

TEST_F(CapDeduction, QuebecPassUsesTheQuebecValues) {
  // Quebec values: 1988 kind-1 exemption 1,200; 1995 exemption 3,000; 2000
  // exemption 2,000 at a year-2000 rate of 2/3 (66.6667%); kind 19 of 3,000.
  Give(Hist(1, EntryQ(14142, "9.00", 5, "1200.00") + EntryQ(14142, "9.00", 12, "3000.00") +
                   EntryQ(14142, "9.00", 17, "2000.00")) +
           Hist(19, EntryQ(14141, "3000.00", 20, "3000.00")) +
           Hist(20, StreamItem(14291, "50") + StreamItem(9951, "66.6667")),
       true);
  CalcCapGainsDeduction(kCapDedStore);
  EXPECT_EQ(R(kResHistKind19TotalFed), 2'000'00);
  EXPECT_EQ(R(kResHistKind19TotalQue), 1'000'00);
  EXPECT_EQ(R(kResFedHistExempt8889), 9'00);
  EXPECT_EQ(R(kResQueHistExempt8889), 1'200'00);
  // 1,200 x (0.5 / (2/3)) = 900; the rest 1,200 - 900 = 300.
  EXPECT_EQ(R(kResQueHistExempt8889Adj), 900'00);
  EXPECT_EQ(R(kResQueHistExempt8889Rest), 300'00);
  // 3,000 x (0.5 / 0.75) = 2,000.
  EXPECT_EQ(R(kResQueHistExempt9099), 3'000'00);
  EXPECT_EQ(R(kResQueHistExempt9099Adj), 2'000'00);
  // 2,000 x (0.5 / 0.666667) = 1,499.999 -> 1,500.00.
  EXPECT_EQ(R(kResQueHistExempt2000), 2'000'00);
  EXPECT_EQ(R(kResQueHistExempt2000Adj), 1'500'00);
  EXPECT_EQ(R(kResQueHistExemptTotal), 6'200'00);
  // The Quebec deduction reads the same exemptions unconverted.
  EXPECT_EQ(R(kResCapGainsDeductionEarlierPeriod1674), 1'200'00);
  EXPECT_EQ(R(kResCapGainsDeductionEarlierPeriod606), 2'000'00);
}

TEST_F(CapDeduction, QuebecKind4ExcessAndNetTotal) {
  // Quebec: kind-4 losses of 1,000 in 1986 against a net gain (kind 12) of
  // 400 in 1985-87: excess 600; a kind-4 loss of 500 in 1996 with no net
  // gain: 500; total 1,100.  Gains above the net gains: kind 1 of 2,000 in
  // 1990 (row 5): 2,000; the kind-12 gain of 400 less its net 400: 0.
  Give(Hist(4, Amount("1000.00", 3) + Amount("500.00", 13)) + Hist(12, Amount("400.00", 2)) +
           Hist(1, Amount("2000.00", 7)),
       true);
  CalcCapGainsDeduction(kCapDedStore);
  EXPECT_EQ(R(kResQueHistKind4Excess), 1'100'00);
  EXPECT_EQ(R(kResQueHistNetTotal), 2'000'00);
}

TEST_F(CapDeduction, HistoryPagesShowTheGrids) {
  // Kind 1 of 1997 (row 12, line 15) 5,000; kind 5 of 2002 300 and kind 6
  // of 2002 100; exemption of 1986 (row 1, line 2) 1,000.
  Give(Hist(1, Amount("5000.00", 14) + Exemption("1000.00", 3)) + Hist(5, Amount("300.00", 19)) +
       Hist(6, Amount("100.00", 19)));
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { CalcCapGainsDeduction(kCapDedStore); }));
  ASSERT_EQ(pages.count("N87"), 1u);
  EXPECT_EQ(pages.count("N86"), 0u);  // no Quebec return
  const auto& n87 = pages.at("N87").amounts;
  // Field = line + 100 x (column + 1).
  EXPECT_EQ(n87.at(115), 5'000'00);  // line 15, column 0
  EXPECT_EQ(n87.at(615), 5'000'00);  // column 5
  EXPECT_EQ(n87.at(815), 5'000'00);  // column 7: above the net gains of 0
  EXPECT_EQ(n87.count(715), 0u);     // column 6: no net gain
  EXPECT_EQ(n87.at(119), 5'000'00);  // subtotal 1996-2000 (line 19)
  EXPECT_EQ(n87.at(820), 5'000'00);  // total (line 20)
  EXPECT_EQ(n87.at(1102), 1'000'00);  // exemption 1986, column 0
  EXPECT_EQ(n87.at(1604), 1'000'00);  // 1985-87 subtotal (line 4), column 5
  EXPECT_EQ(n87.at(1620), 1'000'00);  // total, column 5
  const auto& n75 = pages.at("N75");
  EXPECT_EQ(n75.numbers.at(1), 2002);
  EXPECT_EQ(n75.amounts.at(100), 300'00);
  EXPECT_EQ(n75.amounts.at(200), 100'00);
  EXPECT_EQ(n75.amounts.at(300), 400'00);
}

TEST_F(CapDeduction, WithoutHistoryAmountsNoPage) {
  Give(Hist(20, StreamItem(14291, "50")));
  ASSERT_GE(OpenQueue(), 0);
  EXPECT_EQ(Written([] { CalcCapGainsDeduction(kCapDedStore); }), "");
}

TEST_F(CapDeduction, QuebecSummaryOnTheOpenPage) {
  // Quebec: kind 1 of 1991 (row 6) 2,000 and of 2001 (row 16) 1,000; kind
  // 4 of 1991 800 with a kind-12 net of 500 (gain 500 more); exemption of
  // 1993 (row 8) 700.
  const std::string records = Hist(1, Amount("2000.00", 8) + Amount("1000.00", 18) + Exemption("700.00", 10)) +
                              Hist(4, Amount("800.00", 8)) + Hist(12, Amount("500.00", 8));
  Give(records, true);
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] {
    BeginPage("A33", 0, 0);
    CalcCapGainsDeduction(kCapDedQueSummary);
  }));
  const auto& a = pages.at("A33").amounts;
  // 1990-91: gains 2,500, net 500, above 2,000; losses 800 - 500 = 300.
  EXPECT_EQ(a.at(53), 2'500'00);
  EXPECT_EQ(a.at(93), 500'00);
  EXPECT_EQ(a.at(73), 2'000'00);
  EXPECT_EQ(a.at(83), 800'00);
  EXPECT_EQ(a.at(13), 300'00);
  // 2001-04: gains 1,000, above 1,000.
  EXPECT_EQ(a.at(56), 1'000'00);
  EXPECT_EQ(a.at(76), 1'000'00);
  // 1992-99 exemptions 700.
  EXPECT_EQ(a.at(34), 700'00);
  EXPECT_EQ(a.at(200), 3'000'00);  // 2,000 + 1,000
  EXPECT_EQ(a.at(300), 700'00);
  EXPECT_EQ(a.at(400), 300'00);
  // Nothing is stored by the summary.
  EXPECT_EQ(R(kResQueHistNetTotal), 0);

  // A person who does not file in Quebec gets nothing on the page.
  Give(records, false);
  EXPECT_EQ(Written([] { CalcCapGainsDeduction(kCapDedQueSummary); }), "");
}

TEST(CapDeductionLines, YearIndexAndPageLines) {
  const int codes[][2] = {{1, 0}, {2, 0}, {3, 1}, {20, 18}, {21, 19}, {0, 19}, {-5, 19}, {99, 19}};
  for (const auto& c : codes) EXPECT_EQ(HistYearIndex(c[0]), c[1]) << c[0];
  EXPECT_EQ(HistGainLine(20, 0), 8);
  EXPECT_EQ(HistGainLine(20, 1), 4);
  EXPECT_EQ(HistGainLine(3, 0), 4);
  EXPECT_EQ(HistGainLine(3, 1), 5);
  EXPECT_EQ(HistGainLine(15, 0), 18);
  EXPECT_EQ(HistExemptionLine(15), 19);
  EXPECT_EQ(HistExemptionLine(22), 18);
  EXPECT_EQ(HistGainLine(24, 0), 0);
}

TEST_F(CapDeduction, RentalNetIncomeOfResidentialRentals) {
  const auto statement = [](const char* naics, const char* id) {
    return StreamItem(9998, "35") + StreamItem(12002, "1") + (id ? StreamItem(13635, id) : "") +
           StreamItem(14356, naics) + StreamItem(12004, "10000.00 1") + StreamItem(9951, "9000.00") +
           StreamItem(12727, "4000.00 1") + StreamItem(9951, "3500.00") + StreamItem(9999, "");
  };
  // Quebec values: 9,000 - 3,500 = 5,500; the other statements do not count.
  Give(statement("531111", "B1") + statement("541110", "B2") + statement("531111", nullptr), true);
  EXPECT_EQ(GetRentalNetIncome(), 5'500'00);
  Give("", true);
  EXPECT_EQ(GetRentalNetIncome(), 0);
}

}  // namespace
