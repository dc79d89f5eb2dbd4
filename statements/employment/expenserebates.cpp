// The GST/HST and QST rebates of the employment expenses of one pass of the
// employment expenses statement: the federal worksheet (two columns, GST and
// HST, of expenses, parts not eligible and eligible parts), the rebate
// application and its worksheet pages, and the Quebec rebate.
//
// The user's overrides of the rebate bases (form 19000 lines 6485 to 6487)
// and of TP-1 line 459 are applied to the results once, after every
// instance and the dues (ApplyRebateOverrides); here they only show on the
// instance's own application page.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "provincial/provstate.h"
#include "statements/employment/emplexpenses.h"
#include "statements/employment/rebates.h"

namespace {

// Variables of section 141.
constexpr uint16_t kVarGstAllowance = 14209;  // GST-Allowan (amount, companion text)
constexpr uint16_t kVarGstOverride = 14210;   // GST-Exp-OV (override kind)
constexpr uint16_t kVarHstOverride = 14211;   // HST-Exp-OV (override kind)
constexpr uint16_t kVarQstOverride = 14214;   // QST-Exp-OV (amount, companion code)
constexpr uint16_t kVarTotalGst = 13882;      // Total.gst (in an override group)
constexpr uint16_t kVarNonEligible = 13883;   // Non-Elig (in an override group)
constexpr uint16_t kVarEligible = 13887;      // Eligible (in an override group)
constexpr int kSlotGstRegistration = 3;       // GST-Registr (section text)
constexpr int kSlotQstRegistration = 4;       // QST-Registr (section text)
constexpr int kSlotEmployer = 2;              // Employer.e (section text)

// The rebate application's lines (form 19000).
constexpr int32_t kFormRebate = 19000;
constexpr uint16_t kLineGstBase = 6485;
constexpr uint16_t kLineThirdBase = 6486;
constexpr uint16_t kLineHstBase = 6487;

// The person's form counters of the rebate pages.
constexpr int kFormCountS70 = 21;
constexpr int kFormCountA61 = 142;

// The worksheet: two columns (0 GST, 1 HST) of 21 lines; lines 13 and 18
// are not part of it.
constexpr int kColumns = 2;
constexpr int kLines = 21;
constexpr int kLineCapital = 20;  // capital cost allowance of vehicles and the home
bool OnWorksheet(int line) { return line != 13 && line != 18; }

// Override kinds (value of GST-Exp-OV / HST-Exp-OV).
constexpr int kOverrideKind8 = 8;
constexpr int kOverrideKind13 = 13;
constexpr int kOverrideKind14 = 14;

// Companion codes of Eligible items and of QST-Exp-OV.
constexpr int kEligibleThirdRate = 20;
constexpr int kEligibleThirdRateCapital = 21;
constexpr int kQstDuesAmount = 23;
constexpr int kQstExpenses = 24;
constexpr int kQstNotEligible = 25;
constexpr int kQstCapital = 26;

bool IsHstProvince(int32_t code) {
  return code == provstate::kNewfoundland || code == provstate::kNovaScotia || code == provstate::kNewBrunswick;
}

const char* IdText(int position) {
  const char* t = CurIdTexts[position];
  return t ? t : "";
}

const char* SectionText(int slot) {
  const char* t = SectionValues.texts[slot];
  return t ? t : "";
}

void RaiseFormCount(PersonRecord& p, int entry) {
  SetKeyWord(p.keyArea, 4 * entry, KeyWord(p.keyArea, 4 * entry) + 1);
}

// The working state's figures, as the rebates read them.
struct PassFigures {
  const EmplExpenseWork& w;
  int kind;

