// Form 27000, the Quebec capital gains form: its lines from the amounts the
// input loading prepared, the listed-personal-property loss, result 449
// (line 96 at the inclusion rate of one half), TP-1 line 139 and the
// taxable gains by kind of property.
#include <cmath>
#include <limits>

#include "investments/capgains.h"
#include "person/capgaintotals.h"
#include "quebec/schedules/quecapgains.h"
#include "tests/quebec/quecapgains_fixture.h"

namespace {

class QueCapGains : public QueCapGainsTest {
 protected:
  static void SetReserve(int type, int64_t opening, int64_t yearEnd) {
    P().CapReserveAmounts[kCapGainsQuebec][CapReserveIndex(type)] = {opening, yearEnd};
  }
};

TEST_F(QueCapGains, NoAmountsGiveZeroLinesAndTheHalfRate) {
  P().capitalGainsInclusion[kPersonInclusionRateQuebec] = 0.75;
  CalcQueTaxableCapGains();
  for (int line = 0; line < kQueCapGainLineCount; ++line) EXPECT_EQ(Line27000(line), 0) << line;
  EXPECT_EQ(R(kQueForm27000Line98), 0);
  EXPECT_EQ(R(kQueLine139), 0);
  EXPECT_EQ(R(kResTaxableGainsPropertyType2), 0);
  EXPECT_EQ(R(kResTaxableGainsPropertyType1), 0);
  EXPECT_EQ(R(kResTaxableGainsPropertyType4), 0);
  EXPECT_EQ(P().LppLossLeft, 0);
  EXPECT_EQ(PersonInclusionRate(P()), 0.5);
}

TEST_F(QueCapGains, ListedPersonalPropertyLosses) {
  struct Case {
    const char* what;
    int64_t line18, available;
    bool limitGiven;
    int64_t limit, line19, line20, left;
  };
  const Case cases[] = {
      // A net loss this year: nothing applied, the loss joins the losses
      // available: 500 + 300.
      {"loss of 500", -500'00, 300'00, false, 0, 0, 0, 800'00},
      // The least of 1,000, 300 and a limit of 0.
      {"limit 0", 1'000'00, 300'00, true, 0, 0, 1'000'00, 300'00},
      // The least of 1,000, 300 and 5,000: 300 applied, 700 left as gain.
      {"limit 5,000", 1'000'00, 300'00, true, 5'000'00, 300'00, 700'00, 0},
      // No limit given: the losses applied up to the gain.
      {"no limit", 200'00, 300'00, false, 0, 200'00, 0, 100'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    P().QueCapGainIn.lines[18] = c.line18;
    P().LppLossesOtherYears[kCapGainsQuebec] = c.available;
    P().LppLossLimitGiven[kCapGainsQuebec] = c.limitGiven ? 1 : 0;
    P().LppLossLimit[kCapGainsQuebec] = c.limit;
    CalcQueTaxableCapGains();
    EXPECT_EQ(Line27000(18), c.line18);
    EXPECT_EQ(Line27000(19), c.line19);
    EXPECT_EQ(Line27000(20), c.line20);
    EXPECT_EQ(P().LppLossLeft, c.left);
    EXPECT_EQ(Line27000(26), c.line20);
  }
}

// Every input of the form at once.  By hand:
//   19 = min(400, 100) = 100; 20 = 300; 22 = slips c 50 + d 60 + e 40 +
//   result 887 10 = 160; 26 = 1,000 + 200 + 300 (20) + 160 + 300 (24) =
//   1,960; 30 = 1,960 - 0; 32 = 100 + 60 = 160; 34 = 1,800;
//   36 = D(9) 500; 38 = B(14) 100 + B(9) 200 = 300; 40 = 200; 44 = 2,000;
//   50 = 700 + 100 + 0 = 800; 56 = slips a 1,000 + b 2,000 = 3,000;
//   60 = 400 + 600 + 800 + 3,000 + 1,200 = 6,000; 63 = 500 + 300 + 200 =
//   1,000; 68 = 5,000; 71 = D(3) 1,000 + D(4) 200 + D(7) 300 = 1,500;
//   77 = B(3) 400 + B(4) 100 + B(2) 500 = 1,000; 80 = 500; 84 = 5,500;
//   86 = 250 + slip f 150 = 400; 91 = (600 + 400) x 0.75 (the rate on
//   entry) = 750; 92 = 750 + 5,500 + 800 + 2,000 = 9,050; 96 = 9,050 (line
//   94 does not count); 449 = 4,525.00 = line 139.
//   790 = (300 - 500 - 200 + 300 + 1,000 + 400) x 0.5 + 150 = 800;
//   815 = (100 - 400 - 500 + 1,000 + 2,000 + 800) x 0.5 = 1,500;
//   284 = (200 - 100 - 300 + 600) x 0.5 + 250 = 450.
TEST_F(QueCapGains, EveryLineFromTheInputs) {
  QueCapGainInputs& in = P().QueCapGainIn;
  in.lines[10] = 1'000'00;
  in.lines[12] = 200'00;
  in.lines[24] = 300'00;
  in.lines[18] = 400'00;
  P().LppLossesOtherYears[kCapGainsQuebec] = 100'00;
  in.slipC = 50'00;
  in.slipD = 60'00;
  in.slipE = 40'00;
  R(kResCapGainsSlipA) = 10'00;
  in.firstSharedCost = 100'00;
  in.secondSharedCost = 60'00;
  SetReserve(9, 500'00, 200'00);
  SetReserve(14, 0, 100'00);
  in.lines[46] = 700'00;
  in.lines[47] = 100'00;
  in.slipA = 1'000'00;
  in.slipB = 2'000'00;
  in.lines[52] = 400'00;
  in.lines[53] = 600'00;
  in.lines[54] = 800'00;
  in.lines[58] = 1'200'00;
  in.type1Cost = 500'00;
  in.type4Cost = 300'00;
  in.type2Cost = 200'00;
  SetReserve(3, 1'000'00, 400'00);
  SetReserve(4, 200'00, 100'00);
  SetReserve(7, 300'00, 500'00);  // the pair of types 2 and 7
  in.type27Amount = 250'00;
  in.slipF = 150'00;
  in.giftG1 = 600'00;
  in.giftG2 = 400'00;
  in.lines[94] = 999'00;
  in.type1Line58Part = 100'00;
  in.type2Line58Part = 300'00;
  P().capitalGainsInclusion[kPersonInclusionRateQuebec] = 0.75;

  CalcQueTaxableCapGains();
  const struct {
    int line;
    int64_t amount;
  } lines[] = {{19, 100'00},   {20, 300'00},   {22, 160'00},   {26, 1'960'00}, {30, 1'960'00}, {32, 160'00},
               {34, 1'800'00}, {36, 500'00},   {38, 300'00},   {40, 200'00},   {44, 2'000'00}, {50, 800'00},
               {56, 3'000'00}, {60, 6'000'00}, {63, 1'000'00}, {68, 5'000'00}, {71, 1'500'00}, {77, 1'000'00},
               {80, 500'00},   {84, 5'500'00}, {86, 400'00},   {91, 750'00},   {92, 9'050'00}, {94, 999'00},
               {96, 9'050'00}};
  for (const auto& l : lines) EXPECT_EQ(Line27000(l.line), l.amount) << "line " << l.line;
  EXPECT_EQ(R(kQueForm27000Line98), 4'525'00);
  EXPECT_EQ(R(kQueLine139), 4'525'00);
  EXPECT_EQ(R(kResTaxableGainsPropertyType2), 800'00);
  EXPECT_EQ(R(kResTaxableGainsPropertyType1), 1'500'00);
  EXPECT_EQ(R(kResTaxableGainsPropertyType4), 450'00);
  EXPECT_EQ(PersonInclusionRate(P()), 0.5);
}

// The Quebec gains of the dispositions enter the input lines by slot, on
// top of what the input loading left on the line: shares on line 10,
// bonds (kinds 5 and 19) on 12, land on 14, personal-use property on 16,
// listed personal property on 18, kind 24 on 46, farm property on 52,
// depreciable property on 53, small business shares on 54.  A federal
// slot enters nothing.
TEST_F(QueCapGains, DispositionGainsEnterTheLinesOfTheirSlots) {
  const struct {
    int slot;
    int line;
  } slots[] = {{kCapSlotShares, 10}, {kCapSlotKind5, 12},     {kCapSlotKind17, 14},
               {kCapSlotKind6, 16},  {kCapSlotKind7, 18},     {kCapSlotQueKind24, 46},
               {kCapSlotKind2, 52},  {kCapSlotKind4, 53},     {kCapSlotKind1, 54}};
  int64_t amount = 100'00;
  for (const auto& s : slots) {
    P().CapGainBySlot[kCapGainsQuebec][s.slot] = amount;
    P().CapGainBySlot[kCapGainsFederal][s.slot] = 1'000'000'00;
    amount += 100'00;
  }
  P().QueCapGainIn.lines[10] = 5'00;
  CalcQueTaxableCapGains();
  amount = 100'00;
  for (const auto& s : slots) {
    EXPECT_EQ(Line27000(s.line), amount + (s.line == 10 ? 5'00 : 0)) << "line " << s.line;
    amount += 100'00;
  }
}

// What the input loading leaves for the form: the Quebec gains net of
// their reserve routed to line 58 (kinds 1 and 2: 20,000.00 and 10,000.00)
// and the gains kept for the deduction (slip amount f, 5,000.00).
//   Lines 58, 60, 68 and 84 = 30,000.00; line 86 = 5,000.00; line 96 =
//   30,000.00, line 98 = 15,000.00; small business shares (815) =
//   20,000.00 / 2 = 10,000.00; farm property (790) = 10,000.00 / 2 +
//   5,000.00 = 10,000.00.
TEST_F(QueCapGains, Line58PartsAndSlipAmountFFromTheInputLoading) {
  CapGainsArea& a = P().CapArea;
  a.QueNetOfReserveType12 = 30'000'00;
  a.QueNetOfReserveKind1 = 20'000'00;
  a.QueNetOfReserveKind2 = 10'000'00;
  a.Kind21Gain[kCapGainsQuebec] = 5'000'00;
  a.Kind21Gain[kCapGainsFederal] = 7'000'00;  // the federal side enters nothing
  SetCapGainFormInputs();
  CalcQueTaxableCapGains();
  for (int line : {58, 60, 68, 84}) EXPECT_EQ(Line27000(line), 30'000'00) << "line " << line;
  EXPECT_EQ(Line27000(86), 5'000'00);
  EXPECT_EQ(R(kQueForm27000Line98), 15'000'00);
  EXPECT_EQ(R(kResTaxableGainsPropertyType1), 10'000'00);
  EXPECT_EQ(R(kResTaxableGainsPropertyType2), 10'000'00);
}

TEST_F(QueCapGains, HalfOfLine96AndTheOverrides) {
  struct Case {
    const char* what;
    int64_t line10;
    std::string overrides;
    int64_t line92, line96, result449, line139;
  };
  const Case cases[] = {
      {"1,001.00 gives 500.50", 1'001'00, "", 1'001'00, 1'001'00, 500'50, 500'50},
      {"a net loss", -1'000'00, "", -1'000'00, -1'000'00, -500'00, 0},
      {"line 96 replaced", 1'000'00, Override("3000.00", 27096), 1'000'00, 3'000'00, 1'500'00, 1'500'00},
      {"line 98 added to", 1'000'00, Override("100.00", -27098), 1'000'00, 1'000'00, 600'00, 600'00},
      {"form 39000 line 84 replaced", 1'000'00, Override("50.00", 39084), 1'000'00, 1'000'00, 50'00, 50'00},
      {"line 139 replaced", 1'000'00, Override("70.00", 20139), 1'000'00, 1'000'00, 500'00, 70'00},
      {"an input line added to", 1'000'00, Override("1000.00", -27010), 2'000'00, 2'000'00, 1'000'00, 1'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(c.overrides);
    P().QueCapGainIn.lines[10] = c.line10;
    // The Quebec pass repeats: an added override counts once every time.
    for (int repeat = 0; repeat < 2; ++repeat) {
      CalcQueTaxableCapGains();
      EXPECT_EQ(Line27000(92), c.line92);
      EXPECT_EQ(Line27000(96), c.line96);
      EXPECT_EQ(R(kQueForm27000Line98), c.result449);
      EXPECT_EQ(R(kQueLine139), c.line139);
    }
  }
}

// Line 28 comes from page A74 with its override already applied by the
// income stage: an added override is not counted again, a replacing one
// still holds.
TEST_F(QueCapGains, Line28TakesOnlyAReplacingOverrideAgain) {
  Reset(Override("100.00", -27028));
  P().QueCapGainIn.lines[10] = 1'000'00;
  Line27000(28) = 400'00;  // 300.00 from page A74 + 100.00 added
  CalcQueTaxableCapGains();
  EXPECT_EQ(Line27000(28), 400'00);
  EXPECT_EQ(Line27000(30), 600'00);

  Reset(Override("250.00", 27028));
  P().QueCapGainIn.lines[10] = 1'000'00;
  Line27000(28) = 250'00;
  CalcQueTaxableCapGains();
  EXPECT_EQ(Line27000(28), 250'00);
  EXPECT_EQ(Line27000(30), 750'00);
}

TEST_F(QueCapGains, Year2000RateFromTheUserIsGuarded) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double given, used;
  } cases[] = {{0.5, 0.5}, {0.75, 0.75}, {1.0, 1.0}, {0.0, 0.5}, {-0.5, 0.5}, {1.5, 0.5}, {inf, 0.5}, {std::nan(""), 0.5}};
  for (const auto& c : cases) {
    Year2000Rate() = c.given;
    EXPECT_EQ(QueYear2000InclusionRate(P()), c.used) << c.given;
  }
}

}  // namespace
