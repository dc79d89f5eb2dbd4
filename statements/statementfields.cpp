// The fields a computed statement writes on its forms: the federal forms
// (T2124, T2032, T2042, T2121, T776 and the program farming form; pages and
// the federal filing elements) and the Quebec forms (TP-80 and TP-128;
// pages, the summary of statements and the Quebec filing elements).  The
// income and expense lines, the capital cost allowance rows, the vehicle
// charts and the partnership details are written by their own routines,
// which this file calls in the order of the forms with the output kinds.
#include "statements/statementfields.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/textbuf.h"
#include "output/efile/fixedrecord.h"
#include "output/formwriter.h"
#include "output/identification.h"
#include "person/resultlines.h"
#include "statements/balancesheet.h"
#include "statements/cca/ccaschedule.h"
#include "statements/docentries.h"
#include "statements/heading.h"
#include "statements/netincome.h"
#include "statements/partnership.h"
#include "statements/tp802.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/vehicles/vehicleleasing.h"
#include "statements/workspace/emplworkspace.h"
#include "statements/workspace/homeoffice.h"

namespace {

// Client-data variables of the statement (section 35).
constexpr uint16_t kVarTaxShelter = 13629;    // TaxShelter
constexpr uint16_t kVarFishBoat = 13619;      // Fish-Boat
constexpr uint16_t kVarLicence = 13620;       // CFV-Licence
constexpr uint16_t kVarNaics = 14356;         // NAICS
constexpr uint16_t kVarQueIdent = 14580;      // Que-Ident-Number
constexpr uint16_t kVarHomeLimitOv = 14136;   // Home-LimitOV
constexpr uint16_t kVarHomeOfficeCf = 12294;  // Home-Off-CF
constexpr uint16_t kVarInventoryAdj = 12732;  // InventoryAdj
constexpr uint16_t kVarPartnerExp = 12882;    // Partner-Exp
constexpr uint16_t kVarDebts = 13846;         // Debts.bus
constexpr uint16_t kVarBusPartner = 12302;    // Bus-Partner
// The co-owner's group.
constexpr uint16_t kVarFirstName = 13960;     // First-Name
constexpr uint16_t kVarStreetM = 11029;       // Street.m
constexpr uint16_t kVarCityM = 11030;         // City.m
constexpr uint16_t kVarProvinceM = 11031;     // Province.m
constexpr uint16_t kVarPostCodeM = 11032;     // PostCode.m

// Client texts and codes of the person's document.
constexpr int kClientTextFirstName = 30;
constexpr int kClientTextLastName = 31;
constexpr int kClientTextSin = 45;
constexpr int kClientCodeProvince = 37;

// Form counters (words of the person's key area).
constexpr int kFormCountRental = 36;
constexpr int kFormCountProfessional = 67;
constexpr int kFormCountBusiness = 72;
constexpr int kFormCountFishing = 77;
constexpr int kFormCountFarming = 70;
constexpr int kFormCountQuebecFishing = 140;
constexpr int kFormCountQuebecFarming = 141;
constexpr int kFormCountTp128 = 114;
constexpr int kFormCountTp80 = 111;

// Capital cost allowance selections of the printed schedules.
constexpr uint32_t kCcaOrdinary = 0xec01;
constexpr uint32_t kCcaQuebecRental = 0x1000;
constexpr uint32_t kCcaRentalQuebecPage = 0xcc01;

// Partnership passes.
constexpr uint32_t kPartnershipExpenses = 2;
constexpr uint32_t kPartnershipExpensesAdjustments = 6;
constexpr uint32_t kPartnershipAll = 7;

// An amount the federal filing must carry even when it is nil or smaller
// than a dollar.
constexpr int64_t kLeastFiledAmount = 100;

// The farming statement types of the two farming variants.
bool FirstFarmingVariant(int32_t type) { return type == 5 || type == 17 || type == 23; }
bool SecondFarmingVariant(int32_t type) { return type == 8 || type == 18 || type == 24; }

void RaiseFormCount(cClientCtx* ctx, int counter) {
  if (!ctx || !ctx->keyArea) return;
  SetKeyWord(ctx->keyArea, 4 * counter, KeyWord(ctx->keyArea, 4 * counter) + 1);
}

// The value text of the first entry of code in the statement; "" when none.
std::string FieldText(cClientDocBase* doc, uint16_t code) {
  if (!doc || !stmtread::First(doc, code)) return std::string();
  const FieldValue* v = doc->CurrentItem();
  return v->value ? std::string(v->value, strnlen(v->value, v->valueTextLength)) : std::string();
}

int64_t FieldAmount(cClientDocBase* doc, uint16_t code, bool* found = nullptr) {
  const bool any = doc && stmtread::First(doc, code);
  if (found) *found = any;
  return any ? doc->CurrentItem()->amount : 0;
}

// A client text of the person's document; "" when none.
const char* ClientText(cClientDocBase* doc, int index) {
  const char** texts = doc ? doc->PersonTexts() : nullptr;
  return texts && texts[index] ? texts[index] : "";
}

std::string Companion(const FieldValue& v) {
  return v.companion ? std::string(v.companion, strnlen(v.companion, v.companionLength)) : std::string();
}

// The province abbreviation of a province code; only codes 0 to 18 index
// the table, any other code gives the empty text.
const char* ProvinceText(int32_t code) {
  return code >= 0 && code < kProvinceAbbrevCount ? ProvinceAbbrev(static_cast<uint32_t>(code)) : "";
}

// A share of 0 to 1 as a whole percentage, rounded.
int32_t WholePercent(double share) {
  if (!(share > 0.0)) return 0;
  if (share > 1.0) share = 1.0;
  return static_cast<int32_t>(share * 100.0 + 0.5);
}

// The industry code as its six-digit text; "" when absent or outside 1 to
// 999999.
std::string IndustryCodeText(cClientDocBase* doc) {
  if (!doc || !stmtread::First(doc, kVarNaics)) return std::string();
  const int32_t code = doc->CurrentItem()->integer;
  if (code <= 0 || code > 999999) return std::string();
  char text[8];
  std::snprintf(text, sizeof text, "%06d", static_cast<int>(code));
  return text;
}

// The writes of the statement fields through the person's writer; every
// operation does nothing without a writer.
struct FieldOut {
  cFormWriter* w;

