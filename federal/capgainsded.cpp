#include "federal/capgainsded.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/capgains.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kForm3000 = 3000;
constexpr int32_t kForm19000 = 19000;

// Fixed rates of the schedule and the deduction: the half of lines 193 and
// 199 and of the lifetime limit, and the conversions of the deductions of
// earlier periods to the present inclusion rate.
constexpr double kFixedHalf = 0.5;
constexpr double kFixedQuarter = 0.25;
constexpr double kOneThird = 1.0 / 3.0;

// A deduction within five cents of $75,000.00 is taken as exactly that.
constexpr int64_t kSnapDeduction = 75'000'00;
constexpr int64_t kSnapMargin = 5;

// Residency kinds that take no capital gains deduction: any non-resident
// or part-year kind.
constexpr uint8_t kResidencyNoDeduction = 0x1d;
constexpr uint32_t kBankruptcyNoDeduction = 3;

// The schedule lines that show a property row: (row, proceeds line, gain
// line); 0 where the row has no line of its own.
struct RowLines {
  int row;
  int32_t proceedsLine;
  int32_t gainLine;
};

int64_t& RowGain(FedCapGainsLines& s, int row) { return s.slotGain[ScheduleRowSlot(row)]; }
int64_t& RowProceeds(FedCapGainsLines& s, int row) { return s.slotProceeds[ScheduleRowSlot(row)]; }

void Override(int32_t line, int64_t* amount) { GetLineOverride(kForm3000, line, amount); }

}  // namespace

