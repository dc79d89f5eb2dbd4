// The employment expenses statement (section 141).  Every instance of the
// section is computed in a federal pass and, for a person who files in
// Quebec, a Quebec pass; each pass fills the engine-wide working state that
// the forms and the rebates read while the pass runs.
#include "statements/employment/emplexpenses.h"

#include <algorithm>
#include <cstring>

#include "calc/codelists.h"
#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedincome.h"
#include "investments/history.h"
#include "output/efile/fixedrecord.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/queincome.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/cca/ccaschedule.h"
#include "statements/employment/rebates.h"
#include "statements/netincome.h"
#include "statements/vehicles/vehicleexpenses.h"

namespace {

constexpr int32_t kSectionEmployment = 141;
constexpr int32_t kEmploymentStatementType = 6;

// Client-data variables of section 141 (and of its tool groups, 163).
constexpr uint16_t kVarEmploymentExp = 14187;   // Employment-Exp
constexpr uint16_t kVarCommission = 14189;      // Commission.e
constexpr uint16_t kVarDuties = 14190;          // Empl-Duties
constexpr uint16_t kVarExpenses = 14191;        // Expenses.e
constexpr uint16_t kVarOthExpenses = 14192;     // Oth-Expenses
constexpr uint16_t kVarOthExpRes = 14193;       // Oth-Exp-Res
constexpr uint16_t kVarExpClaim = 14194;        // Exp-%Claim.e
constexpr uint16_t kVarVehicleExp = 14195;      // Vehicle-Exp.
constexpr uint16_t kVarHomeExpenses = 14197;    // Home-Expens.
constexpr uint16_t kVarHomeOwnUse = 14199;      // Home-Own_Use
constexpr uint16_t kVarHomeOffCf = 14200;       // Home-Off-CF.
constexpr uint16_t kVarGstRebate = 14202;       // GST-Rebate
constexpr uint16_t kVarGstRegistr = 14203;      // GST-Registr
constexpr uint16_t kVarQstRebate = 14212;       // QST-Rebate
constexpr uint16_t kVarQstRegistr = 14213;      // QST-Registr
constexpr uint16_t kVarEmployer = 14215;        // Employer.e
constexpr uint16_t kVarAllowanceEx = 14372;     // Allowance.ex
constexpr uint16_t kVarInstrumentExp = 14414;   // Instrument-Exp
constexpr uint16_t kVarEligibleTool = 14417;    // Eligible-Tool
constexpr uint16_t kVarToolsExpCf = 14418;      // Tools-Exp-CF
constexpr uint16_t kVarToolCost = 14419;        // Tool-Cost
constexpr uint16_t kVarDisposal = 14420;        // Disposal.t
constexpr uint16_t kVarAdjustedCost = 14426;    // Adjusted-Cost
constexpr uint16_t kVarToolDedLimit = 14430;    // Tool-Ded-limit
constexpr uint16_t kVarVehicleAllowance = 13433;  // Allowance.c (inside a vehicle group)
constexpr uint16_t kSubQuebec = 9951;           // the Quebec value of a history record
constexpr int32_t kHistToolGroup = 163;
constexpr int32_t kHistClassGroup = 109;
constexpr double kWholeClassFactor = 0.999999999;  // a class factor below it is kept

// Positions of the single-valued variables among the section values.
constexpr int kSlotDuties = 0;          // integers
constexpr int kSlotKind = 1;
constexpr int kSlotGstRebate = 4;
constexpr int kSlotQstRebate = 5;
constexpr int kSlotIncomeEmpl = 16;     // amounts
constexpr int kSlotResaleValue = 18;
constexpr int kSlotHomeOwnUse = 1;      // numbers
constexpr int kSlotEmployer = 2;        // texts
constexpr int kSlotGstRegistr = 3;
constexpr int kSlotQstRegistr = 4;

// Employment kinds (Employment-Exp) and the duties that select a form.
constexpr int32_t kKindCommission = 1;
constexpr int32_t kKindGeneral = 2;
constexpr int32_t kKindForestry = 3;
constexpr int32_t kKindMusician = 4;
constexpr int32_t kKindRebatesOnly = 5;
constexpr int32_t kKindApprentice = 6;
constexpr int32_t kDutiesPowerSaw = 1;
constexpr int32_t kDutiesThree = 3;
constexpr int32_t kDutiesInstruments = 6;
constexpr int32_t kDutiesTools = 8;

// The Quebec code list of TP-1 line 207.
constexpr int32_t kListEmploymentDeductions = 0;

// Allowance codes.
constexpr int kAllowMeals = 1;       // A1: meals, lodging, travel
constexpr int kAllowVehicle = 2;     // A2
constexpr int kAllowGeneral = 3;     // A3
constexpr int kAllowWorkSpace = 4;   // A4: the Quebec work space
constexpr int kAllowIgnored = 5;
constexpr int kAllowInstruments = 6; // A6
constexpr int kAllowForestry = 7;    // A7
constexpr int kAllowSalaries = 8;    // A8

// Tool disposal code of a sale.
constexpr int32_t kDisposalSold = 1;
constexpr int32_t kToolYearBase = 1900;

// The empty-amount marker of a Tool-Ded-limit that was not given.
constexpr int64_t kNoToolLimit = kEmptyAmount;

// Capital cost allowance selections of the employment statement.
constexpr uint32_t kCcaEmploymentClasses = 0x8c01;
constexpr uint32_t kCcaEmploymentWorkSpace = 0xa001;
constexpr uint32_t kCollectingPass = 0x001;

constexpr int kFormFlags = kEmplPrint | kEmplFile | kEmplLineDetail;

// Categories of the allowance groups (net amounts; 4, 11 and 37 are meals).
constexpr int kGroup1[] = {11, 19, 8};
constexpr int kGroup2[] = {21, 32, 20, 18, 14, 35};
constexpr int kGroup3[] = {37, 4, 2, 3, 5, 7, 10, 31, 34, 1, 15};

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

// a x b / c, rounded half away from zero, in 128 bits; 0 when c is 0.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  __int128 p = static_cast<__int128>(a) * b;
  const bool negative = (p < 0) != (c < 0);
  __int128 n = p < 0 ? -p : p;
  const __int128 d = c < 0 ? -static_cast<__int128>(c) : c;
  __int128 q = (n + d / 2) / d;
  if (q > INT64_MAX) q = INT64_MAX;
  return static_cast<int64_t>(negative ? -q : q);
}

