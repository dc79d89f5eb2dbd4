#include "federal/netcaploss.h"

#include <algorithm>
#include <cmath>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/capgainsded.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kForm19000 = 19000;
constexpr int32_t kForm15000 = 15000;

constexpr int kIdValueHobbyFarm = 47;  // farming is not a chief source of income

// Display-OV choices that ask for the investment loss pages even without
// taxable capital gains (choices 4, 7 and 8 set display flags 4, 8 and 7).
constexpr int kDisplayFlagsCnilPages[] = {4, 7, 8};

// The minimum tax counts this share of capital gains and losses.
constexpr double kMinTaxGainsShare = 0.8;
// Line 152 of the minimum tax form never exceeds this.
constexpr int64_t kLine152Cap = 2'000'00;
// An inclusion rate at or below this is taken as none.
constexpr double kSmallestRate = 1e-7;
// Balances at one half are counted twice over to reach the whole loss.
constexpr double kWholeOfHalf = 2.0;

// The schedule rows whose gains are eligible property: shares (line 107),
// farm property (line 110) and row 16 (line 124); row 4 gives line 155.
constexpr int kRowShares = 0;
constexpr int kRowFarm = 1;
constexpr int kRowLine124 = 16;
constexpr int kRowLine155 = 4;

int64_t Form19000(int32_t line, int64_t amount) {
  GetLineOverride(kForm19000, line, &amount);
  return amount;
}

int64_t Form15000(int32_t line, int64_t amount) {
  GetLineOverride(kForm15000, line, &amount);
  return amount;
}

// ---- Cumulative net investment loss ----

struct CnilAmounts {
  int64_t line107, line110, line124, line173, line176, line199;
  int64_t TG, TGX, adjust, EG0, TEG, OG, OGX, line5365, R5365;
  int64_t capped, line6808, ES, line6811, IS;
};

// The capped expense item: the whole of it up to the base, then half of
// the rest (cents halved by truncation) up to the extra amount, when
// farming is not a chief source of income.
int64_t CappedCnilItem(int64_t x, bool hobbyFarm) {
  const YearParameters& y = YearParams;
  if (!hobbyFarm || x <= y.Cnil6808CapBase) return x;
  return y.Cnil6808CapBase + std::min((x - y.Cnil6808CapBase) / 2, y.Cnil6808CapExtra);
}

void WriteS34(const CnilAmounts& a, const int64_t* r) {
  PutAmount(1, r[kLine221CarryingCharges]);
  PutAmount(2, FloorAtZero(-r[kLine126NetRentalIncome]));
  PutAmount(3, FloorAtZero(-r[kLine122PartnershipIncome]));
  PutAmount(4, r[kLine251LimitedPartnershipLosses]);
  PutAmount(5, r[kLine224ResourceDeductions] / 2);
  PutAmount(24, a.capped);
  PutAmount(25, r[kResCnil6808ItemA]);
  PutAmount(26, r[kResCnil6808ItemB]);
  PutAmount(27, r[kResCnil6808ItemC]);
  PutAmount(28, r[kResCnil6808ItemD]);
  PutAmount(6808, a.line6808);
  PutAmountAlways(7, r[kResNetCapLossOnOtherGains]);
  PutAmount2(29, 30, a.ES);
  PutAmount(8, r[kLine120TaxableDividends] + r[kLine121InterestIncome]);
  PutAmount(9, FloorAtZero(r[kLine126NetRentalIncome]));
  PutAmount(10, FloorAtZero(r[kLine122PartnershipIncome]));
  PutAmount(6810, FloorAtZero(r[kForm19000Line6810]));
  PutAmount(6811, FloorAtZero(a.line6811));
  PutAmount(13, r[kResTaxableGainsOtherProperty]);
  PutAmount2(31, 32, a.IS);
}

