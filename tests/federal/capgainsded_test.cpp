// The federal capital gains schedule totals (line 127) and the capital gains
// deduction (line 254).  Expected amounts are computed by hand from the 2005
// figures: inclusion rate 1/2, lifetime exemption $500,000.00 (a deduction
// of at most $250,000.00); each comment shows the arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/capgainsded.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

// Slots of the rows the tests fill (row r is slot r + 1).
constexpr int kSlotShares = ScheduleRowSlot(0);  // line 107
constexpr int kSlotFarm = ScheduleRowSlot(1);    // line 110
constexpr int kSlotRow16 = ScheduleRowSlot(16);  // line 124
constexpr int kSlotLpp = ScheduleRowSlot(kScheduleRowLpp);

// The amounts the round reset leaves before the deduction reads them.
void MarkNothingEntered(PersonRecord& p) {
  for (double& rate : p.capitalGainsInclusion) rate = 0.5;
  int64_t* r = p.results;
  for (int entry : {kResLine253Entered, kResCgAglPastAEntered, kResCgAglPastBEntered, kResCgAglPastEEntered,
                    kResCgAglPastHEntered}) {
    r[entry] = kEmptyAmount;
  }
  r[kResCgClaimFarm] = kNotComputed;
  r[kResCgClaimShares] = kNotComputed;
}

class CapGains : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    MarkNothingEntered(PersonSlots[0]);
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  void GiveOverrides(const std::string& stream) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], stream);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  static std::string Override(const char* amountAndKey) {
    return testsupport::StreamItem(14208, amountAndKey);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  int64_t R(int entry) const { return CurResults[entry]; }
  // The schedule closed, then the deduction computed once with room.
  void RunDeduction(int64_t room = 1'000'000'00) {
    CalcTaxableCapGains();
    CurResults[kResDeductionRoom] = room;
    CalcFedLine254(0);
  }
};