bool IsMeals(int c) { return c == 4 || c == 11 || c == 37; }

// The ratio 1 - min(A/G, 1) of an allowance group, 1.0 when G is 0, kept
// within 0 and 1 whatever the signs.
double GroupRatio(int64_t allowance, int64_t group) {
  if (group == 0) return 1.0;
  const double share = static_cast<double>(allowance) / static_cast<double>(group);
  return Clamp01(1.0 - std::min(share, 1.0));
}

// Restores the return jurisdiction and the document's view on every way out.
class JurisdictionGuard {
 public:
  explicit JurisdictionGuard(cClientCtx* ctx)
      : saved_(ReturnJurisdiction), ctx_(ctx), mode_(ctx ? ctx->quebecMode : 0) {}
  ~JurisdictionGuard() {
    ReturnJurisdiction = saved_;
    if (ctx_) ctx_->SetQuebecMode(static_cast<int32_t>(mode_));
  }
  JurisdictionGuard(const JurisdictionGuard&) = delete;
  JurisdictionGuard& operator=(const JurisdictionGuard&) = delete;
  int32_t saved() const { return saved_; }

 private:
  int32_t saved_;
  cClientCtx* ctx_;
  uint32_t mode_;
};

// One tool group of the instance.
struct ToolGroup {
  int32_t value = 0;          // Eligible-Tool (year - 1900)
  int32_t year = 0;
  int64_t cost = 0;           // its Tool-Cost entries
  int64_t disposal = 0;       // Disposal.t
  int32_t disposalCode = 0;
  int64_t adjustedCost = 0;   // Adjusted-Cost
  const char* text = nullptr; // the last Tool-Cost description
};
constexpr int kMaxToolGroups = 64;

struct Instance {
  int32_t person = 0;
  ToolGroup tools[kMaxToolGroups];
  int toolCount = 0;
};

template <typename F>
void EachItem(int32_t person, uint16_t code, F take) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, code, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    take(CurrentField);
}

// The tool groups of the instance with their entries.
void ReadToolGroups(Instance& in) {
  const int32_t person = in.person;
  in.toolCount = 0;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarEligibleTool, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (in.toolCount >= kMaxToolGroups) break;
    ToolGroup g;
    g.value = CurrentField.integer;
    g.year = g.value + kToolYearBase;
    if (MarkGroup(person)) {
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarToolCost, m) != 0;
           m = kFieldNext | kFieldInGroup) {
        g.cost += CurrentField.amount;
        if (CurrentField.companion && *CurrentField.companion) g.text = CurrentField.companion;
      }
      if (GetField(person, kVarDisposal, kFieldRestart | kFieldInGroup) != 0) {
        g.disposal = CurrentField.amount;
        g.disposalCode = CurrentField.companionChoice;
      }
      if (GetField(person, kVarAdjustedCost, kFieldRestart | kFieldInGroup) != 0) g.adjustedCost = CurrentField.amount;
    }
    in.tools[in.toolCount++] = g;
  }
}

class Pass {
 public:
  Pass(EmplExpenseWork& w, Instance& in, int32_t j, int calc, int flags, int channel, int* exhibitCounter,
       int* tp78KindSix)
      : w_(w), in_(in), j_(j), calc_(calc), flags_(flags), channel_(channel), exhibitCounter_(exhibitCounter),
        tp78KindSix_(tp78KindSix), person_(in.person), r_(CurResults), ctx_(CurrentRecord().clientCtx) {}

  void Run();

 private:
  int64_t Net(int c) const {
    if (c < 0 || c >= kEmplCategoryCount) return 0;
    return PositiveDiff(w_.categoryTotals[c], w_.categoryPersonal[c]);
  }
  int64_t Half(int c) const { return Net(c) / 2; }  // federal meals: truncating
  int64_t QuebecHalf(int c) const { return ApplyRate(Net(c), YearParams.EmplMealsShare); }
  int64_t Net24() const { return PositiveDiff(Net(24), w_.resaleValue); }
  int64_t A(int code) const { return w_.allowance[code]; }
  int64_t VA(int code) const { return w_.vehicleAllowance[code]; }
  int64_t Veh(int k) const { return w_.vehicle.amount[k]; }
  void Note() {
    if (ctx_) ctx_->AddCount(kCounterNotes, kNoteAllowanceEmploymentExpensesClaimedExceeds);
  }