void WriteS67(const CnilAmounts& a, const int64_t* r, const PersonRecord& p) {
  PutAmount(18, a.ES);
  PutAmount(19, r[kExtCnilOtherExpense]);
  PutAmount2(20, 54, r[kResCnilExpenseTotal]);
  PutAmount(21, a.IS);
  PutAmount(22, r[kExtCnilOtherIncome]);
  PutAmount2(23, 34, r[kResCnilIncomeTotal]);
  PutAmountAlways(35, r[kResCumNetInvestmentLoss]);
  PutAmount(50, a.line199);
  PutAmount(529, a.line173);
  PutAmount(38, a.TGX);
  PutAmount(40, a.TG);
  PutAmount(52, a.line124 + a.line110 + a.line107);
  PutAmount(62, a.adjust);
  PutAmount(63, a.EG0);
  PutAmount(61, a.TEG);
  PutAmount(60, a.OG);
  if (a.OG != 0) {
    PutAmount(55, a.OGX);
    if (a.OGX != 0) {
      PutAmount(41, a.line176);
      PutAmount(42, p.CapGainsLine176Reduction);
      PutAmount(57, a.line5365);
    }
    PutAmount(44, a.R5365);
  }
  PutAmount(48, r[kResTaxableGainsOtherProperty]);
}

// ---- Net capital losses of other years ----

// The loss balances in the order the claim uses them: the oldest (A), then
// B, 2/3, 3/4, year 2000 and current.
enum NclBalance { kNclA, kNclB, kNcl23, kNcl34, kNcl2000, kNclCurrent, kNclBalances };

constexpr int kNclBalanceEntries[kNclBalances] = {kResNclBalanceA,  kResNclBalanceB,    kResNclBalance23,
                                                  kResNclBalance34, kResNclBalance2000, kResNclBalanceCurrent};
constexpr int kNclLeftEntries[kNclBalances] = {kResNclLeftA,  kResNclLeftB,    kResNclLeft23,
                                               kResNclLeft34, kResNclLeft2000, kResNclLeftCurrent};

struct NclAmounts {
  double r, r2000;
  int64_t balance[kNclBalances];    // as entered, at the rates of their periods
  int64_t converted[kNclBalances];  // at the current rate: A, B1 .. B5
  int64_t T;
  int64_t priorA, priorC, priorD, priorE, priorG;
  int64_t priorA34, priorE23, priorC2000, PDc;
  int64_t D0, D, AvailA, P, Pc;
  bool allLosses;  // the return of a status change whose return type is 1
  int64_t used[kNclBalances];
  int64_t leftCurrent[kNclBalances];  // what is left, at the current rate
  int64_t left[kNclBalances];         // what is left, at the rates of the periods
  // Form 15000 lines 130 to 156 (index line - 130).
  int64_t line[27];
  int64_t& Line(int n) { return line[n - 130]; }
};

// The rate each balance is kept at.
double PeriodRate(const NclAmounts& a, int k) {
  const YearParameters& y = YearParams;
  switch (k) {
    case kNclA:
    case kNclB:
      return y.CapGainsRate50;
    case kNcl23:
      return y.CapGainsRate23;
    case kNcl34:
      return y.CapGainsRate34;
    case kNcl2000:
      return a.r2000;
    default:
      return a.r;
  }
}

void ConvertBalances(NclAmounts& a, const int64_t* r) {
  const YearParameters& y = YearParams;
  a.T = 0;
  for (int k = 0; k < kNclBalances; ++k) {
    a.balance[k] = r[kNclBalanceEntries[k]];
    a.converted[k] = k == kNclCurrent ? a.balance[k] : ApplyRate(a.balance[k], a.r / PeriodRate(a, k));
    a.T += a.converted[k];
  }
  // The capital gains deductions of earlier years at the current rate.
  a.priorA = r[kResCgPriorA];
  a.priorC = r[kResCgPriorC];
  a.priorD = r[kResCgPriorD];
  a.priorE = r[kResCgPriorE];
  a.priorG = r[kResCgPriorG1] + r[kResCgPriorG2] + r[kResCgPriorG3] + r[kResCgPriorG4];
  a.priorA34 = ApplyRate(a.priorA, y.CapGainsRate50 / y.CapGainsRate23);
  a.priorE23 = ApplyRate(a.priorE, y.CapGainsRate23);
  a.priorC2000 = ApplyRate(a.priorC, y.CapGainsRate50 / a.r2000);
  a.PDc = a.priorA34 + r[kResCgPriorG1] + r[kResCgPriorG2] + r[kResCgPriorG3] + a.priorC2000 + a.priorE23 +
          a.priorD;
}

