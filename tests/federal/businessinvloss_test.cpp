// The business investment loss: T1 line 228 (the gross loss), T1 line 217
// (the allowable part) and the reduction on line 178 of the capital gains
// schedule, with the worksheet page S51.  Expected amounts are computed by
// hand from the 2005 figures: inclusion rate 1/2; the capital gains
// deductions of earlier years are grossed up from the rate of their period
// (1/2, 2/3, 3/4, the person's year-2000 rate, 1/2 for the later years);
// each comment shows the arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "federal/businessinvloss.h"
#include "federal/capgainsded.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/businessloss_records.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::LossRecord;
using testsupport::LossSlip;
using testsupport::StreamItem;

// Client-data variables of the capital property records (section 25) and
// the slips (section 92).
constexpr uint16_t kDescription = 11021;
constexpr uint16_t kDateAcquired = 11022;
constexpr uint16_t kStockOption = 14388;
constexpr uint16_t kExpenses = 13787;
constexpr uint16_t kLossOverride = 13785;
constexpr uint16_t kBusinessLoan = 12632;
constexpr uint16_t kSlipName = 12458;
constexpr uint16_t kBusInvLoss = 12498;
constexpr uint16_t kOverride = 14208;

std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}


class BusinessInvLoss : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // The inclusion rates the person reset gives once the 2005 figures are
    // set (the shared set-up resets the slots before it sets them).
    for (double& rate : P().capitalGainsInclusion) rate = 0.5;
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  // The person's client data, with the line overrides among it read.
  void Give(const std::string& items) {
    SetApplicantStream(items);
    // The input loading counts the instances; the reader looks only in
    // sections that have some.
    P().sectionCounts[25] = 1;
    P().sectionCounts[92] = 1;
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  int64_t R(int entry) const { return PersonSlots[0].results[entry]; }
  int64_t Line228() { return P().CapitalPropertyAmounts[0]; }
  int64_t Reduction() { return P().FedCapGainsIn.line178; }
};

// ---- Calculation ----

TEST_F(BusinessInvLoss, LossesOfRecordsAndSlips) {
  struct Case {
    const char* name;
    std::string data;
    int64_t line228, line217;
  };
  const Case cases[] = {
      {"nothing entered", "", 0, 0},
      // 10,000 - 2,000 = 8,000; line 217 = 8,000 / 2.
      {"one small business share", LossRecord("8", "10000.00", "2000.00"), 8'000'00, 4'000'00},
      // (1,000 + 500 stock option + 300 expenses - 200) + loan 400 = 2,000.
      {"kind 22 with loan",
       LossRecord("22", "1000.00", "200.00",
                StreamItem(kStockOption, "500.00") + StreamItem(kExpenses, "300.00") +
                    StreamItem(kBusinessLoan, "400.00")),
       2'000'00, 1'000'00},
      // The override replaces the 8,000 loss: 5,000 / 2.
      {"loss override", LossRecord("8", "10000.00", "2000.00", StreamItem(kLossOverride, "5000.00")), 5'000'00,
       2'500'00},
      {"other kinds are not losses", LossRecord("3", "10000.00", "2000.00"), 0, 0},
      // Slip: 500 expenses - 1,000 proceeds + 6,000 cost = 5,500, loan 200:
      // 5,700; line 217 = 2,850.
      {"slip entries by code", LossSlip("Corp", {"1000.00 1", "6000.00 2", "500.00 3", "200.00 4"}), 5'700'00,
       2'850'00},
      // A slip giving -2,000 still lowers the 8,000 of the record: 6,000.
      {"slip gain lowers the total",
       LossRecord("8", "10000.00", "2000.00") + LossSlip("Gain", {"3000.00 1", "1000.00 2"}), 6'000'00, 3'000'00},
      // 1 cent of loss: 0.5 cent rounds away from zero to 1 cent.
      {"one cent", LossRecord("8", "0.01", "0.00"), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPersonSlot(0);
    Give(c.data);
    outFedS51(0);
    EXPECT_EQ(Line228(), c.line228);
    EXPECT_EQ(R(kLine217BusinessInvestmentLoss), c.line217);
    EXPECT_EQ(Reduction(), 0);  // no deductions of earlier years
  }
}

TEST_F(BusinessInvLoss, ANegativeTotalTakesNoReduction) {
  // Only a slip gain: T = 1,000 - 3,000 = -2,000, no loss.  With 10,000 of
  // earlier deductions (D = 20,000) the reduction is min(max(-2,000, 0),
  // 20,000) = 0, never a negative amount on line 178; lines 228 and 217
  // claim nothing rather than adding income.
  Give(LossSlip("Gain", {"3000.00 1", "1000.00 2"}));
  P().results[kResCgPriorD] = 10'000'00;
  outFedS51(0);
  EXPECT_EQ(Line228(), 0);
  EXPECT_EQ(Reduction(), 0);
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 0);
}