  void ReadInputs();
  void ToolsDeduction();
  void DisposedTools();
  void GroupTotals();
  void Ratios();
  void CategoryClaim();
  void Schedules();
  void ClaimBefore();
  void QuebecTools();
  void WorkSpace();
  void SixPercentRule();
  void FinalClaim();
  void PostResults();
  void CodesAndRebates();
  void Counters();

  EmplExpenseWork& w_;
  Instance& in_;
  const int32_t j_;
  const int calc_;
  const int flags_;
  const int channel_;
  int* exhibitCounter_;
  int* tp78KindSix_;
  const int32_t person_;
  int64_t* r_;
  cClientCtx* ctx_;
  int64_t groupBase_[kEmplAllowanceCodes] = {};  // group sums without the other expenses
  int64_t otherExpRes_ = 0;
  bool toolLimitGiven_ = false;
};

void Pass::ReadInputs() {
  const SectionArea& s = SectionValues;
  w_.kind = s.integers[kSlotKind];
  w_.duties = s.integers[kSlotDuties];
  w_.resaleValue = s.amounts[kSlotResaleValue];
  w_.incomeEmpl = s.amounts[kSlotIncomeEmpl];
  w_.homeOwnUse = s.numberCounts[kSlotHomeOwnUse] ? Clamp01(s.numbers[kSlotHomeOwnUse]) : 0.0;

  EachItem(person_, kVarExpenses, [&](const FieldValue& f) {
    w_.expensesEntered = true;
    const int c = f.companionChoice;
    if (c >= 0 && c < kEmplCategoryCount) w_.categoryTotals[c] += f.amount;
  });
  // The personal part of a category; a later entry replaces an earlier one.
  EachItem(person_, kVarExpClaim, [&](const FieldValue& f) {
    const int c = f.companionChoice;
    if (c < 0 || c >= kEmplCategoryCount || f.number < 0.0 || f.number > 1.0) return;
    w_.categoryPersonal[c] = ApplyRate(w_.categoryTotals[c], 1.0 - f.number);
  });
  EachItem(person_, kVarInstrumentExp, [&](const FieldValue& f) {
    const int c = f.companionChoice;
    if (c >= 0 && c < kEmplCategoryCount) w_.instrumentTotals[c] += f.amount;
  });
  EachItem(person_, kVarAllowanceEx, [&](const FieldValue& f) {
    const int code = f.companionChoice;
    if (code >= 1 && code < kEmplAllowanceCodes && code != kAllowIgnored) w_.allowance[code] += f.amount;
  });
  // The vehicle allowances of every vehicle group.
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person_, kVarVehicleExp, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (!MarkGroup(person_)) continue;
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person_, kVarVehicleAllowance, m) != 0;
         m = kFieldNext | kFieldInGroup) {
      const int code = CurrentField.companionChoice;
      if (code >= 1 && code < kEmplVehicleAllowanceCodes) w_.vehicleAllowance[code] += CurrentField.amount;
    }
  }
  ReadToolGroups(in_);
  const int32_t taxYear = ParameterYear;
  for (int i = 0; i < in_.toolCount; ++i) {
    const ToolGroup& g = in_.tools[i];
    if (g.year != taxYear) continue;
    w_.toolCost += g.cost;
    if (g.text) w_.lastToolText = g.text;
  }
  w_.toolLimit = kNoToolLimit;
  if (GetField(person_, kVarToolDedLimit, kFieldRestart | kFieldInSection) != 0) {
    w_.toolLimit = CurrentField.amount;
    w_.toolLimitGiven = true;
  }
  if (GetField(person_, kVarToolsExpCf, kFieldRestart | kFieldInSection) != 0)
    w_.toolCarryForwardIn = j_ == 0 ? CurrentField.amount : CurrentField.secondAmount;
  if (GetField(person_, kVarCommission, kFieldRestart | kFieldInSection) != 0) {
    w_.commissionEntered = true;
    // A negative commission income would drive the claim below 0.
    w_.commission = FloorAtZero(j_ == 0 ? CurrentField.amount : CurrentField.secondAmount);
  }
  EachItem(person_, kVarHomeExpenses, [&](const FieldValue& f) {
    const int c = f.companionChoice;
    if (c >= 0 && c < kEmplHomeCategoryCount) w_.homeTotals[c] += f.amount;
  });
}

// The apprentice mechanic's tools deduction of the tax year's tools.
void Pass::ToolsDeduction() {
  const YearParameters& y = YearParams;
  w_.toolThreshold = std::max(ApplyRate(w_.incomeEmpl, y.EmplToolsThresholdRate), y.EmplToolsThresholdFloor);
  w_.toolExcess = PositiveDiff(w_.toolCost, w_.toolThreshold);
  w_.toolTotal = w_.toolExcess + w_.toolCarryForwardIn;
  w_.toolCap = r_[kResSlipEmploymentIncomeFed] != 0 ? r_[kResSlipEmploymentIncomeFed] : w_.incomeEmpl;
  w_.toolClaim = std::min(w_.toolTotal, w_.toolCap);
  if (w_.toolLimitGiven) w_.toolClaim = std::min(w_.toolClaim, w_.toolLimit);
  w_.toolCarryForward = w_.toolTotal - w_.toolClaim;
}

