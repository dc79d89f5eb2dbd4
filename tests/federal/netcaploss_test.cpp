// The net capital losses of other years (T1 line 253, the balances left,
// the minimum tax capital lines) and the cumulative net investment loss.
// Expected amounts are computed by hand from the 2005 figures: inclusion
// rate 1/2, balances of the older periods at 1/2, 2/3 and 3/4, at most
// $2,000.00 of the oldest balance against other income, the capped expense
// item $2,500.00 + half the rest up to $6,250.00; each case shows the
// arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "calc/rounds.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/netcaploss.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr int kIdValueHobbyFarm = 47;
constexpr int kSlotShares = ScheduleRowSlot(0);  // line 107

// The amounts the round reset leaves: rates of one half, nothing entered.
void ResetCapitalSide(PersonRecord& p) {
  for (double& rate : p.capitalGainsInclusion) rate = 0.5;
  p.results[kResLine253Entered] = kEmptyAmount;
}

class NetCapLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    ResetCapitalSide(PersonSlots[0]);
    ReturnJurisdiction = 0;
    LastPass = 0;
    SelectPerson(0);
  }
  void TearDown() override { std::memset(&PersonSlots[0], 0, sizeof(PersonRecord)); }
  PersonRecord& P() { return PersonSlots[0]; }
  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
};

// ---- Cumulative net investment loss ----

