// The capital gains history tables (the net capital losses of each period
// against the net gains converted by the inclusion rate of their years) and
// the history statement of pages N81 and N91.  Rates of the earlier years:
// 1/2 to 1987, 2/3 in 1988-89, 3/4 from 1990; the comments show the
// arithmetic.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "investments/caphistory.h"
#include "person/capgainsarea.h"
#include "person/resultlines.h"
#include "tests/investments/caphistory_fixture.h"
#include "tests/output/output_fixture.h"

namespace {

using testsupport::StreamItem;

using caphistorytest::Amount;
using caphistorytest::Entry;
using caphistorytest::Exemption;
using caphistorytest::Hist;
// A section-133 record of listed-personal-property losses by year.
std::string LppLosses(const std::string& entries) {
  return StreamItem(9998, "133") + StreamItem(14143, "3") + entries + StreamItem(9999, "");
}
std::string Lpp(const char* amount, int year) { return Entry(14145, amount, year); }

using caphistorytest::CountSections;
using caphistorytest::Page;
using caphistorytest::Pages;

class CapHistory : public outputtest::OutputTest {
 protected:
  void Give(const std::string& records) {
    SetApplicantStream(records);
    CountSections(PersonSlots[0], records);
    SelectPerson(0);
    for (double& rate : PersonSlots[0].capitalGainsInclusion) rate = 0.5;
  }
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  int64_t R(int entry) const { return PersonSlots[0].results[entry]; }
};

// Kind-12 gains of 1,000 in 1986, 1989 and 1995 count 500, 666.67 and 750;
// kind-4 losses of 800 (1986), 500 (1989) and 1,000 (1995); a kind-15
// amount of 400 in 1992; entries of 2005 (code 22) and before 1985 (code 1)
// are no history.
const std::string kHistory =
    Hist(12, Amount("1000.00", 3) + Amount("1000.00", 6) + Amount("1000.00", 12) + Amount("5000.00", 22) +
                 Amount("5000.00", 1)) +
    Hist(4, Amount("800.00", 3) + Amount("500.00", 6) + Amount("1000.00", 12) + Amount("9000.00", 22)) +
    Hist(15, Amount("400.00", 9));

TEST_F(CapHistory, ExcessOfLossesOverConvertedGains) {
  Give(kHistory);
  CalcCapHistAmounts(0);
  // 1985-87: 800 - 500 = 300; 1988-89: 500 - 666.67 < 0, nothing; 1995:
  // 1,000 - 750 = 250; total 550.
  EXPECT_EQ(R(kResHistGainsExcess), 550'00);
  EXPECT_EQ(R(kResCgDedPastB), 550'00);
}

// A person without history sections has no excess: amounts left from an
// earlier calculation are replaced by 0, and the person's history, once
// given, counts again.
TEST_F(CapHistory, NoHistoryLeavesNoExcess) {
  Give(StreamItem(100, "1"));
  PersonSlots[0].results[kResHistGainsExcess] = 123'00;
  PersonSlots[0].results[kResCgDedPastB] = 45'00;
  CalcCapHistAmounts(0);
  EXPECT_EQ(R(kResHistGainsExcess), 0);
  EXPECT_EQ(R(kResCgDedPastB), 0);
  FreeApplicantStream();
  Give(kHistory);
  CalcCapHistAmounts(0);
  EXPECT_EQ(R(kResHistGainsExcess), 550'00);
  EXPECT_EQ(R(kResCgDedPastB), 550'00);
}

// Without history sections the calculation leaves the reader as the search
// for them inside the saved reading context leaves it: the position, the
// section start and the section values of the instance read before, the
// current item cleared.
TEST_F(CapHistory, NoHistoryLeavesTheReaderAsTheSearchInsideTheSavedContext) {
  Give(Hist(4, Amount("800.00", 3)).replace(0, StreamItem(9998, "132").size(), StreamItem(9998, "35")));
  PersonSlots[0].sectionCounts[35] = 1;
  PersonSlots[0].sectionCounts[132] = 0;
  struct ReaderState {
    uint32_t cursor;
    int32_t sectionStart;
    std::string values;
    std::string item;
    int32_t person;
    bool operator==(const ReaderState&) const = default;
  };
  const auto state = [] {
    return ReaderState{FamilyTable[0].cursor, ReaderSectionStart[0],
                       std::string(reinterpret_cast<const char*>(&SectionValues), sizeof SectionValues),
                       std::string(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField), CurrentPerson};
  };
  const auto readOtherSection = [] { ASSERT_TRUE(GetSection(0, 35, kSectionFirst)); };
  readOtherSection();
  {
    SectionCtxGuard keep;
    GetSection(0, 132, kSectionFirst);
  }
  const ReaderState searched = state();
  readOtherSection();
  CalcCapHistAmounts(0);
  EXPECT_TRUE(state() == searched);
  EXPECT_EQ(R(kResHistGainsExcess), 0);
}

TEST_F(CapHistory, PrintModeWritesThePeriodRows) {
  Give(kHistory);
  CalcCapHistAmounts(0);
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] {
    BeginPage("S07", 0, 0);
    CalcCapHistAmounts(1);
  }));
  const auto& a = pages.at("S07").amounts;
  const std::map<uint16_t, int64_t> expected = {
      {100, 800'00}, {200, 500'00}, {600, 500'00}, {700, 300'00},      // 1985-87
      {103, 500'00}, {203, 666'67}, {603, 666'67},                     // 1988-89, no excess
      {307, 400'00}, {407, 400'00},                                    // 1992: D, never 200 + r
      {110, 1'000'00}, {610, 750'00}, {710, 250'00},                   // 1995
      {799, 550'00},
  };
  EXPECT_EQ(a, expected);
}

TEST_F(CapHistory, TaxYearBeyondTheTablesWritesNoStatement) {
  TaxYear = 2007;
  InitYearParameters(2007);
  Give(Hist(1, Exemption("1000.00", 5)));
  ASSERT_GE(OpenQueue(), 0);
  EXPECT_EQ(Written([] { outCapHist(); }), "");
  bool logged = false;
  for (const std::string& line : log_.Lines())
    logged = logged || line.find("outCapHist - year problem [24] [24]") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(CapHistory, ExemptionsOf1988And1989) {
  // 1988 only: the 1989 row shows zeros.
  Give(Hist(1, Exemption("1000.00", 5)) + Hist(5, Exemption("7777.00", 6)));
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { outCapHist(); }));
  ASSERT_EQ(pages.count("N81"), 1u);
  const Page& n81 = pages.at("N81");
  // Group 1006 (T1 line 254 and what goes with it) is always written.
  EXPECT_EQ(n81.groups, (std::vector<uint16_t>{1013, 1006}));
  const std::vector<std::pair<uint16_t, std::string>> labels = {{200, " 1988"}, {200, " 1989"}, {200, " 1988-89"}};
  EXPECT_EQ(n81.texts, labels);
  EXPECT_EQ(n81.amounts.at(204), 1'000'00);  // the last row: both years
  EXPECT_EQ(PersonSlots[0].CapHistFedPageCount, 1u);
}

TEST_F(CapHistory, CurrentYearRowsAndPeriodRows) {
  PersonRecord& p = PersonSlots[0];
  p.results[kLine217BusinessInvestmentLoss] = 1'000'00;
  p.FedCapGains.line178 = 200'00;
  // The third column is T1 line 252 (non-capital losses of other years),
  // not line 253.
  p.results[kLine252NonCapLosses] = 300'00;
  p.results[kLine253NetCapitalLosses] = 999'00;
  Give("");
  ASSERT_GE(OpenQueue(), 0);
  auto pages = Pages(Written([] { outCapHist(); }));
  const std::vector<std::pair<uint16_t, std::string>> texts = {
      {50, " 2005"}, {50, "\xD7" "1990-05"}, {51, "\xD7"}, {52, "\xD7"}, {53, "\xD7"},
      {50, "\xD7Total"}, {51, "\xD7"}, {52, "\xD7"}, {53, "\xD7"}};
  EXPECT_EQ(pages.at("N81").texts, texts);
  EXPECT_EQ(pages.at("N81").amounts.at(43), 300'00);

  // Without a business investment loss the 2005 row and the rows after it
  // are left out.
  p.results[kLine217BusinessInvestmentLoss] = 0;
  pages = Pages(Written([] { outCapHist(); }));
  EXPECT_TRUE(pages.at("N81").texts.empty());
  EXPECT_EQ(pages.at("N81").groups, (std::vector<uint16_t>{1004, 1006}));
}

TEST_F(CapHistory, EarlierDeductionsAtOneHalf) {
  PersonRecord& p = PersonSlots[0];
  int64_t* r = p.results;
  r[kResFedHistExempt8587] = 1'000'00;
  r[kResFedHistExempt8889] = 1'000'00;
  r[kResFedHistExempt8889Col4] = 300'00;
  r[kResFedHistExempt9099] = 900'00;
  r[kResFedHistExempt2000] = 600'00;
  r[kResFedHistExempt2002] = 50'00;
  Give("");
  p.capitalGainsInclusion[kYear2000RateFederal] = 2.0 / 3.0;
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { outCapHist(); }));
  const auto& a = pages.at("N81").amounts;
  EXPECT_EQ(a.at(301), 1'000'00);
  EXPECT_EQ(a.at(401), 1'000'00);  // x 1
  EXPECT_EQ(a.at(302), 700'00);    // 1,000 - 300
  EXPECT_EQ(a.at(402), 525'00);    // 700 x 3/4
  EXPECT_EQ(a.at(403), 200'00);    // 300 x 2/3
  EXPECT_EQ(a.at(404), 600'00);    // 900 x 2/3
  EXPECT_EQ(a.at(405), 450'00);    // 600 / (2 x 2/3)
  EXPECT_EQ(a.at(406), 50'00);
  EXPECT_EQ(a.at(410), 0);         // places 8 to 10 written as 0
}

// The deduction worksheets of the year on the statement.  Federal (farm
// property gains 60,000, shares 100,000, both deducted in full): group
// 1005 with the farm gains 30,000 taxable and eligible, the shares' 50,000,
// the two deductions and their total 80,000, the lifetime deduction left
// after the claim 170,000 (250,000 - 80,000); group 1006 with line 254,
// the lifetime deduction remaining and the annual gains limit 80,000.
// Quebec (a cumulative net investment loss of 10,000 keeps TP-1 line 292
// to 70,000): group 1005 with X 80,000, W4 80,000, W5 70,000, the remaining
// limit 250,000, line 292 and what is left after it, 180,000; group 1007
// with the shares of line 292 by kind of property; the yearly amounts are
// the reduction of form 27000 line 28 and TP-1 line 289, and the year's
// row stays out since its first column (no Quebec loss of its own) is 0.
TEST_F(CapHistory, DeductionWorksheetOfTheYear) {
  int64_t* r = PersonSlots[0].results;
  r[kResCgFarmTaxableGains] = 30'000'00;
  r[kResCgFarmEligible] = 30'000'00;
  r[kResCgSharesTaxableGains] = 50'000'00;
  r[kResCgFarmDeduction] = 30'000'00;
  r[kResCgSharesDeduction] = 50'000'00;
  r[kResCgTotalDeduction] = 80'000'00;
  r[kResCgUnusedAfterClaim] = 170'000'00;
  r[kLine254CapitalGainsDeduction] = 80'000'00;
  r[kResCgLifetimeRemaining] = 170'000'00;
  r[kResCgAnnualGainsLimit] = 80'000'00;
  r[kResXEligibleGainsCapGains] = 80'000'00;
  r[kResW4AnnualGainsLimit] = 80'000'00;
  r[kResW5CumulativeGainsLimit] = 70'000'00;
  r[kResRemainingLifetimeLimit] = 250'000'00;
  r[kQueLine292] = 70'000'00;
  r[kResLifetimeLimitLeftAfterYear] = 180'000'00;
  r[kResEntry734] = 26'250'00;
  r[kResEntry792] = 43'750'00;
  r[kQueLine289] = 300'00;
  PersonSlots[0].QueCapGainLines[28] = 200'00;
  Give("");
  ASSERT_GE(OpenQueue(), 0);

  auto pages = Pages(Written([] { outCapHist(); }));
  const Page& n81 = pages.at("N81");
  // Group 1014 shows line 254 among the deductions (D7); the worksheet's
  // groups follow it.
  EXPECT_EQ(n81.groups, (std::vector<uint16_t>{1014, 1005, 1006}));
  const std::vector<uint16_t> order(n81.amountOrder.end() - 10, n81.amountOrder.end());
  EXPECT_EQ(order, (std::vector<uint16_t>{60, 61, 62, 63, 66, 65, 64, 67, 655, 66}));
  EXPECT_EQ(n81.amounts.at(60), 30'000'00);
  EXPECT_EQ(n81.amounts.at(62), 50'000'00);
  EXPECT_EQ(n81.amounts.at(65), 80'000'00);
  EXPECT_EQ(n81.amounts.at(64), 170'000'00);
  EXPECT_EQ(n81.amounts.at(67), 80'000'00);
  EXPECT_EQ(n81.amounts.at(66), 80'000'00);  // group 1006: the annual gains limit

  ReturnJurisdiction = 1;
  pages = Pages(Written([] { outCapHist(); }));
  ReturnJurisdiction = 0;
  const Page& n91 = pages.at("N91");
  EXPECT_EQ(n91.groups, (std::vector<uint16_t>{1014, 1004, 1005, 1007}));
  const std::map<uint16_t, int64_t> expected = {
      {60, 80'000'00}, {62, 80'000'00}, {63, 70'000'00}, {66, 250'000'00},
      {65, 70'000'00}, {64, 180'000'00}, {75, 26'250'00}, {77, 43'750'00},
  };
  for (const auto& [field, amount] : expected) EXPECT_EQ(n91.amounts.at(field), amount) << field;
  EXPECT_EQ(n91.amounts.count(61), 0u);  // W1 is 0: nothing written
  EXPECT_TRUE(n91.texts.empty());
}

TEST_F(CapHistory, ListedPersonalPropertyLossesOldestFirst) {
  // Available 1,500: the 2000 loss (r 2) of 1,000 is used whole; of the
  // 2002 loss (r 4) of 800, 500 is used and 300 carried; the 2004 loss (r
  // 6) of 600 is carried whole.  A 1998 loss (r 0) of 100 comes when
  // nothing is left and is not carried; 2006 has no row.
  PersonRecord& p = PersonSlots[0];
  p.FedCapGains.LppLossApplied = 1'500'00;
  p.CapGainBySlot[kCapGainsFederal][ScheduleRowSlot(kScheduleRowLpp)] = -50'00;
  Give(LppLosses(Lpp("1000.00", 2000) + Lpp("800.00", 2002) + Lpp("600.00", 2004) + Lpp("100.00", 1998) +
                 Lpp("999.00", 2006)));
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { outCapHist(); }));
  const auto& a = pages.at("N81").amounts;
  const std::map<uint16_t, int64_t> expected = {
      {1002, 1'000'00}, {1102, 1'000'00},                  //
      {1004, 800'00},   {1104, 500'00},   {1204, 300'00},  //
      {1006, 600'00},   {1206, 600'00},                    //
      {1000, 100'00},                                      //
      {1207, 50'00},    {1008, 2'500'00}, {1108, 1'500'00}, {1208, 950'00},
      {67, 0},  // T1 line 254, always written
  };
  EXPECT_EQ(a, expected);
}

}  // namespace