// The income from tools disposed of in the tax year and the year before.
void Pass::DisposedTools() {
  const int32_t taxYear = ParameterYear;
  EmplToolYear& now = w_.toolYears[0];
  EmplToolYear& before = w_.toolYears[1];
  now.year = taxYear;
  before.year = taxYear - 1;
  for (int i = 0; i < in_.toolCount; ++i) {
    const ToolGroup& g = in_.tools[i];
    const bool sold = g.disposal > 0 && g.disposalCode == kDisposalSold;
    if (g.year == taxYear) {
      if (!sold) continue;
      now.isToolYear = true;
      now.disposedCost += g.cost;
      now.proceeds += g.disposal;
    } else if (g.year == taxYear - 1) {
      before.cost += g.cost;
      if (!sold) continue;
      before.isToolYear = true;
      before.disposedCost += g.cost;
      before.proceeds += g.disposal;
      before.adjustedCost += g.adjustedCost;
    }
  }
  now.cost = w_.toolCost;
  if (now.isToolYear) {
    ++w_.toolYearCount;
    // The part of the deduction that the disposed tools carried.
    now.deductionPart = MulDiv(w_.toolExcess, now.disposedCost, w_.toolCost);
    if (w_.toolCost != 0) now.adjustedCost = PositiveDiff(now.disposedCost, now.deductionPart);
    now.income = PositiveDiff(now.proceeds, now.adjustedCost);
    w_.toolIncome += now.income;
  }
  if (before.isToolYear) {
    ++w_.toolYearCount;
    before.income = PositiveDiff(before.proceeds, before.adjustedCost);
    w_.toolIncome += before.income;
    before.costLessAdjusted = before.disposedCost - before.adjustedCost;
    before.share = MulDiv(before.cost, before.costLessAdjusted, before.disposedCost);
  }
  if (j_ == 1 && w_.kind == kKindApprentice && w_.duties == kDutiesTools && w_.toolYearCount == 0)
    w_.toolYearCount = 1;
}

void Pass::GroupTotals() {
  for (int c : kGroup1) groupBase_[1] += IsMeals(c) ? Half(c) : Net(c);
  for (int c : kGroup2) groupBase_[2] += Net(c);
  for (int c : kGroup3) groupBase_[3] += IsMeals(c) ? Half(c) : Net(c);
  groupBase_[8] = Net(6);
  groupBase_[6] = Net(9) + Net(17) + Net(6);
  groupBase_[7] = Net24() + Net(23) + Net(22) + Net(9) + Net(17) + Net(6);

  // The other expenses: both returns' into group 3, the federal-only ones
  // into group 2; all of them count in category 26.
  EachItem(person_, kVarOthExpRes, [&](const FieldValue& f) { otherExpRes_ += f.amount; });
  w_.otherExpRes = otherExpRes_;
  w_.categoryTotals[26] += otherExpRes_;
  if (j_ == 0) {
    EachItem(person_, kVarOthExpenses, [&](const FieldValue& f) { w_.otherExpenses += f.amount; });
    w_.categoryTotals[26] += w_.otherExpenses;
  }
  for (int code = 0; code < kEmplAllowanceCodes; ++code) w_.groupTotal[code] = groupBase_[code];
  w_.groupTotal[3] += otherExpRes_;
  w_.groupTotal[2] += w_.otherExpenses;
}

void Pass::Ratios() {
  const int64_t* g = w_.groupTotal;
  w_.ratio[1] = GroupRatio(A(1), g[1]);
  w_.ratio[3] = GroupRatio(A(3), g[3]);
  w_.ratio[2] = GroupRatio(A(2), g[2]);
  w_.ratio[8] = GroupRatio(A(8), g[8]);
  if (w_.kind == kKindMusician) w_.ratio[6] = GroupRatio(A(6), g[6]);
  if (w_.kind == kKindForestry) w_.ratio[7] = GroupRatio(A(7), g[7]);
  bool exceeds = false;
  for (int code : {1, 2, 3, 6, 7, 8}) exceeds = exceeds || A(code) > g[code];
  if (exceeds) Note();
}

void Pass::CategoryClaim() {
  w_.categoryTotals[15] += w_.categoryTotals[34];
  w_.categoryPersonal[15] += w_.categoryPersonal[34];
  w_.categoryTotals[34] = 0;
  w_.categoryPersonal[34] = 0;
  int64_t sum = 0;
  for (int c = 0; c < kEmplCategoryCount; ++c) {
    int64_t amount = IsMeals(c) ? Half(c) : (c == 24 ? Net24() : Net(c));
    sum += ApplyRate(amount, EmplAllowanceRatio(w_.kind, c));
  }
  w_.categoryClaim = sum;
}

// The capital cost allowance of the statement's classes and of the work
// space, then the motor vehicles.
void Pass::Schedules() {
  CcaScheduleArgs args{};
  args.jurisdiction = j_;
  args.statementType = kEmploymentStatementType;
  args.output = kStmtOutNone;
  args.passFlags = calc_ ? kCollectingPass : 0;
  args.pass = calc_ ? 1 : 0;
  args.businessProportion = 1.0;
  args.days = YearParams.DaysInYear;
  args.selection = kCcaEmploymentClasses;
  args.totals = &w_.cca;
  CalcCcaSchedule(args);
  args.selection = kCcaEmploymentWorkSpace;
  args.totals = &w_.ccaSecond;
  CalcCcaSchedule(args);
  if (ctx_)
    CalcVehicleExpenses(ctx_, j_ == 0, false, false, 0, 0, true, &w_.vehicle, 1.0, calc_ ? kCollectingPass : 0,
                        calc_ ? 1 : 0, nullptr, YearParams.DaysInYear);
  w_.vehicleCcaPart = PositiveDiff(Veh(kVehCca), Veh(kVehPersonalCca));
}