  void Text(uint16_t field, const std::string& text) const {
    if (w && !text.empty()) w->PutText(field, text.c_str(), 0);
  }
  void Mark(uint16_t field) const {
    if (w) w->PutMark(field);
  }
  void Int(uint16_t field, int32_t value) const {
    if (w) w->PutInt(field, value);
  }
  int64_t Put(uint16_t field, int64_t amount) const { return w && amount != 0 ? w->PutAmount(field, amount) : 0; }
  int64_t PutAlways(uint16_t field, int64_t amount) const { return w ? w->PutAmount(field, amount) : 0; }
  // An amount with negatives allowed; what the writer wrote.
  int64_t Signed(uint16_t field, int64_t amount) const {
    return w ? w->PutAmountIf(field, amount, kFlagNegativeAllowed) : 0;
  }
  // The federal filing of a net income that must be present: the amount
  // with negatives allowed, or one dollar when the writer wrote nothing (a
  // nil amount, or one under a dollar that the filing drops).
  void FiledNetIncome(uint16_t field, int64_t amount) const {
    if (Signed(field, amount) == 0) PutAlways(field, kLeastFiledAmount);
  }
  void Sin(uint16_t field, const char* sin) const {
    if (w && sin && *sin) w->PutSIN(field, sin, ' ');
  }
  // An e-file description: the text cut to maximum - 1 characters (the
  // writer's size counts the terminator), its special characters blanked
  // and the element guarded by the X12 writer; false when nothing was
  // written.
  bool Description(const char* code, const std::string& text, uint32_t maximum) const {
    return w && !text.empty() && maximum > 1 && w->WriteTiaText(code, text.c_str(), maximum);
  }
  void BeginGroup(uint32_t group) const {
    if (w) w->BeginGroup(group);
  }
  void EndGroup(uint32_t group) const {
    if (w) w->EndGroup(group);
  }
};

// What both writers share of one statement.
struct FieldsContext {
  cStatementSet* set;
  cClientCtx* ctx;
  cClientDocBase* doc;
  const StatementFigures& f;
  const StatementWork& work;
  FieldOut out;
  uint32_t output;
  bool quebecView;
  bool farmingOrFishing;

  FieldsContext(cStatementSet* s, const StatementFigures& figures, uint32_t kinds)
      : set(s),
        ctx(s->context),
        doc(s->context ? s->context->document : nullptr),
        f(figures),
        work(s->work),
        out{WriterOf(s)},
        output(kinds),
        quebecView(s->context && s->context->quebecMode != 0),
        farmingOrFishing(s->work.farming != 0 || s->work.fishing != 0) {}

  uint8_t PageIndex() const { return static_cast<uint8_t>(2 * f.index + (f.code6 ? 1 : 0)); }