// The claim (Pc, then D) applied to the converted balances in order, and
// what is left converted back to the rate of each period.
void ApplyClaim(NclAmounts& a) {
  int64_t pc = a.Pc;
  int64_t d = a.D;
  for (int k = 0; k < kNclBalances; ++k) {
    int64_t used = 0;
    if (k == kNclA) {
      used = std::min(pc, a.converted[k]);
      pc -= used;
    }
    const int64_t fromD = std::min(d, a.converted[k] - used);
    d -= fromD;
    a.used[k] = used + fromD;
    a.leftCurrent[k] = a.converted[k] - a.used[k];
    if (a.r < kSmallestRate) a.left[k] = 0;
    else if (k == kNclCurrent) a.left[k] = a.leftCurrent[k];
    else a.left[k] = ApplyRate(a.leftCurrent[k], PeriodRate(a, k) / a.r);
  }
}

void WriteS92(const NclAmounts& a, const int64_t* r) {
  PutDecimal(98, a.r2000);
  PutDecimal(93, a.r2000);
  PutDecimal(96, a.r2000);
  PutAmount(1, a.balance[kNclA]);
  PutAmount(17, a.priorA);
  PutAmount(18, a.priorE);
  PutAmount(97, a.priorC);
  PutAmount(19, a.priorD);
  PutAmount(20, a.priorA34);
  PutAmount(21, a.priorE23);
  PutAmount(99, a.priorC2000);
  PutAmount(100, a.priorG);
  PutAmount(2, a.PDc);
  PutAmount(3, a.AvailA);
  static constexpr uint16_t kBalanceFields[kNclBalances] = {22, 23, 24, 25, 90, 80};
  static constexpr uint16_t kConvertedFields[kNclBalances] = {26, 27, 28, 29, 95, 81};
  static constexpr uint16_t kUsedFields[kNclBalances] = {41, 51, 61, 71, 91, 82};
  static constexpr uint16_t kLeftCurrentFields[kNclBalances] = {42, 52, 62, 72, 92, 83};
  static constexpr uint16_t kLeftFields[kNclBalances] = {44, 54, 64, 74, 94, 84};
  // The balances in the order of the chart: 2000, B, 2/3, A, 3/4, current.
  static constexpr int kChartOrder[kNclBalances] = {kNcl2000, kNclB, kNcl23, kNclA, kNcl34, kNclCurrent};
  int64_t sum = 0;
  for (int k : kChartOrder) {
    PutAmount(kBalanceFields[k], a.balance[k]);
    sum += a.balance[k];
  }
  PutAmount(975, sum);
  for (int k = 0; k < kNclBalances; ++k) PutAmount(kConvertedFields[k], a.converted[k]);
  PutAmount2(75, 4, a.T);
  PutAmount(5, r[kLine127TaxableCapitalGains]);
  PutAmount(6, a.D0);
  PutAmountAlways(7, a.D);
  const int64_t unused = FloorAtZero(a.T - a.D);
  PutAmount2(8, 30, unused);
  PutAmount(9, unused);
  PutAmount(10, a.AvailA);
  PutAmount2(12, 31, a.P);
  PutAmountAlways(13, r[kLine253NetCapitalLosses]);
  PutAmount(14, a.D);
  const int64_t pAtRate = ApplyRate(a.P, kWholeOfHalf * a.r);
  PutAmount(15, pAtRate);
  PutAmount(16, pAtRate + a.D);
  int64_t usedSum = 0;
  int64_t leftCurrentSum = 0;
  int64_t leftSum = 0;
  for (int k = 0; k < kNclBalances; ++k) {
    PutAmount(kUsedFields[k], a.used[k]);
    usedSum += a.used[k];
  }
  PutAmount(76, usedSum);
  for (int k = 0; k < kNclBalances; ++k) {
    PutAmount(kLeftCurrentFields[k], a.leftCurrent[k]);
    leftCurrentSum += a.leftCurrent[k];
  }
  PutAmount(977, leftCurrentSum);
  for (int k = 0; k < kNclBalances; ++k) {
    PutAmount(kLeftFields[k], a.left[k]);
    leftSum += a.left[k];
  }
  PutAmount(77, leftSum);
}