void Pass::ClaimBefore() {
  const int64_t* cca = w_.cca.amount;
  if (j_ == 0) {
    const int64_t instruments = PositiveDiff(w_.instrumentTotals[6] + w_.instrumentTotals[9] + w_.instrumentTotals[17],
                                             A(kAllowInstruments));
    w_.claimBefore = w_.categoryClaim + instruments + (Veh(kVehNetOther) - cca[kCcaRecapture]) +
                     cca[kCcaTerminalLoss] + cca[kCcaClaimed] + w_.toolClaim;
    return;
  }
  w_.quebecBase = QuebecHalf(11) + Net(19) + Net(8) + std::max(Net(35), Veh(kVehQuebecOperating));
  w_.vehicleCcaPart = PositiveDiff(Veh(kVehCca), Veh(kVehPersonalCca));
  const int64_t allowances = A(kAllowSalaries) + A(kAllowMeals) + VA(3) + VA(2) + VA(1);
  const int64_t v = w_.vehicleCcaPart;
  const int64_t q = w_.quebecBase;
  const int64_t interest = Veh(kVehInterestPart);
  w_.quebecQ1 = v + Net(6) + (interest - allowances) + q;
  if (w_.quebecQ1 < 0) {
    w_.quebecQ1 = 0;
    Note();
  }
  if (w_.kind == kKindMusician && w_.duties == kDutiesInstruments) {
    w_.instrumentRoom = PositiveDiff(w_.incomeEmpl, w_.quebecQ1);
    const int64_t diff = cca[kCcaClaimed] + w_.instrumentTotals[6] + w_.instrumentTotals[17] +
                         w_.instrumentTotals[9] - A(kAllowInstruments);
    if (diff < 0) Note();
    w_.instruments = FloorAtZero(diff);
    w_.special = std::min(w_.instrumentRoom, w_.instruments);
    w_.claimBefore = FloorAtZero(v + Net(6) + interest + w_.special + q - allowances);
  } else if (w_.kind == kKindForestry && w_.duties == kDutiesPowerSaw) {
    const int64_t sum = Net24() - A(kAllowForestry) + Net(23) + Net(22) + Net(9) + Net(17) + Net(6);
    if (sum < 0) Note();
    w_.special = FloorAtZero(sum);
    w_.claimBefore = FloorAtZero(v + interest + w_.special + q - (A(kAllowMeals) + VA(1)));
  } else {
    if (w_.kind == kKindApprentice && w_.duties == kDutiesTools) QuebecTools();
    w_.claimBefore = FloorAtZero(v + Net(6) + interest + q - allowances);
  }
}

// The apprentice mechanic's Quebec tools deduction.
void Pass::QuebecTools() {
  const YearParameters& y = YearParams;
  const bool tools = w_.toolCost != 0;
  w_.toolThreshold =
      tools ? std::max(ApplyRate(w_.incomeEmpl, y.EmplToolsThresholdRate), y.EmplToolsThresholdFloor) : 0;
  w_.toolExcess = PositiveDiff(w_.toolCost, w_.toolThreshold);
  w_.toolTotal = w_.toolExcess + w_.toolCarryForwardIn;
  const int64_t slips = r_[kResSlipEmploymentIncomeQue];
  w_.toolCap = tools ? (slips != 0 ? slips : w_.incomeEmpl) : 0;
  w_.toolClaim = std::min(w_.toolTotal, w_.toolCap);
  if (w_.toolLimitGiven) w_.toolClaim = std::min(w_.toolClaim, w_.toolLimit);
  w_.toolCarryForward = w_.toolTotal - w_.toolClaim;
  w_.special = w_.toolClaim;
}

void Pass::WorkSpace() {
  if (j_ == 0)
    CalcOtherEmploymentIncome();
  else
    CalcQueEmploymentIncome();
  if (w_.commissionEntered)
    w_.incomeBase = w_.commission;
  else if (j_ == 0)
    w_.incomeBase = r_[kLine101EmploymentIncome];
  else
    w_.incomeBase = w_.kind == kKindCommission ? 0 : r_[kQueLine101EmploymentIncome];
  w_.room = PositiveDiff(w_.incomeBase, w_.claimBefore);

  if (j_ == 1 && w_.kind == kKindCommission) {
    int64_t rx = QuebecHalf(4) + w_.categoryTotals[26] - A(kAllowGeneral);
    for (int c : {2, 3, 5, 7, 10, 31, 37, 1, 15}) rx += Net(c);
    if (rx < 0) Note();
    w_.restricted = FloorAtZero(rx);
  }
  EmplHomeBlock& home = w_.home[j_];
  home = EmplHomeBlock{};
  if (ctx_)
    EmplWorkSpace(ctx_, j_ == 0, false, 0, 0, true, w_.room, &home, &w_.ccaSecond, w_.incomeBase, w_.claimBefore,
                  w_.restricted);
  w_.total = w_.claimBefore + home.amount[0];
}

