// Quebec form TP-59, the statement of employment expenses: page "A34", or
// its TIA elements under the prefix "X", from the figures of the Quebec pass.
// The page reads the pass and the client data and writes; the charts it
// asks for are computed into blocks of its own.
#include <algorithm>
#include <cstdio>

#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaclasstable.h"
#include "statements/cca/ccaschedule.h"
#include "statements/employment/quebecforms.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/vehicles/vehicleleasing.h"
#include "statements/workspace/emplworkspace.h"

namespace queempl {
namespace {

// Section 141 variables read here.
constexpr uint16_t kVarEmployDate = 14385;   // Employ-Date. (date, code of list 162)
constexpr uint16_t kVarOthExpRes = 14193;    // Oth-Exp-Res (amount, description)
constexpr uint16_t kVarExpenses = 14191;     // Expenses.e (amount, category of list 151)
constexpr uint16_t kVarVehicleExp = 14195;   // Vehicle-Exp. (vehicle group marker)
// Inside a vehicle group.
constexpr uint16_t kVarCcaClassCar = 13607;  // CCAclass.car
constexpr uint16_t kVarUccOpen = 13575;      // UCC-Open
constexpr uint16_t kVarAdditions = 13576;    // Additions.db
constexpr uint16_t kVarAcbDisp = 13759;      // ACB-Disp.cca
constexpr uint16_t kVarDisposition = 14240;  // Disposition
constexpr uint16_t kVarKilometres = 13428;   // Kilometres (code 1 business, 2 total)

constexpr int32_t kEmployDateStart = 1;  // Employ-Date. code of the start date
constexpr int kCategoryMembership = 31;  // dues, permits: the "25A" line
constexpr uint16_t kListExpenseCategories = 151;
constexpr int32_t kDispositionYes = 1;
constexpr int32_t kKmBusiness = 1;
constexpr int32_t kKmTotal = 2;
constexpr int32_t kClassCode10 = 10;
constexpr int kLetterVehicles = 2;  // class 10.1 vehicles with letter elements
constexpr int32_t kStatementTypeEmployment = 6;

// The text of the category-31 line of the e-file form.
constexpr char kMembershipText[] = "Frais d'adh\xE9sion, permis";
constexpr uint32_t kMembershipTextWidth = 30;
constexpr char kOtherText[] = "AUTRES";

// Print groups of page "A34".
enum : uint16_t {
  kGroupIdentity = 1000,
  kGroupDates = 2000,
  kGroupCommon = 2200,
  kGroupOther = 2300,
  kGroupSixPercent = 2400,
  kGroupMeals = 3000,
  kGroupCca = 5000,
  kGroupAdditions = 5200,
};

// Whether the kind and duties of the pass write a TP-59.
bool FormDue(const EmplExpenseWork& w) {
  const int64_t operating = w.vehicle.amount[kVehQuebecOperating];
  switch (w.kind) {
    case 1:
    case 2: return true;
    case 4: return (w.duties == 6 || w.duties == 3) && (w.expensesEntered || operating != 0);
    case 6: return w.duties == 8 && operating != 0;
    case 3: return w.duties == 1 && operating != 0;
    default: return false;
  }
}

// AL: the allowances that reduce the common lines.
int64_t CommonAllowances(const EmplExpenseWork& w) {
  return w.allowance[8] + w.allowance[1] + w.vehicleAllowance[3] + w.vehicleAllowance[2] + w.vehicleAllowance[1];
}

// The commission employee's work space and six-percent figures, computed
// for the page from the pass.
struct SixPercent {
  int64_t home[3];      // HomeTotals[53], [16], [6]
  int64_t homeOwn[3];   // each x Home-Own_Use
  int64_t H, P, D, CF, WS, Wp, M, Mp, six, S6;
};

SixPercent ComputeSixPercent(const EmplExpenseWork& w, int64_t limitLeft) {
  SixPercent s{};
  const int idx[3] = {53, 16, 6};
  for (int i = 0; i < 3; ++i) {
    s.home[i] = w.homeTotals[idx[i]];
    s.homeOwn[i] = ApplyRate(s.home[i], w.homeOwnUse);
    s.H += s.home[i];
  }
  s.P = ApplyRate(s.H, w.homeOwnUse);
  s.D = PositiveDiff(s.H, s.P);
  s.CF = CurrentRecord().results[kResQueWorkSpaceCarryForward];
  s.WS = FloorAtZero(s.D + s.CF - w.allowance[4]);
  s.Wp = std::min({s.WS, w.incomeBase, limitLeft});
  s.M = s.Wp + w.quebecBase + w.restricted;
  s.Mp = std::min(w.incomeBase, s.M);
  s.six = ApplyRate(w.incomeBase, YearParams.QueEmplCommissionRate);
  s.S6 = std::min({s.Mp, s.six, YearParams.QueEmplCommissionCeiling});
  return s;
}

// Step 3: the employment dates.
void WriteEmploymentDates(const FormOut& out) {
  const int32_t p = CurrentPerson;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarEmployDate, m); m = kFieldNext | kFieldInSection) {
    const FieldValue& f = CurrentField;
    const bool start = f.companionChoice == kEmployDateStart;
    if (out.print) out.Text(start ? 201 : 202, f.text);
    if (out.efile) out.TiaClientDate(start ? "XB01" : "XB02", f.text, f.valueLength);
  }
}