// The loss lines of the minimum tax form on the caller's page, then page
// S64.
void WriteMinTaxLossLines(NclAmounts& a) {
  PutAmount(130, a.Line(130));
  PutAmount(131, a.Line(131));
  PutAmount(132, a.Line(132));
  PutAmount(2133, a.balance[kNclA] + a.balance[kNclB]);
  PutAmount(133, a.Line(133));
  PutAmount(2134, a.balance[kNcl23]);
  PutAmount(134, a.Line(134));
  PutAmount(2135, a.balance[kNcl34]);
  PutAmount(135, a.Line(135));
  PutAmount(2136, a.balance[kNcl2000]);
  PutAmount(136, a.Line(136));
  PutAmount(22136, a.balance[kNclCurrent]);
  PutAmount(1136, a.Line(137));
  PutAmount2(2137, 137, a.Line(138));
  PutAmount(138, a.Line(139));
  PutAmount(2139, a.balance[kNclA]);
  PutAmount(139, a.Line(140));
  PutAmount(12141, a.priorG);
  PutAmount(1141, a.Line(141));
  PutAmount(2140, a.priorC);
  PutAmount(140, a.Line(142));
  PutAmount(2141, a.priorE);
  PutAmount(141, a.Line(143));
  PutAmount(2142, a.priorA);
  PutAmount(142, a.Line(144));
  PutAmount(2143, a.priorD);
  PutAmount(143, a.Line(145));
  PutAmount2(2144, 144, a.Line(146));
  PutAmount(145, a.Line(147));
  PutAmount(146, a.Line(148));
  PutAmount(147, a.Line(149));
  PutAmount(149, a.Line(151));
  BeginPage("S64", 0, 0);
  PutAmount(150, a.Line(152));
  PutAmount(151, a.Line(153));
  PutAmount(152, a.Line(154));
  PutAmount(153, a.Line(155));
  PutAmount(154, a.Line(156));
}

}  // namespace

void outFedS34S67(int32_t mode) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const FedCapGainsLines& s = p.FedCapGains;
  const FedCapGainsInputs& in = p.FedCapGainsIn;
  const double rate = p.capitalGainsInclusion[kPersonInclusionRateFederal];
  CnilAmounts a{};

  // The part of line 253 that the gains on other property take.
  a.line107 = s.RowGain(kRowShares);
  a.line110 = s.RowGain(kRowFarm);
  a.line124 = s.RowGain(kRowLine124);
  a.line173 = s.line173;
  a.line176 = s.line176;
  a.line199 = r[kForm3000Line199CapGainsSchedule];
  a.TG = FloorAtZero(a.line199);
  a.TGX = FloorAtZero(a.line173 + a.line199);
  if (s.line192 != 0) {
    a.adjust = in.CapGainsAdjustF - in.CapGainsAdjustE - in.CapGainsAdjustD - in.CapGainsAdjustC -
               in.CapGainsAdjustB + in.CapGainsAdjustA;
  }
  a.EG0 = a.line124 + a.line110 + a.line107 + a.adjust;
  a.TEG = ApplyRate(a.EG0, rate);
  a.OG = FloorAtZero(a.TG - a.TEG);
  if (a.OG != 0) {
    a.OGX = std::min(a.OG, a.TGX);
    // Form 19000 line 5365 counts only with other gains left; without them
    // nothing is taken off.
    if (a.OGX != 0) {
      a.line5365 = Form19000(5365, FloorAtZero(a.line176 - p.CapGainsLine176Reduction));
      a.R5365 = ApplyRate(a.line5365, rate);
    }
  }
  r[kForm19000Line5365] = a.line5365;
  r[kResTaxableGainsOtherProperty] = FloorAtZero(a.OGX - a.R5365);
  r[kResNetCapLossOnOtherGains] = std::min(r[kResTaxableGainsOtherProperty], r[kLine253NetCapitalLosses]);

  // Form 19000 line 6808: investment expenses.
  a.capped = CappedCnilItem(r[kResCnil6808CappedSource], p.IdNumbers[kIdValueHobbyFarm] == 1);
  a.line6808 = Form19000(6808, r[kResCnil6808ItemC] + r[kResCnil6808ItemB] + r[kResCnil6808ItemA] +
                                   r[kResCnil6808ItemD] + a.capped);
  r[kForm19000Line6808] = a.line6808;
  a.ES = FloorAtZero(-r[kLine122PartnershipIncome]) + FloorAtZero(-r[kLine126NetRentalIncome]) +
         r[kLine224ResourceDeductions] / 2 + r[kLine251LimitedPartnershipLosses] + r[kResNetCapLossOnOtherGains] +
         a.line6808 + r[kLine221CarryingCharges];
  r[kResCnilExpenseTotal] = r[kExtCnilOtherExpense] + a.ES;

  // Form 19000 line 6811: half of the resource income inclusions.
  a.line6811 = Form19000(6811, DivideByRate(r[kResCnil6811Source], kWholeOfHalf));
  r[kForm19000Line6811] = a.line6811;
  a.IS = FloorAtZero(r[kForm19000Line6810]) + FloorAtZero(a.line6811) + FloorAtZero(r[kLine122PartnershipIncome]) +
         FloorAtZero(r[kLine126NetRentalIncome]) + r[kResTaxableGainsOtherProperty] + r[kLine120TaxableDividends] +
         r[kLine121InterestIncome];
  r[kResCnilIncomeTotal] = a.IS + r[kExtCnilOtherIncome];

  // The cumulative net investment loss of the year, never negative.
  r[kResCumNetInvestmentLoss] = FloorAtZero(r[kResCnilExpenseTotal] - r[kResCnilIncomeTotal]);

  if (mode == 0 || LastPass == 0) return;
  const bool anyTotal =
      r[kResCumNetInvestmentLoss] != 0 || r[kResCnilIncomeTotal] != 0 || r[kResCnilExpenseTotal] != 0;
  bool asked = false;
  for (int flag : kDisplayFlagsCnilPages) asked = asked || p.DisplayFlags[flag - 1] == 1;
  uint8_t second = 1;
  if ((r[kLine127TaxableCapitalGains] != 0 && anyTotal) || asked) second = 0;
  else if (!anyTotal) return;
  if (second == 0) p.CnilPageCount += 1;
  BeginPage("S34", 0, second);
  WriteS34(a, r);
  BeginPage("S67", 0, second);
  WriteS67(a, r, p);
}