void CalcTaxableCapGains() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const FedCapGainsInputs& in = p.FedCapGainsIn;
  const double inclusionRate = YearParams.CapGainsInclusionRate;

  // A fresh copy of the rows and filled lines: the overrides below adjust
  // the copy, so an additive override is added once however often the pass
  // repeats.
  FedCapGainsLines s{};
  std::copy(std::begin(p.CapGainBySlot[kCapGainsFederal]), std::end(p.CapGainBySlot[kCapGainsFederal]),
            std::begin(s.slotGain));
  std::copy(std::begin(p.CapProceedsBySlot[kCapGainsFederal]), std::end(p.CapProceedsBySlot[kCapGainsFederal]),
            std::begin(s.slotProceeds));
  s.line161 = in.line161;
  s.line173 = in.line173;
  s.line176 = in.line176;
  s.line178 = in.line178;
  s.line192 = in.line192;
  std::copy(std::begin(in.worksheet68xx), std::end(in.worksheet68xx), std::begin(s.worksheet68xx));
  s.worksheet8000 = in.worksheet8000;

  // The person's federal inclusion rate is one half.
  p.capitalGainsInclusion[kPersonInclusionRateFederal] = kFixedHalf;

  // Listed personal property: losses of other years applied up to this
  // year's gain and the person's limit (none when not given).
  const int64_t lppResult = RowGain(s, kScheduleRowLpp);
  const int64_t lppOtherYears = p.LppLossesOtherYears[kCapGainsFederal];
  const int64_t lppClaimed = p.LppLossLimitGiven[kCapGainsFederal] ? p.LppLossLimit[kCapGainsFederal] : kNotComputed;
  s.LppLossApplied = FloorAtZero(std::min({FloorAtZero(lppResult), lppOtherYears, lppClaimed}));
  s.LppNetGain = FloorAtZero(lppResult - s.LppLossApplied);
  Override(159, &s.LppNetGain);
  s.LppLossCarryForward = FloorAtZero(FloorAtZero(-lppResult) + lppOtherYears - s.LppLossApplied);

  // Lines 159/174 (one amount), 136 and 138.
  s.line159And174 = in.CapGainsPartA + in.CapGainsPartB + r[kResCapGainsSlipA];
  s.line136 = RowProceeds(s, 5) + RowProceeds(s, 17);
  s.line138 = RowGain(s, 5) + RowGain(s, 17) + r[kResCapGainsSlipB];

  // The worksheet lines of form 19000 first: line 195 is made of them.
  for (int32_t line = 6822; line <= 6826; ++line) GetLineOverride(kForm19000, line, &s.worksheet68xx[line - 6822]);
  GetLineOverride(kForm19000, 8000, &s.worksheet8000);
  const int64_t ws6823 = s.Worksheet(6823);
  const int64_t ws6825 = s.Worksheet(6825);
  const int64_t ws6826 = s.Worksheet(6826);

  // Line 195: the reserve part of the worksheet, up to its limit, and the
  // reserve addition.
  s.line195 = std::min(FloorAtZero(ws6826 - (ws6825 + ws6823)), s.worksheet8000 + r[kResCapGainsReserveLimitAdd]) +
              FloorAtZero(r[kResCapGainsReserveAdd]);

  // The user's overrides of the rows and filled lines, in the schedule's
  // order.  Line 159 adjusted LppNetGain above; the shared 159/174 amount
  // takes only the override of line 174.
  static constexpr RowLines kRowsBefore173[] = {
      {0, 106, 107}, {1, 109, 110}, {16, 123, 124}, {2, 131, 132},
  };
  for (const RowLines& row : kRowsBefore173) {
    Override(row.proceedsLine, &RowProceeds(s, row.row));
    Override(row.gainLine, &RowGain(s, row.row));
  }
  Override(136, &s.line136);
  Override(138, &s.line138);
  static constexpr RowLines kRowsAfter138[] = {{6, 151, 153}, {4, 154, 155}, {7, 0, 158}};
  for (const RowLines& row : kRowsAfter138) {
    if (row.proceedsLine != 0) Override(row.proceedsLine, &RowProceeds(s, row.row));
    Override(row.gainLine, &RowGain(s, row.row));
  }
  Override(173, &s.line173);
  Override(161, &s.line161);
  Override(174, &s.line159And174);
  Override(176, &s.line176);
  Override(178, &s.line178);
  Override(192, &s.line192);
  Override(195, &s.line195);

  const int64_t line107 = RowGain(s, 0);
  const int64_t line110 = RowGain(s, 1);
  const int64_t line124 = RowGain(s, 16);
  const int64_t line132 = RowGain(s, 2);
  const int64_t line153 = RowGain(s, 6);
  const int64_t line155 = RowGain(s, 4);
  const int64_t line158 = RowGain(s, 7);

  // Line 191: the schedule's total gains.
  s.line191 = s.line176 - s.line178 - s.line161 + line158 + line155 + line153 + line132 + line124 + line110 +
              line107 + s.line138 + s.line159And174 + s.LppNetGain;
  Override(191, &s.line191);
  // Line 193: half the worksheet's gifted part.
  s.line193 = ApplyRate(FloorAtZero(ws6825 - ws6826 + ws6823), kFixedHalf);
  Override(193, &s.line193);
  // Lines 194 and 197.
  s.line194 = s.line193 + s.line191 + s.line192;
  Override(194, &s.line194);
  s.line197 = s.line194 - s.line195;
  Override(197, &s.line197);

  // The working lines.
  s.workingTotal = s.line197 - (in.CapGainsOtherDeduction + s.line193);
  s.CapGainsInclusionSubtotal = ApplyRate(s.line178 + s.line195 + ws6823 + s.workingTotal, inclusionRate);

  // Line 199: half of line 197.
  s.line199 = ApplyRate(s.line197, kFixedHalf);
  Override(199, &s.line199);
  r[kForm3000Line199CapGainsSchedule] = s.line199;

  // The limited inclusion the GST credit estimate takes off net income.
  r[kResCapGainsLimitedInclusion] = std::min(
      ApplyRate(FloorAtZero(line155) + FloorAtZero(line124) + r[kResCapGainsOtherTaxable], inclusionRate),
      FloorAtZero(s.line199));

  // T1 line 127: taxable capital gains.
  int64_t line127 = FloorAtZero(s.line199);
  GetLineOverride(kFormT1, 127, &line127);
  r[kLine127TaxableCapitalGains] = line127;

  // The part of line 199 that is not from the eligible property.
  const int64_t eligible = in.CapGainsAdjustA - in.CapGainsAdjustB - in.CapGainsAdjustC - in.CapGainsAdjustD -
                           in.CapGainsAdjustE + in.CapGainsAdjustF + line124 + line110 + line107;
  r[kResCapGainsLine199Balance] =
      s.line199 - ApplyRate(eligible, p.capitalGainsInclusion[kPersonInclusionRateFederal]);

  p.FedCapGains = s;
}

double Year2000Rate(const PersonRecord& p) {
  const double rate = p.capitalGainsInclusion[kYear2000RateFederal];
  if (!std::isfinite(rate) || rate <= 0.0 || rate > 1.0) return YearParams.CapGainsInclusionRate;
  return rate;
}

