// The federal forms of one pass of the employment expenses statement: form
// T777 (page "S57") with its vehicle, work-space and capital cost allowance
// charts, the federal e-file exhibit of the statement, and the T777 detail
// groups of T1 line 229 for a commission employee.  The forms only read the
// pass's working state; the charts are computed into blocks of their own.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linedetails.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "statements/cca/ccaschedule.h"
#include "statements/employment/emplexpenses.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/workspace/emplworkspace.h"

namespace {

// Variables of section 141 read here.
constexpr uint16_t kVarExpensesE = 14191;   // Expenses.e (companion: category)
constexpr uint16_t kVarOthExpenses = 14192;  // Oth-Expenses (companion: description)
constexpr uint16_t kVarOthExpRes = 14193;    // Oth-Exp-Res (companion: description)
constexpr int kSlotEmployer = 2;            // Employer.e (section text)

// The category of other expenses described by the client, and the choice
// list of the categories.
constexpr int kCategoryOther = 26;
constexpr uint16_t kCategoryList = 151;

// Employment kinds.
constexpr int kKindCommission = 1;
constexpr int kKindPowerSaw = 3;
constexpr int kKindMusician = 4;
constexpr int kKindRebatesOnly = 5;

// The person's count of T777 forms (entry of the key area's form counters).
constexpr int kFormCountT777 = 22;

// A statement amount below one dollar is not filed.
constexpr int64_t kExhibitMinimum = 100;

// One entry of a repeated variable: its amount and description.
struct Entry {
  int64_t amount;
  std::string text;
};

// What the forms read from the section besides the working state.
struct SectionEntries {
  std::vector<Entry> other;        // Oth-Expenses
  std::vector<Entry> restricted;   // Oth-Exp-Res
  std::vector<Entry> described;    // Expenses.e of category 26 (its label)
  std::string employer;            // Employer.e
};

// The entries of code in the current section instance; companion texts
// (describedOnly false) or, for Expenses.e, the category-26 entries with
// their label.
std::vector<Entry> ReadEntries(uint16_t code, bool describedOnly) {
  std::vector<Entry> out;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, code, mode);
       mode = kFieldNext | kFieldInSection) {
    const FieldValue& f = CurrentField;
    if (describedOnly) {
      if (f.companionChoice != kCategoryOther) continue;
      out.push_back({f.amount, f.label ? std::string(f.label) : std::string()});
    } else {
      out.push_back({f.amount, f.companion ? std::string(f.companion, f.companionLength) : std::string()});
    }
  }
  return out;
}

SectionEntries ReadSection() {
  SectionEntries s;
  const char* employer = SectionValues.texts[kSlotEmployer];
  s.employer = employer ? employer : "";
  SectionCtxGuard guard;
  s.other = ReadEntries(kVarOthExpenses, false);
  s.restricted = ReadEntries(kVarOthExpRes, false);
  s.described = ReadEntries(kVarExpensesE, true);
  return s;
}

// The figures of the forms, worked out from the pass's working state.
class FormFigures {
 public:
  explicit FormFigures(const EmplExpenseWork& w) : w_(w) {}

  int64_t Net(int c) const {
    if (c < 0 || c >= kEmplCategoryCount) return 0;
    return std::max<int64_t>(w_.categoryTotals[c] - w_.categoryPersonal[c], 0);
  }
  int64_t Half(int c) const { return Net(c) / 2; }
  double R(int code) const { return w_.ratio[code]; }
  int64_t At(int64_t amount, double rate) const { return ApplyRate(amount, rate); }

  // The ratio of a coded category on the form and in the exhibit.
  double CodedRatio(int c) const {
    const int kind = w_.kind;
    switch (c) {
      case 6: return kind == kKindMusician ? R(6) : kind == kKindPowerSaw ? R(7) : R(8);
      case 9:
      case 17:
      case 22:
      case 23:
      case 24: return kind == kKindMusician ? R(6) : R(7);
      case 14:
      case 18:
      case 20:
      case 21: return R(2);
      case 19: return R(1);
      default: return R(3);  // 2, 3, 5, 7, 10, 31
    }
  }
  int64_t Coded(int c) const {
    const int64_t base = c == 24 ? std::max<int64_t>(Net(24) - w_.resaleValue, 0) : Net(c);
    return At(base, CodedRatio(c));
  }