  // The income and expense lines for the output kinds, with the figures of
  // the calculation; meals receives the Quebec meal and entertainment
  // total when asked for.  Returns the gross income and profit.
  void IncomeLines(int64_t* gross, int64_t* profit) const {
    *gross = 0;
    *profit = 0;
    StatementIncomeHook(set, output, gross, profit, &f.t1);
  }
  void ExpenseLines(int64_t* meals) const {
    int64_t total = 0, accumulator = 0, rentalPart = 0, quebecTotal = 0;
    StatementExpenseHook(set, output, &total, &accumulator, &rentalPart, f.vehicles.amount[kVehNetOther], &f.t1,
                         f.labourTotal, f.labourPersonal, f.adjustment[1], f.adjustment[2], &quebecTotal,
                         f.grossIncome, &f.start, &f.end, f.scheduleOnly == 1, meals);
  }

  // The vehicle chart of the statement (the totals are the calculation's;
  // this run only writes).
  void VehicleChart() const {
    VehicleTotals scratch{};
    CalcVehicleExpenses(ctx, !quebecView, farmingOrFishing, work.programFarming != 0, output, work.quebecFieldBase,
                        false, &scratch, 1.0, f.flags, f.pass, nullptr, f.days);
  }

  // One capital cost allowance schedule run that writes the rows of
  // selection.
  void CcaRows(uint32_t selection, bool partXVII = false) const {
    CcaTotals scratch{};
    CcaScheduleArgs args{};
    args.jurisdiction = f.view;
    args.statementType = f.type;
    args.output = output;
    args.selection = selection;
    args.passFlags = f.flags;
    args.pass = f.pass;
    args.rowFieldBase = work.quebecFieldBase;
    args.totals = &scratch;
    args.personalShare = work.rental ? work.ownUseShare : 0.0;
    args.businessProportion = f.share;
    args.groupFlag = work.rental ? 0 : (f.code5 ? 1 : 0);
    args.days = f.days;
    args.partXVII = partXVII ? 1 : 0;
    args.quiet = f.scheduleOnly != 1;
    args.list = nullptr;
    CalcCcaSchedule(args);
  }

  // The partnership detail lines of passes for the output kinds kinds.
  void PartnershipLines(uint32_t passes, uint32_t kinds) const {
    int64_t income = 0, expenses = 0, adjustments = 0;
    SumPartnershipAmounts(set, passes, kinds, &income, &expenses, &adjustments, &f.t2, &f.vehicles,
                          work.programFarmingFederal != 0, f.scheduleOnly == 1);
  }