// The commission employee's Quebec six-percent rule.
void Pass::SixPercentRule() {
  const int64_t b = w_.incomeBase;
  const int64_t h = w_.homeTotals[6] + w_.homeTotals[16] + w_.homeTotals[53];
  const int64_t personal = ApplyRate(h, w_.homeOwnUse);
  const int64_t limit4 = w_.home[1].amount[4];
  const int64_t workSpace =
      FloorAtZero(PositiveDiff(h, personal) + r_[kResQueWorkSpaceCarryForward] - A(kAllowWorkSpace));
  w_.quebecWorkSpaceExcess = PositiveDiff(workSpace, std::min(b, limit4));
  const int64_t kept = MinAmount(3, workSpace, b, limit4);
  const int64_t m = std::min(b, kept + w_.quebecBase + w_.restricted);
  const int64_t six = std::min(ApplyRate(b, YearParams.EmplSixPercentRate), YearParams.EmplSixPercentCap);
  w_.sixPercent = std::min(m, six);
  w_.sixPercentRest = m - w_.sixPercent;
  w_.total = std::max(w_.total, FloorAtZero(w_.total - w_.quebecBase + w_.sixPercentRest));
}

void Pass::FinalClaim() {
  w_.finalClaim = w_.total;
  if (j_ != 0 || w_.kind != kKindCommission) return;
  const int64_t* cca = w_.cca.amount;
  const int64_t v = PositiveDiff(Veh(kVehCca), Veh(kVehPersonalCca));
  w_.vehicleCcaPart = v;
  const int64_t interest = Veh(kVehInterestPart);
  const int64_t vehicleAllowances = Veh(kVehAllowances);
  w_.limited = ApplyRate(groupBase_[1], w_.ratio[1]) + ApplyRate(groupBase_[3], w_.ratio[3]) +
               ApplyRate(groupBase_[2], w_.ratio[2]) + w_.otherExpRes + w_.home[0].amount[0] +
               PositiveDiff(FloorAtZero(vehicleAllowances + Veh(kVehNetOther) - (v + interest)), VA(1));
  w_.unlimited = w_.otherExpenses + ApplyRate(Net(6), w_.ratio[8]) + Net(13) + Net(36) + Net(9) + Net(17) + v +
                 (interest - cca[kCcaRecapture] - PositiveDiff(vehicleAllowances, VA(1))) + cca[kCcaTerminalLoss] +
                 cca[kCcaClaimed];
  w_.finalClaim = std::min(w_.unlimited + std::min(w_.limited, w_.incomeBase), w_.total);
}

// A commission amount that starts empty takes the first value, then grows.
void AddCommission(int64_t* entry, int64_t amount) {
  if (*entry == kEmptyAmount)
    *entry = amount;
  else
    *entry += amount;
}

void Pass::PostResults() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = r_;
  if (j_ == 0) {
    // T1 line 229: employment expenses
    r[kResEmploymentExpensesDeductionAmount] += w_.finalClaim;
    // T1 line 104: the vehicle recapture
    r[kResOtherEmploymentIncomeComponent] += Veh(kVehRecapturePart);
    // T1 line 130: income from disposed tools
    r[kResEntry243] += w_.toolIncome;
    if (w_.commissionEntered) {
      // T1 line 102: commissions
      AddCommission(&r[kResEnteredAmount1099], w_.commission);
      r[kLine102CommissionsIncluded] = r[kResEnteredAmount1099];
    }
    if (w_.total >= 100) p.StatementCounts[0] += 1;
    return;
  }
  const int64_t result =
      w_.kind == kKindApprentice && w_.duties == kDutiesTools ? w_.toolClaim : w_.finalClaim;
  w_.finalClaim = result;
  // TP-1 line 207: employment expenses
  r[kResEntry1184] += result;
  r[kQueLine207EmploymentDeductions] += result;
  r[kResQueEmploymentExpensesAmountLeft] += result;
  if (w_.kind == kKindApprentice && w_.duties == kDutiesTools) r[kResQueApprenticeAmount] = result;
  // TP-1 line 107: the vehicle recapture
  r[kResEmploymentAmountAddedTp1] += Veh(kVehRecapturePart);
  r[kResQueToolsIncome] += w_.toolIncome;
  r[kResQueEmploymentCca] +=
      w_.ccaSecond.amount[kCcaClaimed] + (Veh(kVehCca) - Veh(kVehPersonalCca)) + w_.cca.amount[kCcaClaimed];
  if (w_.commissionEntered) {
    // TP-1 line 100: commissions
    AddCommission(&r[kResQueLine100Source], w_.commission);
    r[kQueLine100] = r[kResQueLine100Source];
  }
}

// The code of one Empl-Duties value in the Quebec code list.
int32_t DutiesCode(int32_t duties, int32_t kind) {
  switch (duties) {
    case 1: return 1;
    case 3: return kind == kKindGeneral ? 7 : 5;
    case 5: return 4;
    case 6: return 3;
    case 7: return 2;
    case 8: return 6;
    default: return 5;
  }
}

void Pass::CodesAndRebates() {
  if (calc_ && j_ == 1 && w_.kind != kKindRebatesOnly) {
    bool any = false;
    EachItem(person_, kVarDuties, [&](const FieldValue& f) {
      any = true;
      AddCode(person_, kListEmploymentDeductions, DutiesCode(f.integer, w_.kind));
    });
    if (!any) AddCode(person_, kListEmploymentDeductions, 5);
  }
  const SectionArea& s = SectionValues;
  if (j_ == 0 && s.integers[kSlotGstRebate] == 1) CalcGstRebate(calc_, flags_, w_.instance, w_.kind);
  if (j_ == 1 && s.integers[kSlotQstRebate] == 1) CalcQstRebate(calc_, flags_, w_.instance, w_.kind);
}