  // Meals and entertainment: the claimed half (each net halved before the
  // ratio) and the full amount.
  int64_t MealsHalf() const { return At(Half(37), R(3)) + At(Half(4), R(3)) + At(Half(11), R(1)); }
  int64_t MealsFull() const { return At(Net(37), R(3)) + At(Net(4), R(3)) + At(Net(11), R(1)); }

  int64_t Vt(int n) const { return w_.vehicle.amount[n]; }
  int64_t Ct(int n) const { return w_.cca.amount[n]; }
  int64_t VehicleCca() const { return std::max<int64_t>(Vt(kVehCca) - Vt(kVehPersonalCca), 0); }  // V
  int64_t VehicleRest() const {  // M
    return std::max<int64_t>(Vt(kVehAllowances) + Vt(kVehNetOther) - (VehicleCca() + Vt(kVehInterestPart)), 0);
  }
  int64_t AllowanceRest() const {  // K
    return std::max<int64_t>(Vt(kVehAllowances) - w_.vehicleAllowance[1], 0);
  }
  int64_t Instruments() const {  // I
    const int64_t bought = w_.instrumentTotals[6] + w_.instrumentTotals[17] + w_.instrumentTotals[9];
    return Net(13) + std::max<int64_t>(bought - w_.allowance[6], 0);
  }
  int64_t Capital() const { return Ct(kCcaTerminalLoss) - Ct(kCcaRecapture) + Ct(kCcaClaimed); }  // C
  int64_t WorkSpace() const { return w_.home[0].amount[0]; }  // W

  const EmplExpenseWork& w_;
};

// The coded categories of form T777, in the order of the form.
constexpr int kFormCategories[] = {6, 31, 9, 14, 17, 18, 21, 19, 2, 3, 5, 7, 20, 10, 24, 22, 23};

void PutCodedLine(const EmplExpenseWork& w, uint16_t codeField, uint16_t amountField, int category,
                  int64_t amount) {
  if (w.categoryTotals[category] != 0) PutCodedValue(codeField, kCategoryList, static_cast<uint16_t>(category));
  PutAmount(amountField, amount);
}

void PutDescription(uint16_t field, const std::string& text) {
  if (!text.empty()) PutText(field, text.c_str());
}

// The charts of the form, each computed into a block of its own.
void WriteCharts(const EmplExpenseWork& w) {
  PersonRecord& p = CurrentRecord();
  cClientCtx* ctx = p.clientCtx;
  if (!ctx || !ctx->document) return;
  const int32_t days = YearParams.DaysInYear;

  VehicleTotals vehicles{};
  CalcVehicleExpenses(ctx, true, false, false, kStmtOutFederalPage, 0, true, &vehicles, 1.0, 0, 0, &p.ccaClasses,
                      days);

  EmplHomeBlock home{};
  EmplWorkSpace(ctx, true, false, kStmtOutFederalPage, 0, true, w.room, &home, &w.ccaSecond, w.incomeBase,
                w.claimBefore, 0);

  BeginGroup(1400);
  CcaTotals cca{};
  CcaScheduleArgs args{};
  args.jurisdiction = 0;
  args.statementType = 6;
  args.output = kStmtOutFederalPage;
  args.selection = 0xec01;  // class and vehicle records of every type, counted and written
  args.passFlags = 0;
  args.pass = 0;
  args.rowFieldBase = 0;
  args.totals = &cca;
  args.personalShare = 0.0;
  args.businessProportion = 1.0;
  args.groupFlag = 1;
  args.days = days;
  args.entryKey = 0;
  args.partXVII = 0;
  args.quiet = 0;
  args.list = &p.ccaClasses;
  CalcCcaSchedule(args);
  EndGroup(1400);
}