TEST_F(BusinessInvLoss, DeductionsOfEarlierYearsReduceTheLoss) {
  // D = 1,000 / (1/2) = 2,000 (r843)
  //   + (3,000 - 600) / (2/3) = 3,600 (r1400 - r1780)
  //   + 600 / (3/4) = 800 (r1780) + 300 / (3/4) = 400 (r637)
  //   + 700 / rate2000 (r1378)
  //   + (100 + 50 + 25 + 25) x 2 = 400 (r1385, r1096, r724, r136)
  //   = 7,200 + 700 / rate2000.  Earlier reductions r466 = 133.33.
  struct Case {
    const char* name;
    double rate2000;
    int64_t reduction, line217;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // 700 / 0.75 = 933.33: D = 8,133.33, V = 8,000; T 10,000: N = 2,000.
      {"three quarters", 0.75, 8'000'00, 1'000'00},
      // 700 / (2/3) = 1,050: D = 8,250, V = 8,116.67; N = 1,883.33 -> 941.67 (941.665 away from zero).
      {"two thirds", 2.0 / 3.0, 8'116'67, 941'67},
      // A rate that cannot be used counts as 1/2: 700 / 0.5 = 1,400:
      // D = 8,600, V = 8,466.67; N = 1,533.33 -> 766.67 (766.665).
      {"no rate", 0.0, 8'466'67, 766'67},
      {"not a number", nan, 8'466'67, 766'67},
      {"above one", 1.5, 8'466'67, 766'67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPersonSlot(0);
    Give(LossRecord("8", "12000.00", "2000.00"));
    int64_t* r = P().results;
    r[kResCgPriorD] = 1'000'00;
    r[kResCgPriorA] = 3'000'00;
    r[kResCgPriorB] = 600'00;
    r[kResCgPriorE] = 300'00;
    r[kResCgPriorC] = 700'00;
    r[kResCgPriorG2] = 100'00;
    r[kResCgPriorG3] = 50'00;
    r[kResCgPriorG4] = 25'00;
    r[kResCgPriorG1] = 25'00;
    r[kResBusinessInvestLossReductionsEarlier] = 133'33;
    P().capitalGainsInclusion[kYear2000RateFederal] = c.rate2000;
    outFedS51(0);
    EXPECT_EQ(Line228(), 10'000'00);
    EXPECT_EQ(Reduction(), c.reduction);
    EXPECT_EQ(R(kLine217BusinessInvestmentLoss), c.line217);
  }
}

TEST_F(BusinessInvLoss, EarlierDeductionsAboveTheLossLeaveNothingAllowable) {
  // T = 8,000; D = 10,000 / (1/2) = 20,000 less 5,000 used: V = 15,000;
  // R = 8,000, line 217 = 0.
  Give(LossRecord("8", "10000.00", "2000.00"));
  P().results[kResCgPriorD] = 10'000'00;
  P().results[kResBusinessInvestLossReductionsEarlier] = 5'000'00;
  outFedS51(0);
  EXPECT_EQ(Reduction(), 8'000'00);
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 0);
  // Earlier reductions above D leave no room: V = 0.
  P().results[kResBusinessInvestLossReductionsEarlier] = 25'000'00;
  outFedS51(0);
  EXPECT_EQ(Reduction(), 0);
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 4'000'00);
}

TEST_F(BusinessInvLoss, TheScheduleTakesAnAddedLine178OverrideOnce) {
  // R = min(8,000, 20,000) = 8,000; the user adds 100 to line 178.  Two
  // repeats of the pass: line 178 of the closed schedule is 8,100 each time.
  Give(LossRecord("8", "10000.00", "2000.00") + StreamItem(kOverride, "100.00 -3178"));
  P().results[kResCgPriorD] = 10'000'00;
  for (int repeat = 0; repeat < 2; ++repeat) {
    outFedS51(0);
    CalcTaxableCapGains();
    EXPECT_EQ(P().FedCapGains.line178, 8'100'00) << "repeat " << repeat;
  }
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 0);
}

TEST_F(BusinessInvLoss, AReplacingLine178OverrideIsTheReduction) {
  Give(LossRecord("8", "10000.00", "2000.00") + StreamItem(kOverride, "5000.00 3178"));
  P().results[kResCgPriorD] = 10'000'00;
  outFedS51(0);
  EXPECT_EQ(Reduction(), 5'000'00);
  CalcTaxableCapGains();
  EXPECT_EQ(P().FedCapGains.line178, 5'000'00);
  // Line 217 is still N = 8,000 - 8,000 at 1/2.
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 0);
}

TEST_F(BusinessInvLoss, ReadsTheFederalAmountsAndRestoresTheJurisdiction) {
  // The caller is on the Quebec return: the entry's Quebec value (9,000)
  // must not be read; the federal 6,000 - 1,000 = 5,000 is.
  Give(Section(92, StreamItem(kSlipName, "Corp") + StreamItem(kBusInvLoss, "1000.00 1") +
                       StreamItem(kBusInvLoss, "6000.00 2") + StreamItem(9951, "9000.00")));
  ReturnJurisdiction = 1;
  outFedS51(0);
  EXPECT_EQ(ReturnJurisdiction, 1);
  EXPECT_EQ(Line228(), 5'000'00);
  EXPECT_EQ(R(kLine217BusinessInvestmentLoss), 2'500'00);
}