  int64_t T(int c) const { return w.categoryTotals[c]; }
  int64_t P(int c) const { return w.categoryPersonal[c]; }
  int64_t N(int c) const { return std::max<int64_t>(T(c) - P(c), 0); }
  double Ratio(int c) const { return EmplAllowanceRatio(kind, c); }
  // The expense amount of a category: the total less the part of the net
  // amount that an allowance covers.
  int64_t G(int c) const { return std::max<int64_t>(T(c) - ApplyRate(N(c), 1.0 - Ratio(c)), 0); }
  int64_t Vt(int n) const { return w.vehicle.amount[n]; }
  int64_t Home(int n) const { return w.home[w.jurisdiction == 1 ? 1 : 0].amount[n]; }
  static int64_t CcaPart(const CcaTotals& t) {
    return t.amount[kCcaClaimed] + t.amount[kCcaTerminalLoss] - t.amount[kCcaRecapture];
  }
};

// ---- The federal worksheet ----

struct Worksheet {
  int64_t a[kColumns][kLines] = {};  // expenses
  int64_t b[kColumns][kLines] = {};  // part not eligible
  int64_t e[kColumns][kLines] = {};  // eligible part
  int64_t sum[kColumns] = {};        // eligible parts of every line but the capital one
  std::string labels[kColumns][3];   // code-26 labels of override kinds 8, 13, 14
  int64_t thirdRate = 0;             // X20
  int64_t thirdRateCapital = 0;      // X21
};

void FillColumn(const PassFigures& f, int c, Worksheet& ws) {
  int64_t* a = ws.a[c];
  int64_t* b = ws.b[c];
  a[0] = f.G(15);
  b[0] = f.P(15);
  a[1] = f.G(1);
  b[1] = f.P(1);
  a[2] = f.G(11) + f.G(37) + f.G(4);
  b[2] = (ApplyRate(f.N(11), f.Ratio(11)) + ApplyRate(f.N(37), f.Ratio(37)) + ApplyRate(f.N(4), f.Ratio(4))) / 2 +
         f.P(11) + f.P(37) + f.P(4);
  a[3] = f.G(8);
  b[3] = f.P(8);
  a[4] = f.G(35);
  b[4] = f.P(35);
  a[5] = f.G(32);
  b[5] = f.P(32);
  a[6] = f.G(24) + f.G(22) + f.G(14) + f.G(21) + f.G(19) + f.G(31) + f.G(17) + f.G(9) + f.T(10) + f.T(7) + f.T(5) +
         f.T(3) + f.T(2) + f.T(26);
  b[6] = f.P(26) + f.P(31) + f.P(17) + f.P(22) + f.P(19) + f.P(24) + f.P(14) + f.P(21) + f.P(9);
  a[7] = f.w.toolClaim;
  a[8] = f.T(13);
  b[8] = f.P(13);
  a[9] = f.T(36);
  b[9] = f.P(36);
  a[11] = f.Vt(kVehKind1NetOfAllowance);
  b[11] = f.Vt(kVehPersonalKind1);
  a[12] = f.Vt(kVehKind5NetOfAllowance);
  b[12] = f.Vt(kVehPersonalKind5);
  a[14] = f.Vt(kVehLeasingNetOfAllowance);
  b[14] = f.Vt(kVehPersonalLeasing);
  a[15] = f.Vt(kVehKinds7To9NetOfAllowance);
  b[15] = f.Vt(kVehPersonalKind9);
  a[16] = f.Home(6);
  b[16] = f.Home(10);
  a[17] = f.Home(8);
  b[17] = f.Home(12);
  a[19] = f.Home(9);
  b[19] = f.Home(13);
  a[20] = std::max<int64_t>(f.Vt(kVehCca) - f.w.vehicleAllowance[2], 0) + f.Home(14);
  b[20] = f.Vt(kVehPersonalCca) + f.Home(14);
}

// The worksheet line an override item of expense code goes to (-1: none),
// and whether the line is shared by several codes (summed) or replaced.
struct OverrideLine {
  int line;
  bool summed;
};

OverrideLine LineOfCode(int code, int kind) {
  switch (code) {
    case 1: return {1, false};
    case 4:
    case 11: return {2, true};
    case 5: return {11, false};
    case 8: return {3, false};
    case 9: return {kind == kOverrideKind13 ? 12 : kind == kOverrideKind14 ? 17 : -1, false};
    case 13: return {8, false};
    case 15:
    case 34: return {0, true};
    case 26:
      return {kind == kOverrideKind8 ? 6 : kind == kOverrideKind13 ? 15 : kind == kOverrideKind14 ? 19 : -1, false};
    case 31:
    case 51: return {10, true};
    case 32: return {5, false};
    case 35: return {4, false};
    case 36: return {9, false};
    case 37:
    case 38:
    case 49: return {16, true};
    case 42:
    case 45: return {20, true};
    case 46: return {14, false};
    case 55: return {7, false};
    default: return {-1, false};
  }
}

int LabelIndex(int kind) {
  return kind == kOverrideKind8 ? 0 : kind == kOverrideKind13 ? 1 : kind == kOverrideKind14 ? 2 : -1;
}

// The sums of the shared lines of one row of one column.
struct RowSums {
  int64_t amount[kLines] = {};
  bool seen[kLines] = {};
};

// Applies the items of code inside the marked group to row (A or B) of the
// column: single lines are replaced, shared lines summed into sums.
void ApplyGroupItems(uint16_t code, int kind, int64_t* row, RowSums& sums, std::string* labels) {
  for (int32_t mode = kFieldRestart | kFieldInGroup; GetField(CurrentPerson, code, mode);
       mode = kFieldNext | kFieldInGroup) {
    const int expenseCode = CurrentField.companionChoice;
    const OverrideLine l = LineOfCode(expenseCode, kind);
    if (l.line < 0) continue;
    if (l.summed) {
      sums.amount[l.line] += CurrentField.amount;
      sums.seen[l.line] = true;
    } else {
      row[l.line] = CurrentField.amount;
    }
    if (labels && expenseCode == 26) {
      const int i = LabelIndex(kind);
      if (i >= 0) labels[i] = CurrentField.label ? CurrentField.label : "";
    }
  }
}

// The override groups of one column (GST-Exp-OV for column 0, HST-Exp-OV
// for column 1), and their Eligible items.
void ApplyOverrides(int column, Worksheet& ws) {
  const uint16_t var = column == 0 ? kVarGstOverride : kVarHstOverride;
  RowSums sumsA, sumsB;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, var, mode);
       mode = kFieldNext | kFieldInSection) {
    const int kind = CurrentField.integer;
    if (!MarkGroup(CurrentPerson)) continue;
    ApplyGroupItems(kVarTotalGst, kind, ws.a[column], sumsA, ws.labels[column]);
    ApplyGroupItems(kVarNonEligible, kind, ws.b[column], sumsB, nullptr);
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(CurrentPerson, kVarEligible, m);
         m = kFieldNext | kFieldInGroup) {
      if (CurrentField.companionChoice == kEligibleThirdRate) ws.thirdRate += CurrentField.amount;
      if (CurrentField.companionChoice == kEligibleThirdRateCapital) ws.thirdRateCapital += CurrentField.amount;
    }
  }
  for (int k = 0; k < kLines; ++k) {
    if (sumsA.seen[k]) ws.a[column][k] = sumsA.amount[k];
    if (sumsB.seen[k]) ws.b[column][k] = sumsB.amount[k];
  }
}