// Step 5: the lines of every kind.
void WriteCommonLines(const EmplExpenseWork& w, const FormOut& out) {
  const int64_t q = w.quebecBase;
  const int64_t n6 = NetCategory(w, 6);
  const int64_t al = CommonAllowances(w);
  const int64_t cl = w.claimBefore;
  const int64_t ws = w.home[1].amount[0];
  if (out.print) {
    const int64_t line1 = HalfRounded(NetCategory(w, 11)) + NetCategory(w, 19) + NetCategory(w, 8);
    const int64_t line6 = w.vehicleCcaPart + w.vehicle.amount[kVehInterestPart];
    // The power saw's category 6 is part of the special deduction.
    const int64_t line11 = w.kind == 3 && w.duties == 1 ? 0 : n6;
    const int64_t line7 = q + line6 + line11;
    out.Put(1, line1);
    out.Put(2, std::max(NetCategory(w, 35), w.vehicle.amount[kVehQuebecOperating]));
    out.Pair(3, 5, q);
    out.Put(6, line6);
    out.Put(11, line11);
    out.Pair(1008, 1010, line6 + line11);
    out.Put(7, line7);
    out.Put(8, al);
    out.Put(9, PositiveDiff(line7, al));
    out.Put(1011, w.special);
    out.Put(15, cl);
    out.Put(16, ws);
    out.PutAlways(18, cl + ws);
  } else {
    // Element 5 carries category 6 for every kind, the power saw's too.
    out.Put(5, n6);
    out.Put(8, al);
    out.Put(11, w.special);
    out.Put(14, cl + ws);
  }
}

// Step 6: the commission employee's restricted expenses.
void WriteRestrictedLines(const EmplExpenseWork& w, const FormOut& out) {
  const int64_t half4 = HalfRounded(NetCategory(w, 4));
  if (out.print) {
    out.Put(20, w.incomeBase);
    out.Put(211, w.categoryTotals[4]);
    out.Put(21, half4);
    out.Put(1016, NetCategory(w, 37));
    out.Put(22, NetCategory(w, 1));
    out.Put(24, NetCategory(w, 2));
    out.Put(25, NetCategory(w, 3));
    out.Put(23, NetCategory(w, 15));
    out.Put(26, NetCategory(w, 5));
    out.Put(27, NetCategory(w, 7));
    out.Put(28, NetCategory(w, 10));
    return;
  }
  out.Put(15, w.incomeBase);
  out.TiaNonZero("16", half4);
  out.TiaNonZero("17", NetCategory(w, 37));
  out.Put(18, NetCategory(w, 1));
  out.Put(19, NetCategory(w, 15));
  out.Put(20, NetCategory(w, 2));
  out.Put(21, NetCategory(w, 3));
  out.Put(22, NetCategory(w, 5));
  const int64_t n7 = NetCategory(w, 7);
  out.Put(23, n7);
  if (n7 != 0) out.TiaNumber("23A", 0, kOtherText);
  out.Put(24, NetCategory(w, 10));
}