  // The business-mode work-space claim with its page or lines.
  void WorkSpace() const {
    bool hasLimit = false;
    const int64_t limit = FieldAmount(doc, kVarHomeLimitOv, &hasLimit);
    EmplHomeBlock block{};
    CcaTotals homeCca = f.t3;
    EmplWorkSpace(ctx, !quebecView, farmingOrFishing, output, work.quebecFieldBase, false,
                  hasLimit ? limit : f.beforeWorkSpace, &block, &homeCca, 0, 0, 0);
  }
};

// ---- Federal forms ----

void RaiseFederalFormCount(const FieldsContext& c) {
  const StatementWork& w = c.work;
  int counter = 0;
  if (c.quebecView) {
    if (w.fishing) counter = kFormCountQuebecFishing;
    else if (w.farming) counter = kFormCountQuebecFarming;
  } else if (w.rental) {
    counter = kFormCountRental;
  } else if (w.professional) {
    counter = kFormCountProfessional;
  } else if (w.fishing) {
    counter = kFormCountFishing;
  } else if (w.farming) {
    counter = kFormCountFarming;
  } else {
    counter = kFormCountBusiness;
  }
  if (counter) RaiseFormCount(c.ctx, counter);
}

// Identification group 1000 of the federal page.
void WriteFederalIdentification(const FieldsContext& c) {
  const StatementWork& w = c.work;
  const StatementFigures& f = c.f;
  const FieldOut& out = c.out;
  const bool rental = w.rental != 0;
  const bool fishing = w.fishing != 0;
  out.BeginGroup(1000);
  out.Text(100, c.ctx->displayName ? c.ctx->displayName : "");
  if (!rental && !fishing) out.Text(106, f.identifier ? f.identifier : "");
  if (!rental) {
    out.Text(116, w.mainProduct ? w.mainProduct : "");
    out.Text(117, IndustryCodeText(c.doc));
  }
  out.Text(111, (c.quebecView ? w.pinQuebec : w.pinFederal) ? (c.quebecView ? w.pinQuebec : w.pinFederal) : "");
  out.Text(112, FieldText(c.doc, kVarTaxShelter));
  out.Text(115, FormatRate(f.share, 0));
  if (!rental && !fishing) {
    out.Text(107, w.addressLine);
    out.Text(108, w.city ? w.city : "");
    if (w.provinceCode != 17) out.Text(109, ProvinceText(w.provinceCode));
    out.Text(110, w.postalCode ? w.postalCode : "");
  }
  if (FirstFarmingVariant(f.type)) out.Mark(127);
  if (SecondFarmingVariant(f.type)) out.Mark(128);
  if (fishing) {
    out.Text(126, FieldText(c.doc, kVarFishBoat));
    out.Text(127, FieldText(c.doc, kVarLicence));
  }
  // The farm areas in acres; the reader converts hectares and holds every
  // area within the range of the integer it reads.
  int64_t areas[2] = {0, 0};
  if (c.doc) ReadStatementFarmAreas(c.doc, areas);
  for (int i = 0; i < 2; ++i) {
    if (areas[i] == 0) continue;
    out.Text(static_cast<uint16_t>(124 + i), std::to_string(areas[i]));
  }
  out.Text(113, w.businessNumber ? w.businessNumber : "");
  out.Text(101, ClientText(c.doc, kClientTextSin));
  out.Text(102, f.startText);
  out.Text(103, f.endText);
  out.Mark(f.lastPeriod ? 104 : 105);
  out.EndGroup(1000);
}

// The rental summary of group 1200.
void WriteRentalSummary(const FieldsContext& c, bool page, bool filing) {
  const StatementFigures& f = c.f;
  const FieldOut& out = c.out;
  const int64_t* t1 = f.t1.amount;
  const double s = f.share;
  if (page) out.Put(920, f.expenses);
  if (filing) out.FiledNetIncome(9369, f.incomeBeforeAdjustments);
  const int64_t recapture = ApplyRate(t1[kCcaRecapture], s);
  const int64_t terminalLoss = ApplyRate(t1[kCcaTerminalLoss], s);
  const int64_t allowance = ApplyRate(t1[kCcaClaimed] + f.partnershipAdjustments, s);
  if (page) {
    int64_t x = f.shareOfIncome;
    out.Put(820, x);
    out.Put(9945, f.partnershipExpenses);
    x -= f.partnershipExpenses;
    out.Put(822, x);
    out.Put(9947, recapture);
    x += recapture;
    out.Put(824, x);
    out.Put(9948, terminalLoss);
    x -= terminalLoss;
    out.Put(826, x);
    x -= allowance;
    out.Put(827, x);
    x -= f.netIncome;
    out.Put(9943, x);
  }
  if (filing && !page) {
    out.Put(9945, f.partnershipExpenses);
    out.Put(9947, recapture);
    out.Put(9948, terminalLoss);
  }
  out.Put(9936, allowance);
  if (filing) out.FiledNetIncome(9946, f.netIncome);
  if (page) {
    out.PutAlways(9946, f.netIncome);
    out.EndGroup(1200);
  }
}

// The summary of group 1200 of the other statement types.
void WriteBusinessSummary(const FieldsContext& c, bool page, bool filing) {
  const StatementFigures& f = c.f;
  const FieldOut& out = c.out;
  const bool farming = c.work.farming != 0;
  out.Put(9936, f.t1.amount[kCcaClaimed]);
  out.Put(9935, f.t1.amount[kCcaEligibleAllowance]);
  out.Put(farming ? 9898 : 9368, f.expenses);
  if (page) out.Put(2812, f.expenses);
  const uint16_t netField = farming ? 9899 : 9369;
  if (filing) out.FiledNetIncome(netField, f.incomeBeforeAdjustments);
  else out.Signed(netField, f.incomeBeforeAdjustments);
  if (page) out.EndGroup(1200);
}

// Group 1250: from the income before adjustments to the net income.
void WriteNetIncomeGroup(const FieldsContext& c, bool page, bool filing) {
  const StatementFigures& f = c.f;
  const StatementWork& w = c.work;
  const FieldOut& out = c.out;
  out.BeginGroup(1250);
  if (w.farming) {
    const int64_t a3 = c.doc ? stmtread::SumWithCode(c.doc, kVarInventoryAdj, 3, nullptr) : 0;
    out.Put(9941, f.inventoryAdjustment);
    out.Put(9942, a3);
    if (page) out.Put(819, f.incomeBeforeAdjustments + a3 + f.inventoryAdjustment);
  }
  if (page) {
    if (w.commission || w.other) out.Put(28237, f.incomeBeforeAdjustments);
    out.Put(820, f.shareOfIncome);
    out.Put(826, f.partnershipIncome);
    out.Put(827, f.partnershipAdjustments - f.programAdjustments);
    out.Put(822, f.beforeWorkSpace);
  }
  out.Put(9943, f.partnershipExpenses);
  out.Put(9945, f.workSpaceClaim);
  if (page && w.professional) out.Put(8236, w.workInProgress[0] - w.workInProgress[1]);
  if (filing) {
    // A net income under a dollar in size is filed as one dollar; any other
    // is filed as it is, a loss included.
    const int64_t n = f.netIncome;
    if (n >= kLeastFiledAmount || n <= -kLeastFiledAmount) out.FiledNetIncome(9946, n);
    else out.PutAlways(9946, kLeastFiledAmount);
  }
  if (page) out.PutAlways(9946, f.netIncome);
  out.EndGroup(1250);
}

// The vehicle page of the federal statement form of type; null when the
// type has none.
const char* FederalVehiclePage(int32_t type) {
  switch (type) {
    case 1:
    case 3: return "SB3";
    case 2: return "SA7";
    case 4: return "SB2";
    case 5:
    case 8: return "SB4";
    default: return nullptr;
  }
}

// ---- Quebec forms ----

// The code of the Quebec summary's field 907 for the person value.
const char* SummaryPersonCode(uint32_t value) {
  switch (value) {
    case 1: return "PA";
    case 2: return "PB";
    case 3: return "PC";
    case 6: return "P7";
    case 7: return "P8";
    default: return nullptr;
  }
}

// Writes the part of number before letters at field and the part after it
// at secondField; nothing when number does not hold the letters.
void SplitNumberAt(const FieldOut& out, const std::string& number, const char* letters, uint16_t field,
                   uint16_t secondField) {
  const size_t at = number.find(letters);
  if (at == std::string::npos) return;
  out.Text(field, number.substr(0, at));
  out.Text(secondField, number.substr(at + std::strlen(letters)));
}

// A co-owner's address group, read from the group that follows its entry;
// the walk of the entries goes on from the entry.
struct CoOwnerAddress {
  std::string firstName, street, city, postCode;
  int32_t province = 0;
};

CoOwnerAddress ReadCoOwnerGroup(cClientDocBase* doc) {
  CoOwnerAddress a;
  const uint32_t at = doc->LastItemPosition();
  if (doc->IsGroupStart()) {
    auto text = [doc](uint16_t code) {
      if (!doc->FindField(code, kFindRestart | kFindInGroup)) return std::string();
      const FieldValue* v = doc->CurrentItem();
      return v->value ? std::string(v->value, strnlen(v->value, v->valueTextLength)) : std::string();
    };
    a.firstName = text(kVarFirstName);
    a.street = text(kVarStreetM);
    a.city = text(kVarCityM);
    if (doc->FindField(kVarProvinceM, kFindRestart | kFindInGroup)) a.province = doc->CurrentItem()->integer;
    a.postCode = text(kVarPostCodeM);
  }
  doc->Seek(at);
  if (a.province == 0 && doc->PersonIntegers()) a.province = doc->PersonIntegers()[kClientCodeProvince];
  return a;
}

// The co-owners of a rental property (page or summary).
void WriteCoOwners(const FieldsContext& c, int32_t b, bool page, bool summary) {
  const FieldOut& out = c.out;
  cClientDocBase* doc = c.doc;
  if (!doc) return;
  int32_t k = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarBusPartner, mode);
       mode = kFindNext | kFindInSection) {
    if (summary && k >= 2) break;
    const FieldValue v = *doc->CurrentItem();
    double rate = v.number;
    if (!(rate > 0.0)) rate = 0.0;
    if (rate > 1.0) rate = 1.0;
    const std::string name = Companion(v);
    const CoOwnerAddress a = ReadCoOwnerGroup(doc);
    if (page) {
      char line[256];
      std::snprintf(line, sizeof line, "%.30s %.30s, %.30s, %.30s (%s) %.10s", a.firstName.c_str(), name.c_str(),
                    a.street.c_str(), a.city.c_str(), ProvinceText(a.province), a.postCode.c_str());
      out.Text(static_cast<uint16_t>(b + 950), line);
      if (k == 0) out.Int(static_cast<uint16_t>(b + 151), 51);
      if (k == 1) out.Int(static_cast<uint16_t>(b + 951), 56);
    }
    const int32_t o = summary ? 5 * k : 0;
    out.Int(static_cast<uint16_t>(b + 51 + o), WholePercent(rate));
    ++k;
  }
  if (page && k < 2) {
    for (int32_t value = 51 + 5 * k; value < 61; value += 5) out.Int(static_cast<uint16_t>(b + 151), value);
  }
}