void Settle(Worksheet& ws) {
  for (int c = 0; c < kColumns; ++c) {
    for (int k = 0; k < kLines; ++k) {
      if (!OnWorksheet(k)) continue;
      ws.e[c][k] = std::max<int64_t>(ws.a[c][k] - ws.b[c][k], 0);
      if (k != kLineCapital) ws.sum[c] += ws.e[c][k];
    }
  }
}

// The bases and rebates of the application.
struct Application {
  int64_t gstBase = 0, hstBase = 0, thirdBase = 0;  // V0, V1, V3
  int64_t gst = 0, hst = 0, third = 0;              // Q0, Q1, Q3
  int64_t Total() const { return gst + hst + third; }
};

Application Rebates(int64_t gstBase, int64_t hstBase, int64_t thirdBase) {
  Application a;
  a.gstBase = gstBase;
  a.hstBase = hstBase;
  a.thirdBase = thirdBase;
  a.gst = ApplyRate(gstBase, YearParams.GstRebateRate);
  a.hst = ApplyRate(hstBase, YearParams.HstRebateRate);
  a.third = ApplyRate(thirdBase, YearParams.ThirdRebateRate);
  return a;
}

void WriteApplication(const Worksheet& ws, const Application& app, uint8_t instance) {
  PersonRecord& p = CurrentRecord();
  const uint8_t noRebate = app.Total() == 0 ? 1 : 0;
  BeginPage("S70", instance, noRebate);
  RaiseFormCount(p, kFormCountS70);
  p.SituationFlags[kCountPageS70] += 1;
  PutText(18, IdText(kIdTextLastName));
  PutText(19, IdText(kIdTextFirstName));
  char year[16];
  std::snprintf(year, sizeof year, "%4d", static_cast<int>(TaxYear));
  PutText(190, year);
  PutText(120, IdText(kIdTextSin));
  PutText(24, SectionText(kSlotEmployer));
  PutText(20, SectionText(kSlotGstRegistration));
  PutAmount(1, ws.sum[0]);
  PutAmount(2, ws.e[0][kLineCapital]);
  PutAmount(4, app.gst);
  PutAmount(kLineGstBase, app.gstBase);
  PutAmount(5, ws.sum[1]);
  PutAmount(6, ws.e[1][kLineCapital]);
  PutAmount(8, app.hst);
  PutAmount(kLineHstBase, app.hstBase);
  PutAmount(9, ws.thirdRate);
  PutAmount(10, ws.thirdRateCapital);
  PutAmount(12, app.third);
  PutAmount(kLineThirdBase, app.thirdBase);
  PutAmountAlways(13, app.Total());
  if (GetField(CurrentPerson, kVarGstAllowance, kFieldRestart | kFieldInSection)) {
    PutAmount(80, CurrentField.amount);
    const std::string text(CurrentField.companion, CurrentField.companionLength);
    if (!text.empty()) PutText(25, text.c_str());
  }
  PutText(22, SectionText(kSlotEmployer));
  PutDateOrToday(17);

  BeginPage("S77", instance, noRebate);
  for (int c = 0; c < kColumns; ++c) {
    for (int k = 0; k < kLines; ++k) {
      if (!OnWorksheet(k)) continue;
      PutAmount(static_cast<uint16_t>(300 * c + 101 + k), ws.a[c][k]);
      PutAmount(static_cast<uint16_t>(300 * c + 201 + k), ws.b[c][k]);
      PutAmount(static_cast<uint16_t>(300 * c + 301 + k), ws.e[c][k]);
    }
    for (int i = 0; i < 3; ++i) {
      const uint16_t field = static_cast<uint16_t>(10 * c + 10 + i);
      if (ws.labels[c][i].empty() || PutText(field, ws.labels[c][i].c_str()) == 0) PutCode(field, "98");
    }
    PutAmount(c == 0 ? 1 : 3, ws.sum[c]);
  }
}