// Step 7: the commission employee's other expenses and group 2300.
void WriteOtherExpenses(const EmplExpenseWork& w, const FormOut& out) {
  const int32_t p = CurrentPerson;
  int64_t otherSum = 0;  // O_R
  bool describedBefore = false;  // an entry came before the category-31 text
  if (w.otherExpRes != 0) {
    bool first = true;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarOthExpRes, m); m = kFieldNext | kFieldInSection) {
      const FieldValue& f = CurrentField;
      otherSum += f.amount;
      if (out.print) {
        out.Text(291, f.companion, f.companionLength);
        out.Put(29, f.amount);
      } else if (first) {
        out.TiaClientText("X25A", f.companion, f.companionLength, kTiaClientTextWidth);
      }
      first = false;
      describedBefore = true;
    }
  }
  const int64_t n31 = NetCategory(w, kCategoryMembership);
  if (w.categoryTotals[kCategoryMembership] != 0) {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarExpenses, m); m = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice != kCategoryMembership) continue;
      if (out.print) {
        if (out.w) out.w->PutCoded(291, kListExpenseCategories, kCategoryMembership);
        out.Put(29, n31);
      } else if (!describedBefore) {
        out.TiaText("25A", kMembershipText, kMembershipTextWidth);
      }
      describedBefore = true;
    }
  }
  if (out.efile) out.Put(25, n31 + otherSum);
  const int64_t r = HalfRounded(NetCategory(w, 4)) + NetCategory(w, 2) + NetCategory(w, 3) + NetCategory(w, 5) +
                    NetCategory(w, 7) + NetCategory(w, 10) + n31 + NetCategory(w, 37) + NetCategory(w, 1) +
                    NetCategory(w, 15) + otherSum;
  if (out.print) {
    out.End(kGroupCommon);
    out.Group(kGroupOther);
    out.Put(301, r);
    out.Put(31, w.allowance[3]);
    out.Pair(32, 321, w.restricted);
    out.End(kGroupOther);
  } else {
    out.Put(27, w.allowance[3]);
  }
}

// Step 8: the commission employee's work space and six-percent limit.
void WriteSixPercent(const EmplExpenseWork& w, const FormOut& out) {
  const int64_t limitLeft = w.home[1].amount[4];  // L4
  const SixPercent s = ComputeSixPercent(w, limitLeft);
  const int64_t limitLine = FloorAtZero(std::min(w.incomeBase, limitLeft));
  const int64_t al = CommonAllowances(w);
  const int64_t ws = w.home[1].amount[0];
  if (out.efile) {
    const char* homeCodes[3] = {"28A", "28B", "28C"};
    const char* ownCodes[3] = {"30A", "30B", "30C"};
    for (int i = 0; i < 3; ++i) out.TiaNonZero(homeCodes[i], s.home[i]);
    for (int i = 0; i < 3; ++i) out.TiaNonZero(ownCodes[i], s.homeOwn[i]);
    out.Put(33, w.allowance[4]);
    out.Put(35, s.CF);
    out.Put(37, limitLine);
    out.Put(53, w.total);
    out.Put(43, s.six);
    return;
  }
  out.Group(kGroupSixPercent);
  out.Put(33, s.home[0]);
  out.Put(34, s.home[1]);
  out.Put(35, s.home[2]);
  out.Put(37, s.homeOwn[0]);
  out.Put(38, s.homeOwn[1]);
  out.Put(39, s.homeOwn[2]);
  out.Put(36, s.H);
  out.Put(40, s.P);
  out.Put(41, s.D);
  out.Put(42, w.allowance[4]);
  const int64_t line43 = PositiveDiff(s.D, w.allowance[4]);
  out.Put(43, line43);
  out.Put(44, s.CF);
  out.Put(45, line43 + s.CF);
  out.PutAlways(46, limitLine);
  out.PutAlways(47, w.home[1].amount[2]);
  out.Put(48, s.Wp);
  out.Put(50, w.quebecBase);
  out.Put(1140, w.restricted);
  out.Put(1040, w.quebecBase + w.restricted);
  out.Put(52, s.M);
  out.Pair(54, 541, s.Mp);
  out.Put(551, w.incomeBase);
  out.Put(55, s.six);
  out.Put(56, YearParams.QueEmplCommissionCeiling);
  out.Put(57, s.S6);
  out.Pair(58, 581, s.Mp - s.S6);
  out.Put(59, w.claimBefore - w.special - w.quebecBase + al);
  out.Put(1048, w.special);
  out.Put(60, ws);
  const int64_t line61 = ws - w.quebecBase + (s.Mp - s.S6) + w.claimBefore + al;
  out.Put(61, line61);
  out.Put(51, al);
  out.Put(520, PositiveDiff(line61, al));
  out.Put(62, w.total);
  out.End(kGroupSixPercent);
}