void Pass::Counters() {
  const int32_t kind = w_.kind;
  const bool vehicle = Veh(kVehQuebecOperating) != 0;
  bool counted = kind == kKindCommission || kind == kKindGeneral || kind == kKindForestry;
  if (kind == kKindMusician && (w_.duties == kDutiesInstruments || w_.duties == kDutiesThree))
    counted = w_.expensesEntered || vehicle;
  if (kind == kKindApprentice && w_.duties == kDutiesTools) counted = vehicle;
  if (counted) r_[kResEmploymentStatementCount] += 1;
  if (kind == kKindCommission) {
    r_[kResEmploymentFlags] |= 8;
    if (std::min(w_.limited, w_.incomeBase) == 0) r_[kResEmploymentFlags] |= 1;
  }
}

void Pass::Run() {
  ReadInputs();
  ToolsDeduction();
  DisposedTools();
  GroupTotals();
  Ratios();
  if (w_.kind == kKindRebatesOnly) {
    CodesAndRebates();
    return;
  }
  CategoryClaim();
  Schedules();
  ClaimBefore();
  WorkSpace();
  if (j_ == 1 && w_.kind == kKindCommission) SixPercentRule();
  FinalClaim();
  if (calc_) PostResults();
  else if (j_ == 1 && w_.kind == kKindApprentice && w_.duties == kDutiesTools) w_.finalClaim = w_.toolClaim;
  CodesAndRebates();
  Counters();
  if (flags_ & kFormFlags) {
    if (j_ == 0)
      WriteFederalEmplForms(w_, flags_, channel_, exhibitCounter_);
    else
      WriteQuebecEmplForms(w_, flags_, channel_, tp78KindSix_);
  }
}

// Clears the working state for a pass; the work-space blocks of both
// jurisdictions and the Quebec excess survive to the instance's history.
void ClearForPass(EmplExpenseWork& w, int32_t j, uint8_t instance) {
  EmplHomeBlock home[2] = {w.home[0], w.home[1]};
  const int64_t excess = w.quebecWorkSpaceExcess;
  w = EmplExpenseWork{};
  w.home[0] = home[0];
  w.home[1] = home[1];
  w.quebecWorkSpaceExcess = j == 1 ? 0 : excess;
  w.jurisdiction = j;
  w.instance = instance;
}

// The class entry of the person's list that a record's marker keys.
const CcaClassEntry* FindClassEntry(const CcaClassList* list, uint32_t key) {
  if (!list || !list->entries) return nullptr;
  for (int32_t i = 0; i < list->count; ++i)
    if (list->entries[i].key == key) return &list->entries[i];
  return nullptr;
}

// The history of the instance's class and vehicle records, from their
// entries in the person's class list.  A record without an entry is left
// out and the walk goes on, so that one missing entry does not drop the
// records after it.
void WriteClassHistory(int32_t person, cClientCtx* ctx) {
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  const CcaClassList* list = CurrentCcaClassList();
  if (!doc || !list) return;
  doc->Resync();
  for (const uint16_t marker : {kCcaFieldClassEmployment, kCcaFieldVehicleEmployment}) {
    const bool vehicle = marker == kCcaFieldVehicleEmployment;
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
         mode = kFindNext | kFindInSection) {
      const CcaClassEntry* e = FindClassEntry(list, doc->LastItemPosition());
      if (!e || (!vehicle && e->liquidated == 1)) continue;
      const double factor = e->classFactor;
      const auto per = [&](const int64_t(&pair)[2], int j) { return DivideByRate(pair[j], factor); };
      AddHistInt(person, marker, vehicle ? e->ccaType : e->classCode);
      AddHistSubGroup(person, kHistClassGroup);
      AddHistInt(person, vehicle ? kCcaFieldVehicleClass : kCcaFieldType, vehicle ? e->classCode : e->ccaType);
      if (e->quebecClass12) AddHistInt(person, kCcaFieldQuebecClass12, 1);
      if (e->halfYearOverride == 1 || e->halfYearOverride == 2)
        AddHistInt(person, kCcaFieldHalfYearOverride, e->halfYearOverride);
      AddHistRecord(person, kCcaFieldDescription, e->description);
      if (vehicle) AddHistRecord(person, kCcaFieldPurchaseDate, e->purchaseDate);
      AddHistAmount(person, kCcaFieldUccOpen, DivideByRate(e->restrictionShare[0] + e->closingUcc[0], factor),
                    kSubQuebec, DivideByRate(e->restrictionShare[1] + e->closingUcc[1], factor));
      AddHistAmount(person, kCcaFieldExemptGains, per(e->eligibleZero, 0), kSubQuebec, per(e->eligibleZero, 1));
      AddHistAmountInt(person, kCcaFieldEligibleCapital, per(e->eligibleTotal, 0), kSubQuebec,
                       per(e->eligibleTotal, 1), 1);
      AddHistAmountInt(person, kCcaFieldEligibleCapital, per(e->eligibleBalance, 0), kSubQuebec,
                       per(e->eligibleBalance, 1), 2);
      if (factor < kWholeClassFactor) AddHistRate(person, kCcaFieldFactor, factor);
      AddHistSubGroup(person, -1);
    }
  }
}