// ---- The Quebec rebate ----

// The QST-Exp-OV items of the section.
struct QstOverrides {
  bool expensesGiven = false, notEligibleGiven = false, capitalGiven = false;
  int64_t expenses = 0, notEligible = 0, capital = 0, duesAmount = 0;
};

QstOverrides ReadQstOverrides() {
  QstOverrides o;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarQstOverride, mode);
       mode = kFieldNext | kFieldInSection) {
    const int64_t amount = CurrentField.amount;
    switch (CurrentField.companionChoice) {
      case kQstDuesAmount: o.duesAmount += amount; break;
      case kQstExpenses:
        o.expensesGiven = true;
        o.expenses = amount;
        break;
      case kQstNotEligible:
        o.notEligibleGiven = true;
        o.notEligible = amount;
        break;
      case kQstCapital:
        o.capitalGiven = true;
        o.capital = amount;
        break;
      default: break;
    }
  }
  return o;
}

}  // namespace

void CalcGstRebate(int calc, int flags, int instance, int kind) {
  SectionCtxGuard guard;
  const EmplExpenseWork& w = EmplWork();
  const PassFigures f{w, kind};
  Worksheet ws;
  FillColumn(f, IsHstProvince(ResidenceJurisdiction()) ? 1 : 0, ws);
  for (int c = 0; c < kColumns; ++c) ApplyOverrides(c, ws);
  Settle(ws);

  const int64_t gstBase = ws.sum[0] + ws.e[0][kLineCapital];
  const int64_t hstBase = ws.sum[1] + ws.e[1][kLineCapital];
  const int64_t thirdBase = ws.thirdRate + ws.thirdRateCapital;
  const Application computed = Rebates(gstBase, hstBase, thirdBase);

  if (calc != 0) {
    int64_t* r = CurrentRecord().results;
    r[kResGstRebateBase7] += computed.gstBase;
    r[kResGstRebateBase15] += computed.hstBase;
    r[kResGstRebateBase8] += computed.thirdBase;
    r[kLine457EmployeeGstHst] += computed.Total();
    r[kResGstRebateOnCca] += ApplyRate(ws.e[1][kLineCapital], YearParams.HstRebateRate) +
                             ApplyRate(ws.e[0][kLineCapital], YearParams.GstRebateRate) +
                             ApplyRate(ws.thirdRateCapital, YearParams.ThirdRebateRate);
    if (w.vehicle.amount[kVehAllowances] != 0) r[kResGstRebateVehicleClaims] += 1;
  }

  if ((flags & kEmplPrint) != 0) {
    // The application shows the user's bases of this instance: each
    // override is applied to the base just computed.
    int64_t shown[3] = {gstBase, hstBase, thirdBase};
    GetLineOverride(kFormRebate, kLineGstBase, &shown[0]);
    GetLineOverride(kFormRebate, kLineHstBase, &shown[1]);
    GetLineOverride(kFormRebate, kLineThirdBase, &shown[2]);
    WriteApplication(ws, Rebates(shown[0], shown[1], shown[2]), static_cast<uint8_t>(instance));
  }
}