void WriteT777(const EmplExpenseWork& w, const FormFigures& f, const SectionEntries& s) {
  PersonRecord& p = CurrentRecord();
  if (w.total > 0) SetKeyWord(p.keyArea, 4 * kFormCountT777, KeyWord(p.keyArea, 4 * kFormCountT777) + 1);
  BeginPage("S57", w.instance, w.total <= 0 ? 1 : 0);

  BeginGroup(1200);
  PutAmount(8860, f.At(f.Net(15), f.R(3)));
  PutAmount(8521, f.At(f.Net(1), f.R(3)));
  PutAmount(9281, f.Vt(kVehNetOther));
  PutAmount(9217, f.MealsFull());
  PutAmount(8523, f.MealsHalf());
  PutAmount(9200, f.At(f.Net(8), f.R(1)));
  PutAmount(702, f.At(f.Net(35), f.R(2)));
  PutAmount(8811, f.At(f.Net(32), f.R(2)));
  for (int c : kFormCategories) PutCodedLine(w, 800, 9270, c, f.Coded(c));
  for (const Entry& e : s.other) {
    PutDescription(800, e.text);
    PutAmount(9270, f.At(e.amount, f.R(2)));
  }
  for (const Entry& e : s.restricted) {
    PutDescription(800, e.text);
    PutAmount(9270, f.At(e.amount, f.R(3)));
  }
  for (const Entry& e : s.described) {
    if (e.text.empty() || PutText(800, e.text.c_str()) == 0) PutCode(800, "98");
    PutAmount(9270, e.amount);
  }
  PutAmount(701, w.toolClaim);
  PutAmount(703, f.Instruments());
  PutAmount(704, f.Capital());
  PutAmount(733, f.Net(36));
  PutAmount(811, w.claimBefore);
  PutAmount(706, f.WorkSpace());
  PutAmount(2812, w.total);
  EndGroup(1200);

  WriteCharts(w);
}

// The other-expenses total of the exhibit.
int64_t OtherExpenses(const FormFigures& f, const SectionEntries& s) {
  int64_t total = 0;
  for (int c : kFormCategories) total += f.Coded(c);
  for (const Entry& e : s.other) total += f.At(e.amount, f.R(2));
  for (const Entry& e : s.restricted) total += f.At(e.amount, f.R(3));
  for (const Entry& e : s.described) total += e.amount;
  return total;
}

void WriteExhibit(const EmplExpenseWork& w, const FormFigures& f, const SectionEntries& s, int* exhibitCounter) {
  if (w.total < kExhibitMinimum) return;
  std::string number = "1";
  if (exhibitCounter) number = std::to_string(++*exhibitCounter);
  WriteX12Segment(kSegTFS, "ZZ", "EXC", "55", number.c_str(), nullptr);
  WriteX12Segment(kSegFGS, "X3", nullptr);
  WriteX12Segment(kSegTIA, "EOC", "", "7", nullptr);
  WriteX12Segment(kSegFGS, "F3", nullptr);

  PutAmount(8862, f.At(f.Net(15), f.R(3)));
  PutAmount(8520, f.At(f.Net(1), f.R(3)));
  PutAmount(8523, f.MealsHalf());
  PutAmount(9200, f.At(f.Net(8), f.R(1)));
  PutAmount(8910, f.At(f.Net(35), f.R(2)));
  PutAmount(8810, f.At(f.Net(32), f.R(2)));
  PutAmount(9270, OtherExpenses(f, s));
  PutAmount(9131, w.toolClaim);
  PutAmount(1776, f.Instruments());
  PutAmount(1777, f.Capital());
  PutAmount(9973, f.Net(36));
  PutAmount(9945, f.WorkSpace());
  PutAmount(9368, w.total);
  PutAmount(9281, f.Vt(kVehNetOther));
}