// Step 9: meals and lodging.
void WriteMeals(const EmplExpenseWork& w, const FormOut& out) {
  const int64_t n11 = NetCategory(w, 11);
  const int64_t half11 = HalfRounded(n11);
  const int64_t n8 = NetCategory(w, 8);
  const int64_t n19 = NetCategory(w, 19);
  if (out.efile) {
    out.Put(62, n19);
    out.Put(60, half11);
    out.Put(61, n8);
    return;
  }
  out.Group(kGroupMeals);
  out.Put(651, n11);
  out.Put(65, half11);
  out.Put(66, n8);
  out.Put(67, n19);
  out.Put(68, half11 + n8 + n19);
  out.End(kGroupMeals);
}

// The figures of one vehicle group.
struct VehicleAdditions {
  bool hasClass = false;
  int32_t classCode = 0;
  int64_t opening = 0;     // U
  int64_t additions = 0;   // A
  bool additionEntered = false;
  bool disposed = false;
  double ratio = 1.0;      // r
};

VehicleAdditions ReadVehicleGroup(int32_t p) {
  VehicleAdditions v;
  const int32_t first = kFieldRestart | kFieldInGroup;
  if (GetField(p, kVarCcaClassCar, first)) {
    v.hasClass = true;
    v.classCode = CurrentField.integer;
  }
  if (!v.hasClass) return v;
  if (GetField(p, kVarUccOpen, first)) v.opening = CurrentField.amount;
  for (int32_t m = first; GetField(p, kVarAdditions, m); m = kFieldNext | kFieldInGroup) {
    v.additions += CurrentField.amount;
    v.additionEntered = true;
  }
  if (GetField(p, kVarAcbDisp, first)) v.additions += CurrentField.amount;
  v.disposed = GetField(p, kVarDisposition, first) && CurrentField.integer == kDispositionYes;
  int64_t business = 0, total = 0;
  for (int32_t m = first; GetField(p, kVarKilometres, m); m = kFieldNext | kFieldInGroup) {
    const int64_t km = FieldToLong(CurrentField.value, CurrentField.valueLength);
    if (CurrentField.companionChoice == kKmBusiness) business = km;
    if (CurrentField.companionChoice == kKmTotal) total = km;
  }
  v.ratio = VehicleBusinessUse(business, total);
  return v;
}

// Step 11: the vehicle additions, one row per vehicle with a class.
void WriteVehicleAdditions(const FormOut& out) {
  const int32_t p = CurrentPerson;
  int letters45 = 0;  // class 10.1 vehicles with an opening UCC or additions
  bool class10Seen = false;
  out.Group(kGroupAdditions);
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(p, kVarVehicleExp, m); m = kFieldNext | kFieldInSection) {
    if (!MarkGroup(p)) continue;
    const VehicleAdditions v = ReadVehicleGroup(p);
    if (!v.hasClass) continue;
    const int64_t openingPart = ApplyRate(v.opening, v.ratio);
    const int64_t additionsPart = ApplyRate(v.additions, v.ratio);
    if (out.print) {
      if (v.additions == 0) continue;
      CcaClassList* list = &CurrentRecord().ccaClasses;
      PutCcaClassLabel(list, 201, v.classCode);
      if (v.additionEntered) out.Mark(202);
      if (v.disposed) out.Mark(203);
      out.Put(204, v.additions);
      if (out.w) out.w->PutDouble(205, v.ratio);
      out.Put(206, additionsPart);
      continue;
    }
    char code[8];
    if (v.classCode == kCcaClass101) {
      if (v.opening == 0 && v.additions == 0) continue;
      // The first two such vehicles take the letters A and B for the
      // opening UCC and the additions, D and E for the additions in full.
      const int k = letters45++;
      if (k >= kLetterVehicles) continue;
      std::snprintf(code, sizeof code, "E%c2", static_cast<char>('A' + k));
      out.TiaNonZero(code, openingPart);
      std::snprintf(code, sizeof code, "E%c3", static_cast<char>('A' + k));
      out.TiaNonZero(code, additionsPart);
      std::snprintf(code, sizeof code, "E%c4", static_cast<char>('D' + k));
      out.TiaNonZero(code, v.additions);
    } else if (v.classCode == kClassCode10 && !class10Seen) {
      class10Seen = true;
      if (v.opening == 0 && v.additions == 0) continue;
      out.TiaNonZero("EC2", openingPart);
      out.TiaNonZero("EC3", additionsPart);
      out.TiaNonZero("EF4", v.additions);
    }
  }
  out.End(kGroupAdditions);
}