void CalcQstRebate(int calc, int flags, int instance, int kind) {
  SectionCtxGuard guard;
  const EmplExpenseWork& w = EmplWork();
  const PassFigures f{w, kind};
  int64_t* r = CurrentRecord().results;

  int64_t claimed = 0;
  for (int c = 0; c < kEmplCategoryCount; ++c) {
    int64_t amount = f.N(c);
    if (c == 4 || c == 11) amount = std::max<int64_t>(f.T(c) / 2 - f.P(c) / 2, 0);
    if (c == 24) amount = std::max<int64_t>(f.N(24) - w.resaleValue, 0);
    claimed += ApplyRate(amount, f.Ratio(c));
  }
  int64_t expenses = claimed + PassFigures::CcaPart(w.cca) + f.Home(0) + w.toolClaim + f.Vt(kVehNetOther);
  int64_t capital = std::max<int64_t>(std::max<int64_t>(f.Vt(kVehCca) - f.Vt(kVehPersonalCca), 0) -
                                          w.vehicleAllowance[2],
                                      0) +
                    PassFigures::CcaPart(w.ccaSecond) + PassFigures::CcaPart(w.cca);
  int64_t notEligible = ApplyRate(f.N(6), f.Ratio(6)) + ApplyRate(f.N(23), w.ratio[7]) + f.N(18) +
                        std::max<int64_t>(f.Vt(kVehKinds2And10NetOfAllowance) - f.Vt(kVehPersonalKinds2And10), 0) +
                        std::max<int64_t>(f.Home(7) - f.Home(11), 0);
  expenses = std::min(expenses, CalcRebateRemainder(0) + r[kQueLine207EmploymentDeductions]);

  const QstOverrides o = ReadQstOverrides();
  if (calc != 0) r[kResQueQstDuesAmount] += o.duesAmount;
  if (o.expensesGiven) expenses = o.expenses;
  if (o.notEligibleGiven) notEligible = o.notEligible;

  const int64_t eligible = std::max<int64_t>(expenses - notEligible, 0);
  capital = std::min(capital, eligible);
  if (o.capitalGiven) capital = o.capital;
  const int64_t other = std::max<int64_t>(eligible - capital, 0);
  const int64_t capitalRebate = ApplyRate(capital, YearParams.QstRebateRate);
  const int64_t otherRebate = ApplyRate(other, YearParams.QstRebateRate);
  const int64_t rebate = capitalRebate + otherRebate;

  if (calc != 0) {
    r[kResQstEligibleExpenses] += eligible;
    r[kQueLine459] += rebate;
    r[kResQstCapitalPart] += capital;
  }

  if ((flags & kEmplPrint) != 0) {
    PersonRecord& p = CurrentRecord();
    BeginPage("A61", static_cast<uint8_t>(instance), other == 0 ? 1 : 0);
    RaiseFormCount(p, kFormCountA61);
    p.SituationFlags[kCountPageA61] += 1;
    PutText(40, IdText(kIdTextLastName));
    PutText(41, IdText(kIdTextFirstName));
    PutText(42, IdText(kIdTextSin));
    PutText(43, SectionText(kSlotQstRegistration));
    PutAmount(1, expenses);
    PutAmount(2, notEligible);
    PutAmount(3, eligible);
    PutAmount2(24, 240, capital);
    PutAmount2(25, 250, other);
    PutAmount(26, capitalRebate);
    PutAmount(27, otherRebate);
    PutAmount(28, rebate);
    PutDateOrToday(46);
  }
}