TEST_F(NetCapLoss, CappedExpenseItemOfAHobbyFarm) {
  struct Case {
    uint32_t hobbyFarm;
    int64_t source, line6808;
  };
  const Case cases[] = {
      {1, 2'000'00, 2'000'00},   // at most the base: as is
      {1, 10'000'00, 6'250'00},  // 2,500 + (10,000 - 2,500) / 2 = 6,250
      {1, 30'000'00, 8'750'00},  // 2,500 + min(13,750, 6,250) = 8,750
      {1, 2'500'03, 2'500'01},   // half of 3 cents truncated: 1 cent
      {0, 30'000'00, 30'000'00},  // farming a chief source: no cap
  };
  for (const Case& c : cases) {
    SetUp();
    P().IdNumbers[kIdValueHobbyFarm] = c.hobbyFarm;
    R(kResCnil6808CappedSource) = c.source;
    R(kResCnil6808ItemA) = 100'00;
    outFedS34S67(0);
    EXPECT_EQ(R(kForm19000Line6808), c.line6808 + 100'00) << c.source;
    EXPECT_EQ(R(kResCnilExpenseTotal), c.line6808 + 100'00) << c.source;
  }
}

TEST_F(NetCapLoss, NetCapitalLossOnGainsFromOtherProperty) {
  struct Case {
    const char* name;
    int64_t line199, shares, line173, line176, line192, adjustA;
    int64_t otherProperty, lossOnOther, line5365;
  };
  const Case cases[] = {
      // TEG = 8,000 / 2 = 4,000 covers line 199: OG = 0, nothing taken.
      {"eligible gains cover line 199", 4'000'00, 8'000'00, 0, 1'000'00, 0, 0, 0, 0, 0},
      // OG = OGX = 4,000; line 5365 = 1,000, R5365 = 500; 4,000 - 500 =
      // 3,500; min(3,500, line 253 3,000) = 3,000.
      {"other gains less line 5365", 4'000'00, 0, 0, 1'000'00, 0, 0, 3'500'00, 3'000'00, 1'000'00},
      // TGX = max(-4,000 + 4,000, 0) = 0, so OGX = 0: line 5365 and the
      // gains on other property are 0 whatever line 176 holds.
      {"other gains but OGX 0", 4'000'00, 0, -4'000'00, 1'000'00, 0, 0, 0, 0, 0},
      // Without line 192 the adjustment is left out: EG0 2,000, TEG 1,000,
      // OG = OGX = 3,000 = min(3,000, 3,000).
      {"adjustments without line 192", 4'000'00, 2'000'00, 0, 0, 0, 6'000'00, 3'000'00, 3'000'00, 0},
      // With line 192: EG0 = 2,000 + 6,000, TEG 4,000, OG = 0.
      {"adjustments with line 192", 4'000'00, 2'000'00, 0, 0, 100'00, 6'000'00, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    FedCapGainsLines& s = P().FedCapGains;
    R(kForm3000Line199CapGainsSchedule) = c.line199;
    s.slotGain[kSlotShares] = c.shares;
    s.line173 = c.line173;
    s.line176 = c.line176;
    s.line192 = c.line192;
    P().FedCapGainsIn.CapGainsAdjustA = c.adjustA;
    R(kLine253NetCapitalLosses) = 3'000'00;
    R(kForm19000Line5365) = 999'00;  // left by an earlier repeat
    outFedS34S67(0);
    EXPECT_EQ(R(kResTaxableGainsOtherProperty), c.otherProperty) << c.name;
    EXPECT_EQ(R(kResNetCapLossOnOtherGains), c.lossOnOther) << c.name;
    EXPECT_EQ(R(kForm19000Line5365), c.line5365) << c.name;
  }
}

TEST_F(NetCapLoss, CumulativeNetInvestmentLossIsNeverNegative) {
  struct Case {
    const char* name;
    int64_t carrying, interest, rental, resource, otherExpense, otherIncome;
    int64_t expenses, income, cnil;
  };
  const Case cases[] = {
      // Income 5,000 above expenses 1,000: 0, not -4,000.
      {"income above expenses", 1'000'00, 5'000'00, 0, 0, 0, 0, 1'000'00, 5'000'00, 0},
      // 3,000 + rental loss 500 + 1,000.01 / 2 = 500.00 (cents truncated)
      // + other 100 = 4,100; income 1,000 + other 200 = 1,200; 2,900.
      {"expenses above income", 3'000'00, 1'000'00, -500'00, 1'000'01, 100'00, 200'00, 4'100'00, 1'200'00,
       2'900'00},
  };
  for (const Case& c : cases) {
    SetUp();
    R(kLine221CarryingCharges) = c.carrying;
    R(kLine121InterestIncome) = c.interest;
    R(kLine126NetRentalIncome) = c.rental;
    R(kLine224ResourceDeductions) = c.resource;
    R(kExtCnilOtherExpense) = c.otherExpense;
    R(kExtCnilOtherIncome) = c.otherIncome;
    outFedS34S67(0);
    EXPECT_EQ(R(kResCnilExpenseTotal), c.expenses) << c.name;
    EXPECT_EQ(R(kResCnilIncomeTotal), c.income) << c.name;
    EXPECT_EQ(R(kResCumNetInvestmentLoss), c.cnil) << c.name;
  }
}

// ---- Net capital losses of other years: T1 line 253 ----

TEST_F(NetCapLoss, Line253) {
  struct Case {
    const char* name;
    int64_t balanceA, balanceCurrent, line127, line254, room, entered, priorA;
    bool returnType1;
    int64_t line253, roomLeft, leftA, leftCurrent;
  };
  const Case cases[] = {
      // No oldest balance: P = 0; D = min(3,000, 5,000) = 3,000.
      {"no oldest balance", 0, 5'000'00, 3'000'00, 0, 45'000'00, kEmptyAmount, 0, false, 3'000'00, 42'000'00, 0,
       2'000'00},
      // No gains: D = 0; P = min(10,000 x 0.5 / 0.5, 10,000, 2,000) = 2,000.
      {"oldest balance, no gains", 10'000'00, 0, 0, 0, 45'000'00, kEmptyAmount, 0, false, 2'000'00, 43'000'00,
       8'000'00, 0},
      // PDc = 12,000 x 0.75 = 9,000; AvailA = 1,000; P = 1,000.
      {"prior deductions", 10'000'00, 0, 0, 0, 45'000'00, kEmptyAmount, 12'000'00, false, 1'000'00, 44'000'00,
       9'000'00, 0},
      // D = min(5,000, 5,000 - 1,000) = 4,000; P = min(6,000, 10,000,
      // 2,000) = 2,000; 6,000; A left = 10,000 - 2,000 - 4,000.
      {"gains less line 254", 10'000'00, 0, 5'000'00, 1'000'00, 45'000'00, kEmptyAmount, 0, false, 6'000'00,
       39'000'00, 4'000'00, 0},
      // Return type 1: D = T = 14,000; P = max(10,000 - 14,000, 0) = 0;
      // line 253 = P + T, not cut to the room of 5,000.
      {"return type 1", 10'000'00, 4'000'00, 0, 0, 5'000'00, kEmptyAmount, 0, true, 14'000'00, 0, 0, 0},
      // Entered 1,000 replaces D; P = min(9,000, 10,000, 2,000) = 2,000.
      {"entered amount", 10'000'00, 0, 0, 0, 45'000'00, 1'000'00, 0, false, 3'000'00, 42'000'00, 7'000'00, 0},
      // D = 3,000 cut to the room: min(3,000, 1,000 - 0) = 1,000.
      {"room", 0, 5'000'00, 3'000'00, 0, 1'000'00, kEmptyAmount, 0, false, 1'000'00, 0, 0, 4'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    PersonRecord& p = P();
    R(kResNclBalanceA) = c.balanceA;
    R(kResNclBalanceCurrent) = c.balanceCurrent;
    R(kLine127TaxableCapitalGains) = c.line127;
    R(kLine254CapitalGainsDeduction) = c.line254;
    R(kResDeductionRoom) = c.room;
    R(kResLine253Entered) = c.entered;
    R(kResCgPriorA) = c.priorA;
    if (c.returnType1) {
      p.status = 2;
      p.StatusChangeReturnKind = 1;
    }
    CalcMinTaxForm(0, 0);
    EXPECT_EQ(R(kLine253NetCapitalLosses), c.line253) << c.name;
    EXPECT_EQ(R(kResDeductionRoom), c.roomLeft) << c.name;
    EXPECT_EQ(R(kResNclLeftA), c.leftA) << c.name;
    EXPECT_EQ(R(kResNclLeftCurrent), c.leftCurrent) << c.name;
  }
}

TEST_F(NetCapLoss, BalancesLeftAreConvertedBackToTheirRates) {
  // Balances A 10,000, B 3,000 (at 1/2), 3,000 at 2/3, 3,000 at 3/4, 1,500
  // at a year-2000 rate of 2/3, 500 current.  At the current rate: A 10,000,
  // B1 3,000, B2 3,000 x 0.75 = 2,250, B3 3,000 x 2/3 = 2,000, B4 1,500 x
  // 0.75 = 1,125, B5 500; T = 18,875.  Line 127 12,000: D = 12,000, P = 0.
  // A is used whole, B1 2,000 of 3,000.  Left back at their own rates:
  // B 1,000; 2,250 / 0.75 = 3,000; 2,000 x 1.5 = 3,000; 1,125 / 0.75 =
  // 1,500; 500.  At the current rate they add up to T less the claim:
  // 1,000 + 2,250 + 2,000 + 1,125 + 500 = 6,875 = 18,875 - 12,000.
  PersonRecord& p = P();
  p.capitalGainsInclusion[kYear2000RateFederal] = 2.0 / 3.0;
  R(kResNclBalanceA) = 10'000'00;
  R(kResNclBalanceB) = 3'000'00;
  R(kResNclBalance23) = 3'000'00;
  R(kResNclBalance34) = 3'000'00;
  R(kResNclBalance2000) = 1'500'00;
  R(kResNclBalanceCurrent) = 500'00;
  R(kLine127TaxableCapitalGains) = 12'000'00;
  R(kResDeductionRoom) = 45'000'00;
  CalcMinTaxForm(0, 0);
  EXPECT_EQ(R(kLine253NetCapitalLosses), 12'000'00);
  EXPECT_EQ(R(kResNclLeftA), 0);
  EXPECT_EQ(R(kResNclLeftB), 1'000'00);
  EXPECT_EQ(R(kResNclLeft23), 3'000'00);
  EXPECT_EQ(R(kResNclLeft34), 3'000'00);
  EXPECT_EQ(R(kResNclLeft2000), 1'500'00);
  EXPECT_EQ(R(kResNclLeftCurrent), 500'00);
}

TEST_F(NetCapLoss, UnusableYear2000RateCountsAsOneHalf) {
  // A 10,000, 1,000 at the year-2000 rate, prior deduction C 9,000, no
  // gains.  At 1/2: PDc = 9,000 x 0.5 / 0.5 = 9,000, AvailA = 1,000, P =
  // 1,000 = line 253; A left 9,000; B4 = 1,000 left whole.  A rate of 3/4
  // is kept: PDc = 9,000 x 0.5 / 0.75 = 6,000, AvailA 4,000, P = 2,000;
  // B4 = 1,000 x 0.5 / 0.75 = 666.67, back at 3/4: 1,000.01 (666.67 x 1.5).
  struct Case {
    double rate;
    int64_t line253, leftA, left2000;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {nan, 1'000'00, 9'000'00, 1'000'00}, {0.0, 1'000'00, 9'000'00, 1'000'00},
      {-0.5, 1'000'00, 9'000'00, 1'000'00}, {1.5, 1'000'00, 9'000'00, 1'000'00},
      {inf, 1'000'00, 9'000'00, 1'000'00}, {0.75, 2'000'00, 8'000'00, 1'000'01},
  };
  for (const Case& c : cases) {
    SetUp();
    P().capitalGainsInclusion[kYear2000RateFederal] = c.rate;
    R(kResNclBalanceA) = 10'000'00;
    R(kResNclBalance2000) = 1'000'00;
    R(kResCgPriorC) = 9'000'00;
    R(kResDeductionRoom) = 45'000'00;
    CalcMinTaxForm(0, 0);
    EXPECT_EQ(R(kLine253NetCapitalLosses), c.line253) << c.rate;
    EXPECT_EQ(R(kResNclLeftA), c.leftA) << c.rate;
    EXPECT_EQ(R(kResNclLeft2000), c.left2000) << c.rate;
  }
}

TEST_F(NetCapLoss, MinimumTaxCapitalLinesAndThePrintModeStoresNoLine253) {
  // Schedule line 197 10,000, line 127 5,000; A 10,000, current 1,000.
  // Line 17 = 10,000; 18 = 20 = 23 = 0; 24 = 10,000; 226 = 10,000 x (0.8 -
  // 0.5) = 3,000; 25 = 3,000 (line 24 not negative).  Line 253: T = 11,000,
  // D = 5,000, P = min(5,000, 10,000, 2,000) = 2,000; 7,000.  Lines 130 =
  // 132 = 10,000; 138 = 20,000 + 1,000 x 2 = 22,000; 139 = 10,000; 147 =
  // 20,000; 148 = 12,000; 149 = 12,000; 152 = 2,000 (the cap); 153 =
  // 8,000; 154 = 10,000; 155 = 7,000; 156 = 3,000.
  P().FedCapGains.line197 = 10'000'00;
  R(kLine127TaxableCapitalGains) = 5'000'00;
  R(kResNclBalanceA) = 10'000'00;
  R(kResNclBalanceCurrent) = 1'000'00;
  R(kResDeductionRoom) = 45'000'00;
  CalcMinTaxForm(0, 0);
  EXPECT_EQ(R(kLine253NetCapitalLosses), 7'000'00);
  EXPECT_EQ(R(kForm15000Line17MinTax), 10'000'00);
  EXPECT_EQ(R(kForm15000Line24MinTax), 10'000'00);
  EXPECT_EQ(R(kForm15000Line226MinTax), 3'000'00);
  EXPECT_EQ(R(kForm15000Line25MinTax), 3'000'00);
  EXPECT_EQ(R(kForm15000Line156MinTaxNet), 3'000'00);
  EXPECT_EQ(R(kResNclLeftA), 3'000'00);  // 10,000 - 2,000 - 5,000
  // The print mode recomputes the form lines but leaves line 253, the room
  // and the balances left as the calculation stored them.
  // A room of 100 would cut D in the calculation mode.
  R(kResDeductionRoom) = 100'00;
  R(kForm15000Line156MinTaxNet) = 0;
  CalcMinTaxForm(1, 0);
  EXPECT_EQ(R(kLine253NetCapitalLosses), 7'000'00);
  EXPECT_EQ(R(kResDeductionRoom), 100'00);
  EXPECT_EQ(R(kResNclLeftA), 3'000'00);
  EXPECT_EQ(R(kForm15000Line156MinTaxNet), 3'000'00);
}

// ---- Pages ----

class NetCapLossPages : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    LastPass = 0;
    outputtest::OutputTest::TearDown();
  }
};

struct PageSeen {
  uint8_t instance2 = 0;
  std::map<uint16_t, int64_t> amounts;
};

std::map<std::string, PageSeen> Pages(const std::string& bytes) {
  std::string error;
  std::map<std::string, PageSeen> pages;
  std::string current;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      current = r.page;
      pages[current].instance2 = r.instance2;
    }
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages[current].amounts[r.field] = r.amount;
  }
  return pages;
}

TEST_F(NetCapLossPages, ChartOfNetCapitalLossesOnTheLastRepeat) {
  // A 10,000 and no gains: P = 2,000 = line 253, A left 8,000.
  PersonRecord& p = PersonSlots[0];
  ResetCapitalSide(p);
  p.results[kResNclBalanceA] = 10'000'00;
  p.results[kResDeductionRoom] = 45'000'00;
  ASSERT_GE(OpenQueue(), 0);
  EXPECT_TRUE(Pages(Written([] { CalcMinTaxForm(0, 0); })).empty());  // not the last repeat
  const auto pages = Pages(Written([] { CalcMinTaxForm(0, 1); }));
  ASSERT_EQ(pages.count("S92"), 1u);
  const auto& s92 = pages.at("S92").amounts;
  EXPECT_EQ(s92.at(1), 10'000'00);
  EXPECT_EQ(s92.at(4), 10'000'00);  // T
  EXPECT_EQ(s92.at(7), 0);          // D, written even when 0
  EXPECT_EQ(s92.at(31), 2'000'00);  // P
  EXPECT_EQ(s92.at(13), 2'000'00);  // line 253
  EXPECT_EQ(s92.at(44), 8'000'00);  // A left
  EXPECT_EQ(p.NclChartPageCount, 1u);
  // The print call: the loss lines, then page S64 with line 152 = 2,000.
  const auto printed = Pages(Written([] { CalcMinTaxForm(1, 1); }));
  ASSERT_EQ(printed.count("S64"), 1u);
  EXPECT_EQ(printed.at("S64").amounts.at(150), 2'000'00);
}

TEST_F(NetCapLossPages, InvestmentLossPagesOnlyWhenTheyHoldSomething) {
  PersonRecord& p = PersonSlots[0];
  ResetCapitalSide(p);
  ASSERT_GE(OpenQueue(), 0);
  LastPass = 1;
  // All totals 0 and nothing asked: no page.
  EXPECT_TRUE(Pages(Written([] { outFedS34S67(1); })).empty());
  // Carrying charges 1,000 without taxable capital gains: marked pages
  // (second byte 1), not counted.
  p.results[kLine221CarryingCharges] = 1'000'00;
  auto pages = Pages(Written([] { outFedS34S67(1); }));
  ASSERT_EQ(pages.count("S34"), 1u);
  ASSERT_EQ(pages.count("S67"), 1u);
  EXPECT_EQ(pages.at("S34").instance2, 1);
  EXPECT_EQ(pages.at("S67").amounts.at(35), 1'000'00);  // CNIL
  EXPECT_EQ(p.CnilPageCount, 0u);
  // With taxable capital gains: second byte 0 and the form counted.
  p.results[kLine127TaxableCapitalGains] = 500'00;
  pages = Pages(Written([] { outFedS34S67(1); }));
  EXPECT_EQ(pages.at("S67").instance2, 0);
  EXPECT_EQ(p.CnilPageCount, 1u);
  // The calculation mode never writes.
  EXPECT_TRUE(Pages(Written([] { outFedS34S67(0); })).empty());
}

}  // namespace