namespace {

// The amounts of one computation of the deduction.
struct Line254Amounts {
  int64_t eligibleBase, EG, A4, line176Half, A7, A8;
  int64_t lossOnEligible, L, AGL;
  int64_t pastLimits, pastDeductions, CGL;
  int64_t priorAB, priorABQuarter, priorCAdjust, priorEThird, priorBThird, priorG, PD;
  int64_t AVL;
  int64_t farmAdjust, farmBase, FG, FE, FD;
  int64_t sharesAdjust, sharesBase, SG, SD;
  int64_t line254;
};

// A claim of the person caps a deduction; a claim not made leaves the room
// as the cap, and a negative claim counts as none.
int64_t ClaimCap(int64_t claim, int64_t room) { return claim == kNotComputed ? room : FloorAtZero(claim); }

// Starts a page of the deduction: second byte 1 when no deduction was
// stored, else 0 and the form's page counted.
void BeginDeductionPage(const char code[3], PersonRecord& p) {
  const bool none = p.results[kResCgTotalDeduction] <= 0;
  BeginPage(code, 0, none ? 1 : 0);
  if (!none) p.CgDeductionPageCount += 1;
}

void WriteS17(const Line254Amounts& a, const int64_t* r, const FedCapGainsLines& s) {
  PutAmount2(1, 101, a.eligibleBase);
  PutAmount(2, a.EG);
  PutAmount2(3, 6, s.line173);
  PutAmount(4, a.A4);
  PutAmount(5, s.line199);
  PutAmount(61, FloorAtZero(s.line176));
  PutAmount(62, a.line176Half);
  PutAmount(71, s.line199 - a.line176Half);
  PutAmount(7, a.A7);
  PutAmount2(8, 98, a.A8);
  PutAmount2(89, 90, a.lossOnEligible);
  PutAmount(77, r[kLine253NetCapitalLosses]);
  PutAmount(88, r[kResNetCapLossOnOtherGains]);
  PutAmount(87, r[kLine217BusinessInvestmentLoss]);
  PutAmount2Always(9, 10, a.L);
  PutAmountAlways(11, a.AGL);
  PutAmount(12, r[kResCgAglPastH]);
  PutAmount(40, r[kResCgAglPastA]);
  PutAmount(114, r[kResCgAglPastB]);
  PutAmount(96, r[kResCgAglPastE]);
  PutAmount(97, r[kResCgAglPastG]);
  PutAmount(18, r[kResCgAglPastF]);
  PutAmount(218, r[kResCgAglPastJ]);
  PutAmount(220, r[kResCgAglPastC]);
  PutAmount(13, a.A8 + r[kResCgAglPastC] + r[kResCgAglPastD] + r[kResCgAglPastI]);
  PutAmount2(14, 15, a.A8 + a.pastLimits);
  PutAmount(16, r[kResCgDedPastA]);
  PutAmount(17, r[kResCgDedPastC]);
  PutAmount(34, r[kResCgDedPastB]);
  PutAmount(21, r[kResCgDedPastD]);
  PutAmount(19, r[kResCumNetInvestmentLoss]);
  PutAmount(20, a.L);
  PutAmount2(22, 23, a.L + a.pastDeductions);
  PutAmountAlways(24, a.CGL);
}

void WriteS18(const Line254Amounts& a, const int64_t* r, const FedCapGainsLines& s) {
  if (r[kResCgFarmDeduction] != 0) {
    PutAmount(79, a.PD);
    PutAmount2(240, 80, a.AVL);
    PutAmount(254, a.farmAdjust);
    PutAmount(252, s.RowGain(16));
    PutAmount(253, s.RowGain(1));
    PutAmount(244, a.farmBase);
    PutAmount(117, a.FG);
    PutAmount(230, s.line173);
    PutAmount2(270, 35, a.FE);
    PutAmountAlways(38, a.FD);
  }
  if (a.AVL > 0 || a.SG > 0 || a.AGL - a.FD > 0 || a.CGL - a.FD > 0) {
    PutAmount(3, a.PD);
    PutAmount2(5, 4, a.AVL);
    PutAmount(354, a.sharesAdjust);
    PutAmount(353, s.RowGain(0));
    PutAmount(2252, a.sharesBase);
    PutAmountAlways(17, a.SG);
    PutAmount(8, a.AGL);
    PutAmount2(9, 13, a.FD);
    PutAmount2(10, 11, a.AGL - a.FD);
    PutAmount(12, a.CGL);
    PutAmount2(14, 15, a.CGL - a.FD);
    PutAmountAlways(16, a.SD);
  }
  PutAmount(29, a.PD);
  PutAmount(36, a.AVL);
  PutAmountAlways(48, a.FD);
  PutAmountAlways(49, a.SD);
  PutAmount2(50, 97, a.FD + a.SD);
  PutAmountAlways(33, a.line254);
}

void WriteS58(const Line254Amounts& a, const int64_t* r) {
  PutAmount(25, r[kResCgPriorD]);
  PutAmount(6, a.priorAB);
  PutAmount(7, a.priorABQuarter);
  PutAmount(8, r[kResCgPriorB]);
  PutAmount(9, r[kResCgPriorE]);
  PutAmount(10, a.priorEThird);
  PutAmount(11, a.priorBThird);
  PutAmount(26, r[kResCgPriorC]);
  PutAmount(27, a.priorCAdjust);
  PutAmount(227, a.priorG);
  PutAmount(28, a.PD);
}

}  // namespace