// ---- Page S51 ----

struct S51Page {
  int pages = 0;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
};

S51Page ReadPage(const std::string& bytes) {
  std::string error;
  S51Page page;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart && r.page == "S51") ++page.pages;
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page.amounts[r.field] = r.amount;
    if (r.tag == kTagText) page.texts[r.field] = r.text;
  }
  EXPECT_EQ(error, "");
  return page;
}

TEST_F(BusinessInvLoss, PageWithNothingEnteredShowsOnlyTheRate) {
  Give("");
  ASSERT_GE(OpenQueue(), 0);
  const S51Page page = ReadPage(Written([] { outFedS51(1); }));
  EXPECT_EQ(page.pages, 1);
  EXPECT_TRUE(page.amounts.empty());
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts.count(102), 1u);
  EXPECT_EQ(P().BusinessInvLossPageCount, 1u);
}

TEST_F(BusinessInvLoss, PageRowsAndTotals) {
  // Five property records and a slip with a gain: four rows (fields 60 to
  // 95); the fifth record and the slip count in the totals only.
  //   1: "Alpha", acquired 1998, cost 10,000, proceeds 2,000: loss 8,000
  //   2: override 5,000 over cost 3,000 + expenses 100, proceeds 1,000
  //   3 to 5: cost 1,000 each, no proceeds: 1,000 each
  //   slip: proceeds 500, cost 200: -300, no row
  // A = 10,000 + 3,000 + 3,000 + 200 = 16,200; E = 100; P = 2,000 + 1,000 +
  // 500 = 3,500; L = 8,000 + 5,000 + 3,000 - 300 = 15,700 = T.  r843 = 1,000
  // gives D = 2,000 (field 36/37), V = 2,000, R = 2,000, N = 13,700,
  // allowable 6,850.
  Give(LossRecord("8", "10000.00", "2000.00",
                StreamItem(kDescription, "Alpha") + StreamItem(kDateAcquired, "15-06-1998")) +
       LossRecord("22", "3000.00", "1000.00",
                StreamItem(kExpenses, "100.00") + StreamItem(kLossOverride, "5000.00") +
                    StreamItem(kDescription, "Beta")) +
       LossRecord("8", "1000.00", "0.00", StreamItem(kDescription, "Gamma")) +
       LossRecord("8", "1000.00", "0.00", StreamItem(kDescription, "Delta")) +
       LossRecord("8", "1000.00", "0.00", StreamItem(kDescription, "Epsilon")) +
       LossSlip("Gain", {"500.00 1", "200.00 2"}));
  P().results[kResCgPriorD] = 1'000'00;
  outFedS51(0);
  const int64_t line217 = R(kLine217BusinessInvestmentLoss);
  EXPECT_EQ(line217, 6'850'00);
  P().results[kLine217BusinessInvestmentLoss] = 1;  // the print call stores nothing
  ASSERT_GE(OpenQueue(), 0);
  const S51Page page = ReadPage(Written([] { outFedS51(1); }));
  EXPECT_EQ(P().results[kLine217BusinessInvestmentLoss], 1);

  const std::map<uint16_t, std::string> texts = {
      {60, "Alpha"}, {61, "1998"}, {70, "Beta"}, {80, "Gamma"}, {90, "Delta"}};
  for (const auto& [field, text] : texts) {
    ASSERT_EQ(page.texts.count(field), 1u) << field;
    EXPECT_EQ(page.texts.at(field), text) << field;
  }
  EXPECT_EQ(page.texts.count(100), 0u);  // no fifth row
  const std::map<uint16_t, int64_t> amounts = {
      {62, 10'000'00}, {64, 2'000'00}, {65, 8'000'00},               // row 1
      {72, 3'000'00},  {73, 100'00},   {74, 1'000'00}, {75, 5'000'00},  // row 2: the override's loss
      {82, 1'000'00},  {85, 1'000'00}, {92, 1'000'00}, {95, 1'000'00},  // rows 3 and 4
      {52, 16'200'00}, {53, 100'00},   {54, 3'500'00}, {33, 15'700'00}, {27, 15'700'00},
      {36, 1'000'00},  {37, 2'000'00}, {40, 2'000'00}, {44, 2'000'00}, {97, 2'000'00},
      {51, 13'700'00}, {15, 6'850'00},
  };
  for (const auto& [field, amount] : amounts) {
    ASSERT_EQ(page.amounts.count(field), 1u) << field;
    EXPECT_EQ(page.amounts.at(field), amount) << field;
  }
  for (uint16_t field : {105, 29, 43, 103}) EXPECT_EQ(page.amounts.count(field), 0u) << field;
}

}  // namespace