// The T777 detail groups of T1 line 229 (commission employees).
void WriteLine229Detail(const EmplExpenseWork& w, const FormFigures& f, const SectionEntries& s) {
  BeginFedLinePage(229);

  BeginGroup(1004);
  PutDescription(711, s.employer);
  PutAmountAlways(770, w.incomeBase);
  PutAmount(715, f.At(f.Net(15), f.R(3)));
  PutAmount(771, f.At(f.Net(1), f.R(3)));
  PutAmount(774, f.MealsHalf());
  PutAmount(778, f.At(f.Net(8), f.R(1)));
  PutAmount(731, f.At(f.Net(31), f.R(3)));
  PutAmount(714, f.At(f.Net(14), f.R(2)));
  PutAmount(735, f.At(f.Net(35), f.R(2)));
  PutAmount(718, f.At(f.Net(18), f.R(2)));
  PutAmount(732, f.At(f.Net(32), f.R(2)));
  PutAmount(721, f.At(f.Net(21), f.R(2)));
  PutAmount(719, f.At(f.Net(19), f.R(1)));
  for (const Entry& e : s.restricted) PutAmount(741, f.At(e.amount, f.R(3)));
  // Category 24 is shown here without the resale value deducted.
  const struct {
    int category;
    int ratioCode;
  } detailLines[] = {{2, 3}, {3, 3}, {5, 3}, {7, 3}, {20, 2}, {10, 3}, {24, 7}, {22, 7}, {23, 7}};
  for (const auto& d : detailLines) PutCodedLine(w, 740, 741, d.category, f.At(f.Net(d.category), f.R(d.ratioCode)));
  PutAmount(742, f.Vt(kVehAllowances) + f.Vt(kVehNetOther));
  PutAmount(743, f.Vt(kVehInterestPart));
  PutAmount(786, f.VehicleCca());
  PutAmount(744, f.VehicleRest());
  PutAmount(757, w.vehicleAllowance[1]);
  PutAmount2(758, 745, std::max<int64_t>(f.VehicleRest() - w.vehicleAllowance[1], 0));
  PutAmount(746, f.WorkSpace());
  PutAmount2(747, 748, w.limited);
  PutAmount(749, std::min(w.limited, w.incomeBase));
  EndGroup(1004);

  BeginGroup(1006);
  PutAmount(779, f.VehicleCca() + f.Capital());
  PutAmount(780, f.Vt(kVehInterestPart));
  PutAmount(785, f.AllowanceRest());
  const struct {
    int category;
    double ratio;
  } unlimitedLines[] = {{17, f.R(7)}, {9, f.R(7)}, {6, f.R(8)}, {13, 1.0}, {36, 1.0}};
  for (const auto& u : unlimitedLines) PutCodedLine(w, 784, 781, u.category, f.At(f.Net(u.category), u.ratio));
  for (const Entry& e : s.other) {
    PutDescription(784, e.text);
    PutAmount(781, f.At(e.amount, f.R(2)));
  }
  PutAmount2(782, 783, w.unlimited);
  PutAmount(7561, w.finalClaim);
  EndGroup(1006);
}

}  // namespace

void WriteFederalEmplForms(const EmplExpenseWork& w, int flags, int channel, int* exhibitCounter) {
  if (w.jurisdiction != 0 || w.kind == kKindRebatesOnly) return;
  if ((flags & (kEmplPrint | kEmplFile | kEmplLineDetail)) == 0) return;
  const bool print = (flags & kEmplPrint) != 0;
  const bool exhibit = (flags & kEmplFile) != 0 && channel == 1;
  const bool detail = (flags & kEmplLineDetail) != 0 && w.kind == kKindCommission;
  if (!print && !exhibit && !detail) return;

  const FormFigures figures(w);
  const SectionEntries section = ReadSection();
  if (print) WriteT777(w, figures, section);
  if (exhibit) WriteExhibit(w, figures, section, exhibitCounter);
  if (detail) WriteLine229Detail(w, figures, section);
}