void CalcMinTaxForm(int32_t mode, int32_t flag) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const FedCapGainsLines& s = p.FedCapGains;
  const YearParameters& y = YearParams;
  NclAmounts a{};
  a.r = p.capitalGainsInclusion[kPersonInclusionRateFederal];
  a.r2000 = Year2000Rate(p);
  ConvertBalances(a, r);

  // Line 253, main part: the losses applied against this year's taxable
  // capital gains less the capital gains deduction; all of them on the
  // return of a status change of return type 1; the amount entered instead
  // when there is one.
  const int64_t line127 = r[kLine127TaxableCapitalGains];
  const int64_t line254 = r[kLine254CapitalGainsDeduction];
  a.D0 = std::min(FloorAtZero(line127), a.T);
  a.D = std::min(a.D0, FloorAtZero(line127 - line254));
  a.allLosses = p.status != 0 && p.StatusChangeReturnKind == 1;
  if (a.allLosses) a.D = a.T;
  if (r[kResLine253Entered] != kEmptyAmount) a.D = r[kResLine253Entered];

  // Form 15000 capital lines.
  const int64_t line197 = s.line197;
  const int64_t line17 = Form15000(17, FloorAtZero(line197));
  r[kForm15000Line17MinTax] = line17;
  const int64_t line788 = Form15000(788, r[kResForeignIncomeDeductionA]);
  const int64_t line789 = Form15000(789, r[kLine339GiftedPropertyGains]);
  const int64_t line787 = Form15000(787, 0);
  r[kForm15000Line787MinTax] = line787;
  const int64_t line18 = Form15000(18, s.RowGain(kRowLine155) + s.RowGain(kRowLine124));
  r[kForm15000Line18MinTax] = line18;
  const int64_t line20 = Form15000(20, s.line193);
  r[kForm15000Line20MinTax] = line20;
  const int64_t line23 = Form15000(23, line788 + line789 + line20 + line787 + line18);
  r[kForm15000Line23MinTax] = line23;
  const int64_t line24 = Form15000(24, line17 - line23);
  r[kForm15000Line24MinTax] = line24;
  const int64_t line226 = Form15000(226, ApplyRate(line24, kMinTaxGainsShare - a.r));
  r[kForm15000Line226MinTax] = line226;
  const int64_t line227 = Form15000(227, line127);
  int64_t line25 = line226;
  if (line197 < 0) line25 = 0;
  else if (line24 < 0) line25 = std::min(line226, line227);
  r[kForm15000Line25MinTax] = Form15000(25, line25);

  a.Line(130) = Form15000(130, line24);
  a.Line(131) = Form15000(131, line254);
  a.Line(132) = Form15000(132, FloorAtZero(a.Line(130) - a.Line(131)));
  a.Line(133) = Form15000(133, ApplyRate(a.balance[kNclA] + a.balance[kNclB], 1.0 / y.CapGainsRate50));
  a.Line(134) = Form15000(134, ApplyRate(a.balance[kNcl23], 1.0 / y.CapGainsRate23));
  a.Line(135) = Form15000(135, ApplyRate(a.balance[kNcl34], 1.0 / y.CapGainsRate34));
  a.Line(136) = Form15000(136, ApplyRate(a.balance[kNcl2000], 1.0 / a.r2000));
  a.Line(137) = Form15000(137, ApplyRate(a.balance[kNclCurrent], kWholeOfHalf));
  a.Line(138) = Form15000(138, a.Line(133) + a.Line(134) + a.Line(135) + a.Line(136) + a.Line(137));
  a.Line(139) = Form15000(139, std::min(a.Line(132), a.Line(138)));

  // The oldest balance may also reduce other income: what the deductions
  // of earlier years left of it, up to the limit.
  if (a.balance[kNclA] != 0) {
    a.Line(140) = Form15000(140, a.balance[kNclA] * 2);
    a.Line(141) = Form15000(141, a.priorG * 2);
    a.Line(142) = Form15000(142, ApplyRate(a.priorC2000, kWholeOfHalf));
    a.Line(143) = Form15000(143, ApplyRate(a.priorE23, kWholeOfHalf));
    a.Line(144) = Form15000(144, ApplyRate(a.priorA34, kWholeOfHalf));
    a.Line(145) = Form15000(145, a.priorD * 2);
    a.Line(146) = Form15000(146, ApplyRate(a.PDc, kWholeOfHalf));
    a.AvailA = FloorAtZero(a.balance[kNclA] - a.PDc);
    const int64_t againstIncome =
        a.r > kSmallestRate ? ApplyRate(FloorAtZero(a.converted[kNclA] - a.D), y.CapGainsRate50 / a.r) : 0;
    a.P = std::min({againstIncome, a.AvailA, y.NclOtherIncomeLimit});
    a.Pc = ApplyRate(a.P, a.r / y.CapGainsRate50);
  }

  // T1 line 253, within the room the other deductions left.
  if (mode == 0) {
    if (!a.allLosses) a.D = std::min(a.D, FloorAtZero(r[kResDeductionRoom] - a.P));
    int64_t line253 = a.P + a.D;
    GetLineOverride(kFormT1, 253, &line253);
    r[kLine253NetCapitalLosses] = line253;
    r[kResDeductionRoom] = FloorAtZero(r[kResDeductionRoom] - line253);
  }

  // Minimum tax loss lines.
  a.Line(147) = Form15000(147, FloorAtZero(a.Line(140) - a.Line(146)));
  a.Line(148) = Form15000(148, FloorAtZero(a.Line(138) - a.Line(139)));
  a.Line(149) = Form15000(149, std::min(a.Line(147), a.Line(148)));
  a.Line(151) = Form15000(151, ApplyRate(a.Line(147), kMinTaxGainsShare));
  a.Line(152) = Form15000(152, std::min(a.Line(149), kLine152Cap));
  a.Line(153) = Form15000(153, ApplyRate(a.Line(139), kMinTaxGainsShare));
  a.Line(154) = Form15000(154, a.Line(153) + a.Line(152));
  a.Line(155) = Form15000(155, r[kLine253NetCapitalLosses]);
  a.Line(156) = Form15000(156, FloorAtZero(a.Line(154) - a.Line(155)));
  r[kForm15000Line156MinTaxNet] = a.Line(156);

  // The balances left for later years.
  ApplyClaim(a);
  if (mode == 0) {
    for (int k = 0; k < kNclBalances; ++k) r[kNclLeftEntries[k]] = a.left[k];
    if (flag != 0 && a.T != 0) {
      BeginPage("S92", 0, 0);
      p.NclChartPageCount += 1;
      WriteS92(a, r);
    }
  } else if (flag != 0) {
    WriteMinTaxLossLines(a);
  }
}