// The next-year history record of the instance.
void WriteHistory(const Instance& in, const EmplExpenseWork& w, int64_t federalToolCf, int64_t quebecToolCf) {
  const int32_t person = in.person;
  const SectionArea& s = SectionValues;
  const auto text = [&](int slot) { return s.texts[slot] ? s.texts[slot] : ""; };
  AddHistGroup(person, kSectionEmployment);
  AddHistInt(person, kVarEmploymentExp, s.integers[kSlotKind]);
  AddHistRecord(person, kVarEmployer, text(kSlotEmployer));
  AddHistInt(person, kVarDuties, s.integers[kSlotDuties]);
  AddHistInt(person, kVarGstRebate, s.integers[kSlotGstRebate]);
  AddHistRecord(person, kVarGstRegistr, text(kSlotGstRegistr));
  AddHistInt(person, kVarQstRebate, s.integers[kSlotQstRebate]);
  AddHistRecord(person, kVarQstRegistr, text(kSlotQstRegistr));
  AddHistRate(person, kVarHomeOwnUse, s.numberCounts[kSlotHomeOwnUse] ? Clamp01(s.numbers[kSlotHomeOwnUse]) : 0.0);
  const int64_t quebecCf1 = s.integers[kSlotKind] == kKindCommission ? w.quebecWorkSpaceExcess : w.home[1].amount[2];
  AddHistAmountInt(person, kVarHomeOffCf, w.home[0].amount[2], kSubQuebec, quebecCf1, 1);
  AddHistAmountInt(person, kVarHomeOffCf, w.home[0].amount[3], kSubQuebec, w.home[1].amount[3], 2);
  AddHistAmount(person, kVarToolsExpCf, federalToolCf, kSubQuebec, quebecToolCf);
  for (int i = 0; i < in.toolCount; ++i) {
    const ToolGroup& g = in.tools[i];
    if (g.cost == 0 && g.adjustedCost == 0) continue;
    AddHistInt(person, kVarEligibleTool, g.value);
    AddHistSubGroup(person, kHistToolGroup);
    AddHistAmount(person, kVarToolCost, g.cost, 0, 0);
    AddHistAmount(person, kVarAdjustedCost, g.adjustedCost, 0, 0);
    AddHistAmountInt(person, kVarDisposal, g.disposal, 0, 0, 2);
    AddHistSubGroup(person, -1);
  }
  WriteClassHistory(person, CurrentRecord().clientCtx);
  AddHistGroup(person, -1);
}

}  // namespace

EmplExpenseWork& EmplWork() {
  static EmplExpenseWork work;
  return work;
}

double EmplAllowanceRatio(int kind, int category) {
  const EmplExpenseWork& w = EmplWork();
  const double* r = w.ratio;
  switch (category) {
    case 8: case 11: case 19:
      return r[1];
    case 14: case 18: case 20: case 21: case 32: case 35:
      return r[2];
    case 1: case 2: case 3: case 4: case 5: case 7: case 10: case 15: case 31: case 34: case 37:
      return r[3];
    case 6:
      return kind == kKindForestry ? r[7] : (kind == kKindMusician ? r[6] : r[8]);
    case 9: case 17:
      return kind == kKindForestry ? r[7] : (kind == kKindMusician ? r[6] : 1.0);
    case 22: case 23: case 24:
      return r[7];
    default:
      return 1.0;
  }
}

uint8_t EmplExpenses(int calc, int flags, int channel, int* exhibitCounter) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  cClientCtx* ctx = p.clientCtx;
  JurisdictionGuard guard(ctx);
  if (calc) {
    r[kLine457EmployeeGstHst] = 0;
    r[kResGstHstRebateTakenOff] = 0;
    r[kQueLine459] = 0;
    r[kResQueEmploymentCca] = 0;
  }
  EmplExpenseWork& w = EmplWork();
  Instance in;
  in.person = CurrentPerson == 1 ? 1 : 0;
  const int32_t last = p.QuebecReturn == 1 ? 1 : 0;
  uint8_t count = 0;
  int tp78KindSix = 0;
  for (int32_t mode = kSectionFirst; GetSection(in.person, kSectionEmployment, mode); mode = kSectionNext) {
    if (count < 255) ++count;
    w.home[0] = EmplHomeBlock{};
    w.home[1] = EmplHomeBlock{};
    w.quebecWorkSpaceExcess = 0;
    int64_t toolCf[2] = {0, 0};
    for (int32_t j = 0; j <= last; ++j) {
      // Each pass reads the instance again in its own jurisdiction's values.
      ReturnJurisdiction = j;
      GetSection(in.person, kSectionEmployment, kSectionCurrent);
      if (ctx) {
        ctx->SetQuebecMode(j);
        if (ctx->document) ctx->document->Resync();
      }
      ClearForPass(w, j, count);
      // The federal pass of an e-file call is a section of the bar code.
      cFixedRecord* record = j == 0 && (flags & kEmplFile) ? OpenFixedRecord : nullptr;
      if (record) record->BeginRecord7(ctx ? ctx->document : nullptr);
      Pass(w, in, j, calc, flags, channel, exhibitCounter, &tp78KindSix).Run();
      if (record && OpenFixedRecord == record) record->EndRecord();
      toolCf[j] = w.toolCarryForward;
    }
    ReturnJurisdiction = guard.saved();
    if (calc) {
      GetSection(in.person, kSectionEmployment, kSectionCurrent);
      WriteHistory(in, w, toolCf[0], toolCf[1]);
    }
  }
  if (tp78KindSix > 1 && ctx) ctx->AddCount(kCounterEfileQuebec, kReasonMoreOneTp78Form);
  const int64_t tp78Forms = KeyWord(p.keyArea, kKeyTp78FormCount);
  if (count != 0 && tp78Forms > static_cast<int64_t>(w.toolYearCount) + 1 && ctx)
    ctx->AddCount(kCounterEfileQuebec, kReasonMoreOneTp78Musician);
  return count;
}