TEST_F(CapGains, ScheduleTotals) {
  PersonRecord& p = P();
  p.CapGainBySlot[0][kSlotShares] = 10'000'00;
  p.CapGainBySlot[0][kSlotFarm] = 2'000'00;
  p.CapGainBySlot[0][kSlotRow16] = 1'000'00;
  p.CapGainBySlot[0][ScheduleRowSlot(5)] = 300'00;
  p.CapProceedsBySlot[0][ScheduleRowSlot(5)] = 1'000'00;
  p.CapGainBySlot[0][ScheduleRowSlot(17)] = 200'00;
  p.CapProceedsBySlot[0][ScheduleRowSlot(17)] = 500'00;
  CurResults[kResCapGainsSlipB] = 100'00;
  CurResults[kResCapGainsSlipA] = 25'00;
  FedCapGainsInputs& in = p.FedCapGainsIn;
  in.CapGainsPartA = 50'00;
  in.CapGainsPartB = 25'00;
  in.line176 = 400'00;
  in.line178 = 150'00;
  in.line161 = 50'00;
  in.line192 = 500'00;
  in.worksheet68xx[6826 - 6822] = 1'000'00;
  in.worksheet8000 = 300'00;
  in.CapGainsOtherDeduction = 80'00;
  CurResults[kResCapGainsReserveAdd] = 20'00;
  CalcTaxableCapGains();
  const FedCapGainsLines& s = p.FedCapGains;
  EXPECT_EQ(s.line136, 1'500'00);  // 1,000 + 500
  EXPECT_EQ(s.line138, 600'00);    // 300 + 200 + slip 100
  EXPECT_EQ(s.line159And174, 100'00);  // 50 + 25 + slip 25
  // 195 = min(max(1,000 - 0, 0), 300 + 0) + 20 = 320.
  EXPECT_EQ(s.line195, 320'00);
  // 191 = 400 - 150 - 50 + 1,000 + 2,000 + 10,000 + 600 + 100 = 13,900.
  EXPECT_EQ(s.line191, 13'900'00);
  EXPECT_EQ(s.line194, 14'400'00);  // 0 + 13,900 + 500
  EXPECT_EQ(s.line197, 14'080'00);  // 14,400 - 320
  // (150 + 320 + 0 + (14,080 - 80 - 0)) x 1/2 = 7,235.
  EXPECT_EQ(s.CapGainsInclusionSubtotal, 7'235'00);
  EXPECT_EQ(R(kForm3000Line199CapGainsSchedule), 7'040'00);  // 14,080 / 2
  EXPECT_EQ(R(kLine127TaxableCapitalGains), 7'040'00);
  EXPECT_EQ(R(kResCapGainsLimitedInclusion), 500'00);  // min((0 + 1,000 + 0) / 2, 7,040)
  // 7,040 - (1,000 + 2,000 + 10,000) / 2 = 540.
  EXPECT_EQ(R(kResCapGainsLine199Balance), 540'00);
}

TEST_F(CapGains, ANetLossOfThreeCentsRoundsAwayFromZero) {
  P().CapGainBySlot[0][kSlotShares] = -3;
  CalcTaxableCapGains();
  EXPECT_EQ(P().FedCapGains.line197, -3);
  EXPECT_EQ(R(kForm3000Line199CapGainsSchedule), -2);  // -1.5 cents, half away from zero
  EXPECT_EQ(R(kLine127TaxableCapitalGains), 0);
}

TEST_F(CapGains, ListedPersonalPropertyLossesOfOtherYears) {
  struct Case {
    const char* name;
    int64_t result, otherYears, limit;
    bool limitGiven;
    int64_t applied, netGain, carryForward;
  };
  const Case cases[] = {
      // A loss this year: nothing applied, 400 + 1,000 carried forward.
      {"loss this year", -400'00, 1'000'00, 0, false, 0, 0, 1'400'00},
      // Up to the claim: 250 applied, 600 - 250 left, 1,000 - 250 carried.
      {"up to the claim", 600'00, 1'000'00, 250'00, true, 250'00, 350'00, 750'00},
      // No limit given: up to this year's gain of 600.
      {"up to the gain", 600'00, 1'000'00, 0, false, 600'00, 0, 400'00},
      // Up to the losses available: 200.
      {"up to the losses", 600'00, 200'00, 0, false, 200'00, 400'00, 0},
      // A limit of 0 given applies nothing.
      {"limit of zero", 600'00, 1'000'00, 0, true, 0, 600'00, 1'000'00},
  };
  for (const Case& c : cases) {
    PersonRecord& p = P();
    p.CapGainBySlot[0][kSlotLpp] = c.result;
    p.LppLossesOtherYears[0] = c.otherYears;
    p.LppLossLimit[0] = c.limit;
    p.LppLossLimitGiven[0] = c.limitGiven ? 1 : 0;
    CalcTaxableCapGains();
    const FedCapGainsLines& s = p.FedCapGains;
    EXPECT_EQ(s.LppLossApplied, c.applied) << c.name;
    EXPECT_EQ(s.LppNetGain, c.netGain) << c.name;
    EXPECT_EQ(s.LppLossCarryForward, c.carryForward) << c.name;
    EXPECT_EQ(s.line191, c.netGain) << c.name << ": only the net gain enters the total";
  }
}

TEST_F(CapGains, AnAddedRowOverrideCountsOnceInEveryRepeat) {
  // +100.00 on line 124: 1,000 + 100 = 1,100, half of it 550.
  GiveOverrides(testsupport::StreamItem(100, "1") + Override("100.00 -3124"));
  P().CapGainBySlot[0][kSlotRow16] = 1'000'00;
  for (int pass = 1; pass <= 3; ++pass) {
    CalcTaxableCapGains();
    EXPECT_EQ(P().FedCapGains.RowGain(16), 1'100'00) << "pass " << pass;
    EXPECT_EQ(R(kLine127TaxableCapitalGains), 550'00) << "pass " << pass;
  }
  EXPECT_EQ(P().CapGainBySlot[0][kSlotRow16], 1'000'00) << "the loaded row keeps its amount";
}

TEST_F(CapGains, LaterLinesSeeEachOverrideOnce) {
  // Line 159 (+50) adjusts the listed-property net gain of 200 only; line
  // 174 (+10) the shared 159/174 amount: 191 = 250 + 10.  Worksheet line
  // 6826 replaced by 1,000 feeds line 195 = min(1,000, 300) = 300, so
  // 197 = 260 - 300 = -40 and 199 = -20.
  GiveOverrides(testsupport::StreamItem(100, "1") + Override("50.00 -3159") + Override("10.00 -3174") +
                Override("1000.00 19826"));
  P().CapGainBySlot[0][kSlotLpp] = 200'00;
  P().FedCapGainsIn.worksheet8000 = 300'00;
  CalcTaxableCapGains();
  const FedCapGainsLines& s = P().FedCapGains;
  EXPECT_EQ(s.LppNetGain, 250'00);
  EXPECT_EQ(s.line159And174, 10'00);
  EXPECT_EQ(s.line191, 260'00);
  EXPECT_EQ(s.line195, 300'00);
  EXPECT_EQ(R(kForm3000Line199CapGainsSchedule), -20'00);
}

TEST_F(CapGains, DeductionLimits) {
  struct Case {
    const char* name;
    int64_t shares, farm;  // gains of lines 107 and 110
    int64_t priorD;        // deductions of earlier years
    uint8_t residency;
    int64_t line254, farmDeduction, sharesDeduction, unused;
  };
  const Case cases[] = {
      // No earlier deductions: AVL 500,000 / 2 = 250,000; SG 100,000 / 2.
      {"full lifetime room", 100'000'00, 0, 0, 0, 50'000'00, 0, 50'000'00, 200'000'00},
      // Shares alone: AVL 250,000 - 240,000 = 10,000 limits SG of 50,000.
      {"shares alone", 100'000'00, 0, 240'000'00, 0, 10'000'00, 0, 10'000'00, 0},
      // Farm FD = min(10,000, 20,000) = 10,000; shares SD 10,000 by the full
      // AVL (AGL 70,000 - FD still room); line 254 = min(10,000, 20,000).
      {"farm and shares", 100'000'00, 40'000'00, 240'000'00, 0, 10'000'00, 10'000'00, 10'000'00, 0},
      // A non-resident kind: line 254 is 0, the deductions still stored.
      {"non-resident", 100'000'00, 0, 0, kResidencyKind1, 0, 0, 50'000'00, 250'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    PersonRecord& p = P();
    p.CapGainBySlot[0][kSlotShares] = c.shares;
    p.CapGainBySlot[0][kSlotFarm] = c.farm;
    p.results[kResCgPriorD] = c.priorD;
    p.ResidencyFlags = c.residency;
    RunDeduction();
    EXPECT_EQ(R(kLine254CapitalGainsDeduction), c.line254) << c.name;
    EXPECT_EQ(R(kResCgFarmDeduction), c.farmDeduction) << c.name;
    EXPECT_EQ(R(kResCgSharesDeduction), c.sharesDeduction) << c.name;
    EXPECT_EQ(R(kResCgTotalDeduction), c.farmDeduction + c.sharesDeduction) << c.name;
    EXPECT_EQ(R(kResCgUnusedAfterClaim), c.unused) << c.name;
  }
}

TEST_F(CapGains, DeductionsNearSeventyFiveThousandAreSnapped) {
  struct Case {
    int64_t shares, line254;
  };
  // SG = half the gain: 74,999.97 and 75,000.04 snap; the bounds stay.
  const Case cases[] = {
      {149'999'94, 75'000'00},
      {150'000'08, 75'000'00},
      {149'999'90, 74'999'95},
      {150'000'10, 75'000'05},
  };
  for (const Case& c : cases) {
    SetUp();
    P().CapGainBySlot[0][kSlotShares] = c.shares;
    RunDeduction();
    EXPECT_EQ(R(kLine254CapitalGainsDeduction), c.line254) << c.shares;
  }
}

TEST_F(CapGains, RoomIsSharedBetweenTheTwoCalls) {
  // SG 50,000 with 30,000 of room: 30,000 taken, room 0.  Given back, the
  // second call takes the same 30,000 again.
  P().CapGainBySlot[0][kSlotShares] = 100'000'00;
  RunDeduction(30'000'00);
  EXPECT_EQ(R(kLine254CapitalGainsDeduction), 30'000'00);
  EXPECT_EQ(R(kResDeductionRoom), 0);
  CurResults[kResDeductionRoom] += R(kLine254CapitalGainsDeduction);
  CalcFedLine254(0);
  EXPECT_EQ(R(kLine254CapitalGainsDeduction), 30'000'00);
  EXPECT_EQ(R(kResDeductionRoom), 0);
}

TEST_F(CapGains, ClaimsCapTheDeduction) {
  struct Case {
    int64_t claim, deduction, roomLeft;
  };
  const Case cases[] = {
      {20'000'00, 20'000'00, 980'000'00},  // 1,000,000 - 20,000
      {-100'00, 0, 1'000'000'00},          // a negative claim counts as none
      {0, 0, 1'000'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    P().CapGainBySlot[0][kSlotShares] = 100'000'00;
    P().results[kResCgClaimShares] = c.claim;
    RunDeduction();
    EXPECT_EQ(R(kResCgSharesDeduction), c.deduction) << c.claim;
    EXPECT_EQ(R(kLine254CapitalGainsDeduction), c.deduction) << c.claim;
    EXPECT_EQ(R(kResDeductionRoom), c.roomLeft) << c.claim;
  }
}

TEST_F(CapGains, PriorDeductionsAtThePresentRate) {
  // A = 10,000, B = 4,000: 6,000 less a quarter (1,500); E = 3,000 less a
  // third (1,000); B 4,000 less a third (1,333.33); G1 = 100.
  // PD = 6,000 + 3,000 - 1,000 - 1,500 + 4,000 + 100 - 1,333.33 = 9,266.67;
  // AVL = 250,000 - 9,266.67 = 240,733.33.
  P().results[kResCgPriorA] = 10'000'00;
  P().results[kResCgPriorB] = 4'000'00;
  P().results[kResCgPriorE] = 3'000'00;
  P().results[kResCgPriorG1] = 100'00;
  RunDeduction();
  EXPECT_EQ(R(kResCgUnusedAfterClaim), 240'733'33);
  EXPECT_EQ(R(kResCgLifetimeRemaining), 240'733'33);

  // C = 30,000 of the year 2000: at 3/4 it counts 30,000 / (2 x 3/4) =
  // 20,000 (AVL 230,000); a rate that is not a usable fraction counts as
  // 1/2 and C counts whole (AVL 220,000).
  struct Case {
    double rate;
    int64_t avl;
  };
  const Case cases[] = {
      {0.75, 230'000'00},
      {0.5, 220'000'00},
      {std::numeric_limits<double>::quiet_NaN(), 220'000'00},
      {std::numeric_limits<double>::infinity(), 220'000'00},
      {1.5, 220'000'00},
      {0.0, 220'000'00},
      {-0.5, 220'000'00},
  };
  for (const Case& c : cases) {
    SetUp();
    P().results[kResCgPriorC] = 30'000'00;
    P().capitalGainsInclusion[kYear2000RateFederal] = c.rate;
    RunDeduction();
    EXPECT_EQ(R(kResCgUnusedAfterClaim), c.avl) << c.rate;
  }
}

TEST_F(CapGains, LossesAndPastLimitsBoundTheDeduction) {
  // Line 253 entered 10,000 less 2,000 on other gains, plus line 217 of
  // 1,000: L = 9,000.  A8 = 50,000: AGL = 41,000.  CGL = (50,000 + past
  // limit 5,000) - (9,000 + past deduction 3,000 + CNIL 1,000) = 42,000.
  // An entered past limit of -500 counts as 0.
  int64_t* r = P().results;
  P().CapGainBySlot[0][kSlotShares] = 100'000'00;
  r[kResLine253Entered] = 10'000'00;
  r[kResNetCapLossOnOtherGains] = 2'000'00;
  r[kLine217BusinessInvestmentLoss] = 1'000'00;
  r[kResCgAglPastB] = 5'000'00;
  r[kResCgAglPastAEntered] = -500'00;
  r[kResCgDedPastA] = 3'000'00;
  r[kResCumNetInvestmentLoss] = 1'000'00;
  RunDeduction();
  EXPECT_EQ(r[kLine253NetCapitalLosses], 10'000'00);
  EXPECT_EQ(r[kResCgAglPastA], 0);
  EXPECT_EQ(R(kLine254CapitalGainsDeduction), 41'000'00);
  // CGL alone binds when the past deductions grow by 2,000: 40,000.
  SetUp();
  P().CapGainBySlot[0][kSlotShares] = 100'000'00;
  r[kResLine253Entered] = 10'000'00;
  r[kResNetCapLossOnOtherGains] = 2'000'00;
  r[kLine217BusinessInvestmentLoss] = 1'000'00;
  r[kResCgAglPastB] = 5'000'00;
  r[kResCgDedPastA] = 5'000'00;
  r[kResCumNetInvestmentLoss] = 1'000'00;
  RunDeduction();
  EXPECT_EQ(R(kLine254CapitalGainsDeduction), 40'000'00);
}

// ---- Pages of the deduction ----

class CapGainsPages : public outputtest::OutputTest {};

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

TEST_F(CapGainsPages, PrintModeWritesTheFourPages) {
  // Farm 40,000 (FG 20,000) and shares 100,000 (SG 50,000); PD = D 200,000:
  // AVL 50,000; FD 20,000; SD = min(50,000, 50,000, 70,000 - 20,000,
  // 70,000 - 20,000) = 50,000; line 254 = min(50,000, 70,000) = 50,000.
  PersonRecord& p = PersonSlots[0];
  MarkNothingEntered(p);
  p.CapGainBySlot[0][kSlotShares] = 100'000'00;
  p.CapGainBySlot[0][kSlotFarm] = 40'000'00;
  p.results[kResCgPriorD] = 200'000'00;
  CalcTaxableCapGains();
  p.results[kResDeductionRoom] = 1'000'000'00;
  CalcFedLine254(0);
  ASSERT_EQ(p.results[kLine254CapitalGainsDeduction], 50'000'00);
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { CalcFedLine254(1); }));
  for (const char* code : {"S17", "S18", "S07", "S58"}) {
    ASSERT_EQ(pages.count(code), 1u) << code;
    EXPECT_EQ(pages.at(code).instance2, 0) << code << ": a deduction was stored";
  }
  EXPECT_EQ(p.CgDeductionPageCount, 4u);
  const auto& s17 = pages.at("S17").amounts;
  EXPECT_EQ(s17.at(1), 140'000'00);  // eligible gains before the rate
  EXPECT_EQ(s17.at(101), 140'000'00);
  EXPECT_EQ(s17.at(8), 70'000'00);   // A8
  EXPECT_EQ(s17.at(11), 70'000'00);  // AGL
  EXPECT_EQ(s17.at(9), 0);           // L, written even when 0
  EXPECT_EQ(s17.at(24), 70'000'00);  // CGL
  const auto& s18 = pages.at("S18").amounts;
  EXPECT_EQ(s18.at(117), 20'000'00);  // FG
  EXPECT_EQ(s18.at(38), 20'000'00);   // FD
  EXPECT_EQ(s18.at(17), 50'000'00);   // SG
  EXPECT_EQ(s18.at(10), 50'000'00);   // AGL - FD
  EXPECT_EQ(s18.at(16), 50'000'00);   // SD
  EXPECT_EQ(s18.at(36), 50'000'00);   // AVL
  EXPECT_EQ(s18.at(50), 70'000'00);   // FD + SD
  EXPECT_EQ(s18.at(33), 50'000'00);   // line 254
  const auto& s58 = pages.at("S58").amounts;
  EXPECT_EQ(s58.at(25), 200'000'00);
  EXPECT_EQ(s58.at(28), 200'000'00);  // PD
  // The print call leaves the stored deductions as they were.
  EXPECT_EQ(p.results[kResCgTotalDeduction], 70'000'00);
  EXPECT_EQ(p.results[kLine254CapitalGainsDeduction], 50'000'00);
}

TEST_F(CapGainsPages, WithoutADeductionThePagesAreMarked) {
  PersonRecord& p = PersonSlots[0];
  MarkNothingEntered(p);
  CalcTaxableCapGains();
  CalcFedLine254(0);
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Pages(Written([] { CalcFedLine254(1); }));
  for (const char* code : {"S17", "S18", "S07", "S58"}) {
    ASSERT_EQ(pages.count(code), 1u) << code;
    EXPECT_EQ(pages.at(code).instance2, 1) << code;
  }
  EXPECT_EQ(p.CgDeductionPageCount, 0u);
  EXPECT_EQ(pages.at("S18").amounts.at(33), 0);  // line 254 even when 0
}

}  // namespace