// The TP-128 summary of a rental statement.
void WriteTp128Summary(const FieldsContext& c, int32_t b, bool page, bool filing) {
  const StatementFigures& f = c.f;
  const FieldOut& out = c.out;
  auto at = [b](int32_t n) { return static_cast<uint16_t>(b + n); };
  const int64_t recapture = f.t1.amount[kCcaRecapture];
  const int64_t terminalLoss = f.t1.amount[kCcaTerminalLoss];
  const int64_t n2 = f.shareOfIncome;
  const int64_t pe = f.partnershipExpenses;
  if (page) {
    out.BeginGroup(1200);
    out.Put(at(371), f.incomeBeforeAdjustments);
    out.Put(at(374), n2 - pe);
    out.Put(at(376), recapture - pe + n2);
    out.Put(at(378), recapture - pe - terminalLoss + n2);
  }
  if (out.Signed(at(372), n2) != 0) {
    // The expense detail lines of the page; without a page the rental's
    // details are written once, after the summary.
    if (page) c.PartnershipLines(kPartnershipExpenses, c.output);
  } else {
    out.Put(at(373), pe);
  }
  if (filing && c.doc) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(c.doc, kVarPartnerExp, mode);
         mode = kFindNext | kFindInSection) {
      if (out.Description("37A", Companion(*c.doc->CurrentItem()), 70)) break;
    }
  }
  out.Put(at(375), recapture);
  out.Put(at(377), terminalLoss);
  if (page) out.EndGroup(1200);

  // The totals of all rental statements, on the last one.
  const char* last = c.set->lastRentalId;
  if (last && f.identifier && std::strcmp(last, f.identifier) == 0) {
    const int64_t* r = CurResults;
    const int64_t cca = r[kResQueRentalCcaPlusEligible];
    const int64_t partnership = r[kResQueRentalNetIncomePartnership];
    const int64_t offset = r[kResOffsetAddedNegativeTp1];
    const int64_t line136 = r[kQueLine136];
    if (page) out.BeginGroup(1401);
    out.Signed(at(390), cca - partnership - offset + line136);
    out.Put(at(391), partnership);
    if (page) {
      out.Put(at(392), cca - offset + line136);
      out.Put(at(393), cca - offset);
      out.PutAlways(at(394), line136);
      out.EndGroup(1401);
    } else {
      out.Signed(at(394), line136);
    }
  }

  if (page) out.BeginGroup(1400);
  c.CcaRows(kCcaRentalQuebecPage | (c.quebecView ? kCcaQuebecRental : 0));
  if (page) {
    out.EndGroup(1400);
    out.BeginGroup(1500);
  }
  out.Put(at(600), FieldAmount(c.doc, kVarDebts));
  if (page) out.EndGroup(1500);
}