// Steps 10 and 12: the vehicle chart, the CCA group, the work space and the
// leasing chart, each computed into a block of its own.
void WriteCharts(const EmplExpenseWork& w, const FormOut& out) {
  PersonRecord& person = CurrentRecord();
  VehicleTotals vehicles{};
  CalcVehicleExpenses(out.ctx, false, false, false, out.print ? kStmtOutQuebecPage : kStmtOutQuebecFiling, 0, true,
                      &vehicles, 1.0, 0, 0, &person.ccaClasses, YearParams.DaysInYear);
  if (out.print) {
    out.Group(kGroupCca);
    CcaTotals cca{};
    CcaScheduleArgs args{};
    args.jurisdiction = 1;
    args.statementType = kStatementTypeEmployment;
    args.output = kStmtOutFederalPage;
    args.selection = 0xec01;  // class and vehicle records of every CCA type, counted and written
    args.totals = &cca;
    args.personalShare = 0.0;
    args.businessProportion = 1.0;
    args.groupFlag = 1;
    args.days = YearParams.DaysInYear;
    args.list = &person.ccaClasses;
    CalcCcaSchedule(args);
    out.End(kGroupCca);
  }
  WriteVehicleAdditions(out);
  EmplHomeBlock home{};
  EmplWorkSpace(out.ctx, false, false, out.print ? kStmtOutQuebecPage : kStmtOutQuebecFiling, 0, true, w.room, &home,
                &w.ccaSecond, w.incomeBase, w.claimBefore, w.restricted);
  if (out.print) CalcVehicleLeasing(out.ctx, false, 1, kStatementTypeEmployment, 1.0);
}

}  // namespace

void WriteTp59(const EmplExpenseWork& w, const FormOut& out) {
  if (!FormDue(w)) return;
  PersonRecord& person = CurrentRecord();
  if (out.efile && person.results[kQueLine207EmploymentDeductions] == 0) return;
  if (out.print) {
    out.w->BeginPage("A34", w.instance, 0);
    SetKeyWord(person.keyArea, kKeyTp59FormCount, KeyWord(person.keyArea, kKeyTp59FormCount) + 1);
    person.SituationFlags[kCountPageA34] += 1;
    out.Group(kGroupIdentity);
    out.Text(100, out.ctx->displayName);
    out.Text(203, CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr);
    out.End(kGroupIdentity);
    out.Group(kGroupDates);
  }
  WriteEmploymentDates(out);
  const TiaPrefixScope prefix(out.w, kTp59Prefix, out.efile);
  if (out.print) {
    out.End(kGroupDates);
    out.Group(kGroupCommon);
  }
  WriteCommonLines(w, out);
  if (w.kind == 1) {
    WriteRestrictedLines(w, out);
    WriteOtherExpenses(w, out);
    WriteSixPercent(w, out);
  } else if (out.print) {
    out.End(kGroupCommon);
    out.Empty(kGroupOther);
    out.Empty(kGroupSixPercent);
  }
  WriteMeals(w, out);
  WriteCharts(w, out);
}

}  // namespace queempl