void CalcFedLine254(int32_t print) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const FedCapGainsInputs& in = p.FedCapGainsIn;
  const FedCapGainsLines& s = p.FedCapGains;
  const double personRate = p.capitalGainsInclusion[kPersonInclusionRateFederal];
  const bool calculate = print == 0;
  Line254Amounts a{};

  // The amounts the person entered replace their lines.
  if (r[kResLine253Entered] != kEmptyAmount) r[kLine253NetCapitalLosses] = r[kResLine253Entered];
  static constexpr int kEnteredLimits[][2] = {
      {kResCgAglPastAEntered, kResCgAglPastA},
      {kResCgAglPastBEntered, kResCgAglPastB},
      {kResCgAglPastEEntered, kResCgAglPastE},
      {kResCgAglPastHEntered, kResCgAglPastH},
  };
  for (const auto& pair : kEnteredLimits) {
    if (r[pair[0]] != kEmptyAmount) r[pair[1]] = r[pair[0]];
    r[pair[1]] = FloorAtZero(r[pair[1]]);
  }

  const int64_t line107 = s.RowGain(0);
  const int64_t line110 = s.RowGain(1);
  const int64_t line124 = s.RowGain(16);

  // The taxable gains of the eligible property, and the limit by the
  // schedule's total.
  a.eligibleBase = in.CapGainsAdjustF - in.CapGainsAdjustE - in.CapGainsAdjustD - in.CapGainsAdjustC -
                   in.CapGainsAdjustB + in.CapGainsAdjustA + line124 + line110 + line107;
  a.EG = ApplyRate(a.eligibleBase, personRate);
  a.A4 = FloorAtZero(a.EG + s.line173);
  a.line176Half = ApplyRate(FloorAtZero(s.line176), kFixedHalf);
  a.A7 = FloorAtZero(s.line199 - a.line176Half + s.line173);
  a.A8 = std::min(a.A4, a.A7);

  // The annual gains limit: less the net capital losses on the eligible
  // gains and the business investment loss.
  a.lossOnEligible = FloorAtZero(r[kLine253NetCapitalLosses] - r[kResNetCapLossOnOtherGains]);
  a.L = a.lossOnEligible + r[kLine217BusinessInvestmentLoss];
  a.AGL = FloorAtZero(a.A8 - a.L);

  // The cumulative gains limit: the annual gains limits of the earlier
  // periods and the deductions and reductions of earlier years that the
  // capital gains history leaves (CalcCapGainsDeduction), with this year's.
  a.pastLimits = r[kResCgAglPastA] + r[kResCgAglPastB] + r[kResCgAglPastC] + r[kResCgAglPastD] + r[kResCgAglPastE] +
                 r[kResCgAglPastF] + r[kResCgAglPastG] + r[kResCgAglPastH] + r[kResCgAglPastI] + r[kResCgAglPastJ];
  CalcCapHistAmounts(0);
  a.pastDeductions = r[kResCgDedPastA] + r[kResCgDedPastB] + r[kResCgDedPastC] + r[kResCgDedPastD] +
                     r[kResCumNetInvestmentLoss];
  a.CGL = FloorAtZero((a.A8 + a.pastLimits) - (a.L + a.pastDeductions));

  // Deductions of earlier years, at the present inclusion rate.
  const int64_t priorB = r[kResCgPriorB];
  const int64_t priorC = r[kResCgPriorC];
  const int64_t priorE = r[kResCgPriorE];
  a.priorAB = FloorAtZero(r[kResCgPriorA] - priorB);
  a.priorABQuarter = ApplyRate(a.priorAB, kFixedQuarter);
  const double rate2000 = Year2000Rate(p);
  a.priorCAdjust = rate2000 != 0.0 ? ApplyRate(priorC, 1.0 - 1.0 / (2.0 * rate2000)) : 0;
  a.priorEThird = ApplyRate(priorE, kOneThird);
  a.priorBThird = ApplyRate(priorB, kOneThird);
  a.priorG = r[kResCgPriorG1] + r[kResCgPriorG2] + r[kResCgPriorG3] + r[kResCgPriorG4];
  a.PD = a.priorAB + priorC + r[kResCgPriorD] + priorE - a.priorCAdjust - a.priorEThird - a.priorABQuarter + priorB +
         a.priorG - a.priorBThird;

  // The available lifetime deduction.
  a.AVL = FloorAtZero(ApplyRate(YearParams.CgLifetimeLimit, kFixedHalf) - a.PD);

  int64_t& room = r[kResDeductionRoom];

  // Farm and fishing property.
  a.farmAdjust = in.CapGainsAdjustA - in.CapGainsAdjustC - in.CapGainsAdjustB;
  a.farmBase = a.farmAdjust + line124 + line110;
  a.FG = ApplyRate(a.farmBase, personRate);
  a.FE = FloorAtZero(s.line173 + a.FG);
  a.FD = FloorAtZero(std::min({a.AVL, a.FE, a.AGL, a.CGL}));
  if (calculate) {
    const int64_t cap = ClaimCap(r[kResCgClaimFarm], room);
    r[kResCgFarmDeduction] = std::min(a.FD, cap);
    room = FloorAtZero(room - r[kResCgFarmDeduction]);
  }
  a.FD = std::min(a.FD, r[kResCgFarmDeduction]);

  // Small business corporation shares: the lifetime room is not reduced by
  // the farm deduction here; line 254 is limited by it again below.
  a.sharesAdjust = in.CapGainsAdjustF - in.CapGainsAdjustE - in.CapGainsAdjustD;
  a.sharesBase = a.sharesAdjust + line107;
  a.SG = ApplyRate(a.sharesBase, personRate);
  a.SD = FloorAtZero(std::min({a.AVL, a.SG, FloorAtZero(a.AGL - a.FD), FloorAtZero(a.CGL - a.FD)}));
  if (calculate) {
    const int64_t cap = ClaimCap(r[kResCgClaimShares], room);
    r[kResCgSharesDeduction] = std::min(a.SD, cap);
    room = FloorAtZero(room - r[kResCgSharesDeduction]);
  }
  a.SD = std::min(a.SD, r[kResCgSharesDeduction]);

  // T1 line 254: capital gains deduction.
  int64_t line254 = std::min(a.AVL, a.FD + a.SD);
  if (p.IdNumbers[kIdValueBankruptcy] == kBankruptcyNoDeduction || (p.ResidencyFlags & kResidencyNoDeduction) != 0) {
    line254 = 0;
  }
  if (line254 > kSnapDeduction - kSnapMargin && line254 < kSnapDeduction + kSnapMargin) line254 = kSnapDeduction;
  GetLineOverride(kFormT1, 254, &line254);
  r[kLine254CapitalGainsDeduction] = line254;
  a.line254 = line254;

  r[kResCgUnusedAfterClaim] = FloorAtZero(a.AVL - line254);
  r[kResCgLifetimeRemaining] =
      FloorAtZero(ApplyRate(YearParams.CgLifetimeLimit, YearParams.CapGainsInclusionRate) - (a.PD + line254));
  if (calculate) {
    r[kResCgFarmTaxableGains] = a.FG;
    r[kResCgFarmEligible] = a.FE;
    // The annual gains limit goes into next year's history (the year's
    // gains of history kinds 1 and 2).
    r[kResCgAnnualGainsLimit] = a.AGL;
    r[kResCgSharesTaxableGains] = a.SG;
    r[kResCgTotalDeduction] = a.FD + a.SD;
    return;
  }

  BeginDeductionPage("S17", p);
  WriteS17(a, r, s);
  BeginDeductionPage("S18", p);
  WriteS18(a, r, s);
  BeginDeductionPage("S07", p);
  CalcCapHistAmounts(1);
  BeginDeductionPage("S58", p);
  WriteS58(a, r);
}