// The TP-80 summary of the other statements.
void WriteTp80Summary(const FieldsContext& c, int32_t b, bool page, bool summary, bool filing, int64_t meals,
                      int64_t gross) {
  const StatementFigures& f = c.f;
  const StatementWork& w = c.work;
  const FieldOut& out = c.out;
  auto at = [b](int32_t n) { return static_cast<uint16_t>(b + n); };
  if (filing && (w.other || w.commission || w.professional) && c.doc) {
    int32_t entry = 0;
    for (int32_t mode = kFindRestart | kFindInSection; entry < 4 && stmtread::Find(c.doc, kVarPartnerExp, mode);
         mode = kFindNext | kFindInSection, ++entry) {
      const FieldValue& v = *c.doc->CurrentItem();
      const std::string name = Companion(v);
      if (v.secondAmount == 0 || name.empty()) continue;
      char code[4];
      std::snprintf(code, sizeof code, "48%c", static_cast<char>('A' + entry));
      out.Description(code, name, 70);
    }
  }
  if (page) {
    out.Put(at(250), f.incomeBeforeAdjustments);
    out.EndGroup(1050);
    out.BeginGroup(1450);
  }
  if (filing && out.w) out.w->WriteTiaNonZero("25T", f.incomeBeforeAdjustments, nullptr);
  out.Put(at(252), f.partnershipIncome + f.shareOfIncome + f.partnershipAdjustments);
  if (page || summary) out.Put(at(254), f.partnershipExpenses);
  if (page) out.Put(at(256), f.beforeWorkSpace);
  if (page || summary) out.Put(at(258), f.workSpaceClaim);
  if (page) out.Put(at(260), f.beforeWorkSpace - f.workSpaceClaim);
  out.Put(at(262), f.tp802);
  if (summary) out.Put(at(264), f.netIncome);
  if (page) {
    out.PutAlways(at(264), f.netIncome);
    out.EndGroup(1450);
  }

  c.VehicleChart();
  if (page) out.BeginGroup(1400);
  c.CcaRows(kCcaOrdinary);
  if (page) {
    out.EndGroup(1400);
    out.BeginGroup(1410);
  }
  if (page || summary) WritePartnerList(c.set, f.incomeBeforeAdjustments, c.farmingOrFishing ? 1 : 0);
  if (page) out.EndGroup(1410);
  c.PartnershipLines(kPartnershipExpensesAdjustments, c.output);
  c.WorkSpace();
  if (page) {
    out.BeginGroup(4000);
    out.EndGroup(4000);
  }
  LimitQuebecMeals(c.output, meals, gross, &f.start, &f.end);
  if ((f.type == 1 || f.type == 2 || f.type == 3) && !filing) outQuebecLeasing(c.ctx, false);
}

}  // namespace

void WriteFederalStatementFields(cStatementSet* set, const StatementFigures& f) {
  if (!set || !set->context) return;
  uint32_t output = f.output & (kStmtOutFederalPage | kStmtOutFederalFiling);
  if (f.scheduleOnly == 1) output &= kStmtOutFederalPage;
  if (output == 0) return;
  const FieldsContext c(set, f, output);
  const StatementWork& w = c.work;
  const FieldOut& out = c.out;
  const bool page = (output & kStmtOutFederalPage) != 0;
  const bool filing = (output & kStmtOutFederalFiling) != 0;
  const bool program = w.programFarmingFederal != 0;
  const bool rental = w.rental != 0;

  // The program farming vehicle page.
  if (program && f.vehicles.amount[kVehNetOther] != 0 && out.w) {
    out.w->BeginPage("SB1", 0, 0);
    c.VehicleChart();
    out.w->EndPage();
  }

  if (page) {
    RaiseFederalFormCount(c);
    WriteStatementHeading(set, f.type, f.identifier, output, f.share, f.endText, c.PageIndex());
    if (!program) WriteFederalIdentification(c);
  }
  if (rental) WritePartnerList(set, f.incomeBeforeAdjustments, c.farmingOrFishing ? 1 : 0);

  if (!program) {
    int64_t gross = 0, profit = 0;
    c.IncomeLines(&gross, &profit);
    if (page) {
      out.BeginGroup(1200);
      out.Put(19659, gross);
    }
    c.ExpenseLines(nullptr);
    if (rental) WriteRentalSummary(c, page, filing);
    else WriteBusinessSummary(c, page, filing);
  }

  if (!rental && !program) {
    WriteNetIncomeGroup(c, page, filing);
    c.PartnershipLines(kPartnershipAll, output);
    if (page) {
      c.WorkSpace();
      const int64_t a3 = c.doc ? stmtread::SumWithCode(c.doc, kVarInventoryAdj, 3, nullptr) : 0;
      WritePartnerList(set, f.incomeBeforeAdjustments + a3 + f.inventoryAdjustment, c.farmingOrFishing ? 1 : 0);
    }
    out.BeginGroup(2100);
    outEquityTotals(set, output);
    out.EndGroup(2100);
  }

  // The capital cost allowance schedules.
  const uint32_t rentalBit = rental && c.quebecView ? kCcaQuebecRental : 0;
  auto schedule = [&](uint32_t group, std::initializer_list<uint32_t> selections, bool partXVII = false) {
    if (page) out.BeginGroup(group);
    for (uint32_t selection : selections) c.CcaRows(selection | rentalBit, partXVII);
    if (page) out.EndGroup(group);
  };
  schedule(1400, {0xec01});
  if (c.farmingOrFishing) schedule(1450, {0xec01}, true);
  if (program) {
    bool hasLimit = false;
    const int64_t limit = FieldAmount(c.doc, kVarHomeLimitOv, &hasLimit);
    const int64_t carryForward = FieldAmount(c.doc, kVarHomeOfficeCf);
    int64_t claim = 0;
    CalcHomeOfficeClaim(set, output, hasLimit ? limit : f.beforeWorkSpace - carryForward, &claim, f.t3);
  }
  schedule(1500, {0xec04});
  schedule(1600, {0xec08});
  schedule(1700, {0xec10});
  schedule(1800, {0xec20});
  schedule(1900, {0xec40, 0xec80});
  if (w.farming) schedule(1950, {0xed00, 0xee00});
  if (f.class49or51 && !program && !rental && page) {
    schedule(6400, {0xec01});
    schedule(8000, {0xec01});
  }

  if (program) {
    out.BeginGroup(2100);
    outEquityTotals(set, output);
    out.EndGroup(2100);
  }
  if (rental) c.PartnershipLines(kPartnershipExpenses, output);

  // A farming statement prints its TP-80.2 page with its federal pages;
  // the Quebec pages of the other statements print theirs.
  if (page && !c.quebecView && w.farming) CalcTp802(1);

  // The vehicle page of the statement form.
  if (page && !c.quebecView && !program && !rental && out.w) {
    if (const char* code = FederalVehiclePage(f.type)) {
      out.w->BeginPage(code, 0, 0);
      c.VehicleChart();
      out.w->EndPage();
    }
  }
}

void WriteQuebecStatementFields(cStatementSet* set, const StatementFigures& f) {
  if (!set || !set->context) return;
  uint32_t output = f.output & (kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary);
  if (f.scheduleOnly == 1) output &= kStmtOutQuebecPage | kStmtOutQuebecSummary;
  if (output == 0) return;
  const StatementWork& w = set->work;
  const bool rental = w.rental != 0;
  if (rental && set->context->residencyBit != 0) return;
  const FieldsContext c(set, f, output);
  const FieldOut& out = c.out;
  cClientDocBase* doc = c.doc;
  const bool page = (output & kStmtOutQuebecPage) != 0;
  const bool summary = (output & kStmtOutQuebecSummary) != 0;
  const bool filing = (output & kStmtOutQuebecFiling) != 0;
  const int32_t b = w.quebecFieldBase;
  auto at = [b](int32_t n) { return static_cast<uint16_t>(b + n); };
  const char* sin = ClientText(doc, kClientTextSin);

  if (page) RaiseFormCount(c.ctx, rental ? kFormCountTp128 : kFormCountTp80);
  if (page || summary) {
    WriteStatementHeading(set, f.type, f.identifier, output, f.share, f.endText, c.PageIndex());
    if (summary) {
      if (const char* code = SummaryPersonCode(c.ctx->secondStatus)) {
        if (out.w) out.w->PutCode(907, code);
      }
      out.Text(2, ClientText(doc, kClientTextLastName));
      out.Text(200, ClientText(doc, kClientTextFirstName));
      out.Sin(500, sin);
    }
    if (page) {
      out.BeginGroup(1000);
      PutCertificationField(out.w, 7000, 1);
    }
  }

  // Kind marks.
  if (w.other) out.Mark(at(6));
  if (w.professional) out.Mark(at(7));
  if (w.commission) out.Mark(at(8));

  // Identification.
  if (rental) {
    if (page) {
      out.Text(1001, ClientText(doc, kClientTextLastName));
      out.Text(1002, ClientText(doc, kClientTextFirstName));
      out.Text(1011, sin);
      out.Int(at(36), WholePercent(w.ownUseShare));
    }
    if (summary) {
      out.Sin(1011, sin);
      if (w.ownUseShare > 0.0000001) out.Int(at(36), WholePercent(w.ownUseShare));
    }
    if (w.units != 0) out.Int(at(34), w.units);
    if (f.lastPeriod) out.Mark(at(32));
    if (f.firstYear) out.Mark(at(33));
  } else {
    out.Text(at(28), f.startText);
    out.Text(at(30), f.endText);
    if (page) out.Mark(f.lastPeriod ? at(32) : at(932));
    if (summary && f.lastPeriod) out.Text(at(32), "1");
    out.Text(at(34), IndustryCodeText(doc));
  }
  out.Int(at(38), WholePercent(f.share));
  if (!rental) {
    out.Sin(at(21), sin);
    std::string number = FieldText(doc, kVarQueIdent);
    if (!number.empty()) ConvertText(number.data(), 0);
    const std::string participant = w.pinQuebec ? w.pinQuebec : "";
    if (summary) {
      SplitNumberAt(out, number, "TQ", at(22), at(922));
      SplitNumberAt(out, participant, "SP", at(24), at(924));
    } else {
      out.Text(at(22), number);
      out.Text(at(24), participant);
    }
    out.Text(at(14), f.identifier ? f.identifier : "");
    if (page) out.Text(at(15), w.mainProduct ? w.mainProduct : "");
  }

  // The address of the business or property.
  {
    char civic[11];
    char street[62];
    SplitCivicNumber(w.street, civic, sizeof civic - 1, street, sizeof street - 1);
    out.Text(at(16), civic);
    out.Text(at(916), street);
    out.Text(at(816), w.apartment ? w.apartment : "");
    out.Text(at(18), w.city ? w.city : "");
    out.Text(at(918), ProvinceText(w.provinceCode));
    out.Text(at(20), w.postalCode ? w.postalCode : "");
  }
  if (filing && f.lastPeriod) out.Text(at(32), "1");

  if (rental && (page || summary)) WriteCoOwners(c, b, page, summary);

  outBalanceSheet(set, output);
  if (page) out.EndGroup(1000);

  // Income and expense lines.
  int64_t gross = 0, profit = 0, meals = 0;
  c.IncomeLines(&gross, &profit);
  if (page) {
    out.BeginGroup(1050);
    out.Put(at(148), profit);
  }
  c.ExpenseLines(&meals);

  if (rental) WriteTp128Summary(c, b, page, filing);
  else WriteTp80Summary(c, b, page, summary, filing, meals, gross);
  if (rental && !page) c.PartnershipLines(kPartnershipExpenses, output);
  if (!w.farming) {
    if (page) CalcTp802(1);
    if (filing) CalcTp802(8);
  }
}
