/*
 * Computes the capital cost allowance of one statement's class and vehicle records for one
 * jurisdiction, and writes its rows, detail lists and totals. CalcCcaSchedule walks the markers
 * and hands a Record for each to ComputeRecord, which reads the group, scales it into Figures,
 * derives claim and closing balance, and adds to the totals. Run carries row counts and written
 * totals from record to record until WriteClosing. The class list must be collected first, because
 * records find their entries by marker position. A restriction run also needs the shares
 * SpreadCcaLimit stored, which rest on an earlier collecting pass.
 */
#include "statements/cca/ccaschedule.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/cca/ccadocument.h"
#include "statements/netincome.h"
#include "statements/statementmethod.h"

namespace {

// Statement types as the schedule groups them.
constexpr int32_t kTypeRental = 7;
constexpr int32_t kTypeEmployment = 6;
constexpr int32_t kTypeFishing = 4;

enum class StatementKind { kRental, kEmployment, kFarming, kFishing, kOther };

// Any type not named here becomes kOther, which is computed like a plain business statement with
// room for six rows. The farming codes must stay the same as in IsFarmingType of the class list.
StatementKind KindOf(int32_t type) {
  switch (type) {
    case kTypeRental: return StatementKind::kRental;
    case kTypeEmployment: return StatementKind::kEmployment;
    case 5: case 8: case 17: case 18: case 23: case 24: return StatementKind::kFarming;
    case kTypeFishing: return StatementKind::kFishing;
    default: return StatementKind::kOther;
  }
}

// Selection flags.
constexpr uint32_t kSelRows = 0x0001;         // count the rows, add to the totals and write
constexpr uint32_t kSelAdjustments = 0x0002;  // UCC adjustments into the written total
constexpr uint32_t kSelType2 = 0x0400;        // CCA types 2, 55 and 56
constexpr uint32_t kSelOrdinary = 0x0800;     // CCA type 1 and the other types
constexpr uint32_t kSelBusinessUse = 0x1000;  // apply the business-use proportion
constexpr uint32_t kSelType3 = 0x2000;
constexpr uint32_t kSelVehicles = 0x4000;
constexpr uint32_t kSelClasses = 0x8000;

// Output flags.
constexpr uint32_t kOutFederal = 0x02;
constexpr uint32_t kOutQuebec = 0x08;
constexpr uint32_t kOutDetail = 0x10;
constexpr uint32_t kOutQuebecFiling = 0x20;
constexpr uint32_t kOutSummary = 0x40;
constexpr uint32_t kOutRows = 0x6a;
constexpr uint32_t kOutFullRow = kOutFederal | kOutQuebec;
constexpr uint32_t kOutNumbered = kOutQuebecFiling | kOutSummary;
constexpr uint32_t kOutDetails = kOutDetail | kOutFederal;

// Pass flags.
constexpr uint32_t kPassCollect = 0x001;
constexpr uint32_t kPassRestriction = 0x100;

// A record whose business factor is below this is dropped before anything is scaled, which also
// keeps the collecting pass from dividing by a factor of zero.
constexpr double kMinimumFactor = 0.00000001;
constexpr double kRestrictionFactor = 0.0000001;
constexpr double kGainFraction = 0.6666666666666666;
constexpr size_t kDescriptionWidth = 60;

// CECA companions.
constexpr int32_t kEligibleCompanion1 = 1;
constexpr int32_t kEligibleCompanion2 = 2;
// Kilometres companions.
constexpr int32_t kBusinessKilometres = 1;
constexpr int32_t kTotalKilometres = 2;

constexpr int32_t kVehicleKind54 = 54;
// Given to the one vehicle a caller names by key, so that it takes the branch of types 2, 55 and
// 56 and needs kSelType2 to be computed.
constexpr int32_t kVehicleKeyedType = 55;

// The detail lists: the selection bit, dispositions or additions, the class
// group and the first field (0: only the written total).
struct DetailList {
  // WriteDetails uses the first list whose bit is set, while WriteClosing writes the total for
  // each bit set, so a run should select one list.
  uint32_t bit;
  bool dispositions;
  char group;
  int32_t base;
  uint16_t totalField;
};
constexpr DetailList kDetailLists[] = {
    {0x0004, false, 'E', 40, 9925},  {0x0008, false, 'B', 50, 9927}, {0x0010, true, 'E', 60, 9926},
    {0x0020, true, 'B', 70, 9928},   {0x0040, false, 'L', 0, 9923},  {0x0080, true, 'L', 0, 9924},
    {0x0100, false, 'C', 0, 9929},   {0x0200, true, 'C', 0, 9930},
};

int64_t Nonnegative(int64_t x) { return x > 0 ? x : 0; }

// Field writes that do nothing without a writer, and amounts written only
// when not 0 where the row says so.
class RowWriter {
 public:
  explicit RowWriter(cFormWriter* w) : w_(w) {}
  void Amount(int32_t field, int64_t amount) {
    if (w_) w_->PutAmount(static_cast<uint16_t>(field), amount);
  }
  void AmountIfAny(int32_t field, int64_t amount) {
    if (amount != 0) Amount(field, amount);
  }
  void Int(int32_t field, int32_t value) {
    if (w_) w_->PutInt(static_cast<uint16_t>(field), value);
  }
  // A width of 0 takes the whole text; otherwise the text is cut at width bytes. An empty text
  // writes no field.
  void Text(int32_t field, const char* text, size_t width = 0) {
    if (!w_ || !text) return;
    const size_t n = width ? strnlen(text, width) : std::strlen(text);
    if (n) w_->PutText(static_cast<uint16_t>(field), text, static_cast<uint32_t>(n));
  }
  // For text that comes with its own length, so no terminating NUL is needed.
  void TextN(int32_t field, const char* text, uint32_t length) {
    if (w_ && text && length) w_->PutText(static_cast<uint16_t>(field), text, length);
  }
  void Code(int32_t field, const char* code) {
    if (w_) w_->PutCode(static_cast<uint16_t>(field), code);
  }

 private:
  cFormWriter* w_;
};

// A null result is normal: the run then computes and collects without writing any field.
cFormWriter* WriterOf(cClientCtx* ctx) { return ctx && ctx->writerSlot ? *ctx->writerSlot : nullptr; }

CcaClassEntry* FindEntry(CcaClassList* list, uint32_t key) {
  for (int32_t i = 0; i < list->count; ++i) {
    if (list->entries[i].key == key) return &list->entries[i];
  }
  return nullptr;
}

// The raw figures of one class record.
struct Record {
  uint32_t key = 0;
  int32_t classCode = 10;    // the class computed (12 under Class12-Que)
  int32_t enteredClass = 10; // the class entered: decides the proration
  int32_t ccaType = 1;
  bool vehicle = false;
  bool partXVII = false;
  bool quebecClass12 = false;
  double factor = 1.0;
  const char* description = "";
  const char* purchaseDate = "";
  const char* disposalDate = "";
  int64_t uccOpen = 0;
  int64_t additions = 0;
  int64_t adjustUcc = 0;
  int64_t adjustCurrent = 0;
  int64_t proceeds = 0;
  // The first proceeds item alone decides whether an eligible capital record counts as a disposal;
  // the amounts use the sum in proceeds.
  int64_t firstProceeds = 0;
  int64_t dispositionCosts = 0;
  int64_t costDisposed = 0;
  int64_t eligible1 = 0;
  int64_t eligible2 = 0;
  int64_t exemptGains = 0;
  // Stands for no limit: it is a very large value, so taking the smaller of it and the claim
  // leaves the claim as it is.
  int64_t limit = kNotComputed;
  // The empty mark, not 0, means that nothing was entered, so an entered 0 is a real override. The
  // same holds for the two overrides below.
  int64_t recaptureOverride = kEmptyAmount;
  int64_t terminalLossOverride = kEmptyAmount;
  int64_t ccaOverride = kEmptyAmount;
  int64_t cost = 0;
  int64_t priorCca = 0;
  double rate = 0.0;
  int32_t liquidate = 0;
  int32_t restricted = 0;
  int32_t halfYearOverride = 0;
  int64_t businessKm = 0;
  int64_t totalKm = 0;
};

// Everything one schedule run shares between its records.
struct Run {
  const CcaScheduleArgs& a;
  CcaClassList* list;
  cClientCtx* ctx;
  cClientDoc* doc;
  RowWriter out;
  // Points at a spare block when the caller passes no totals, so the code that adds to it needs no
  // null test.
  CcaTotals* totals;
  StatementKind kind;
  int32_t j;             // jurisdiction index
  int32_t daysInYear;
  int32_t days;
  double personalShare;  // limited to 0..1
  // Counts the records that have figures, even in a run without output, and gives the row number;
  // rowsWritten counts only rows put on a form.
  int32_t rows = 0;
  int32_t rowsWritten = 0;
  // Sum of the claims on written rows or, in detail runs, of the listed items; WriteClosing prints
  // it.
  int64_t ordinaryTotal = 0;
  int64_t eligibleTotal = 0;

  bool Rental() const { return kind == StatementKind::kRental; }
  int32_t RowLimit() const { return Rental() ? 4 : 6; }
  int32_t NumberedRows() const { return Rental() ? 3 : 6; }
};

// Copies every figure out of the group at once, because each look-up replaces the document's
// current item. The class code must be final before the call, as the disposition result depends on
// it.
void ReadRecord(Run& run, CcaGroupReader& g, Record& rec) {
  int64_t* results = CurResults;
  rec.factor = g.Factor();
  rec.description = g.Text(kCcaFieldDescription);
  rec.purchaseDate = g.Text(kCcaFieldPurchaseDate);
  rec.disposalDate = g.Text(kCcaFieldDisposalDate);
  rec.uccOpen = g.Amount(kCcaFieldUccOpen, 0);
  if (results) results[kResCcaOpeningUcc] = rec.uccOpen;
  rec.additions = g.Sum(kCcaFieldAdditions);
  rec.adjustUcc = g.Sum(kCcaFieldAdjustUcc);
  rec.adjustCurrent = g.Sum(kCcaFieldAdjustCurrent);
  bool first = true;
  g.Each(kCcaFieldProceeds, [&](const FieldValue& f) {
    if (first) rec.firstProceeds = f.amount;
    first = false;
    rec.proceeds += f.amount;
    // Proceeds add up over all records in the results, while the opening UCC above is overwritten
    // by each record.
    if (results) results[kResCcaDispositionProceeds] += f.amount;
  });
  rec.dispositionCosts = g.Sum(kCcaFieldDispositionCosts);
  rec.costDisposed = g.Amount(kCcaFieldCostDisposed, 0);
  if (results && !IsEligibleCapitalClass(rec.classCode) && rec.proceeds > rec.costDisposed)
    results[kResCcaDispositionProceeds] += 1;
  g.Each(kCcaFieldEligibleCapital, [&](const FieldValue& f) {
    if (f.companionChoice == kEligibleCompanion1) rec.eligible1 += f.amount;
    if (f.companionChoice == kEligibleCompanion2) rec.eligible2 += f.amount;
  });
  rec.exemptGains = g.Amount(kCcaFieldExemptGains, 0);
  rec.limit = g.Amount(kCcaFieldLimit, kNotComputed);
  rec.recaptureOverride = g.Amount(kCcaFieldRecaptureOverride, kEmptyAmount);
  rec.terminalLossOverride = g.Amount(kCcaFieldTerminalLossOverride, kEmptyAmount);
  rec.ccaOverride = g.Amount(kCcaFieldOverride, kEmptyAmount);
  rec.cost = g.Amount(kCcaFieldCost, 0);
  rec.priorCca = g.Amount(kCcaFieldPriorCca, 0);
  if (const FieldValue* r = g.Find(kCcaFieldRate)) rec.rate = r->number;
  rec.liquidate = g.Integer(kCcaFieldLiquidate, 0);
  rec.restricted = g.Integer(kCcaFieldRestrict, 0);
  rec.halfYearOverride = g.Integer(kCcaFieldHalfYearOverride, 0);
  if (rec.vehicle) {
    // Several items of one kind are summed, so the ratio is taken later from the totals and not
    // item by item.
    g.Each(kCcaFieldKilometres, [&](const FieldValue& f) {
      if (f.companionChoice == kBusinessKilometres) rec.businessKm += f.integer;
      if (f.companionChoice == kTotalKilometres) rec.totalKm += f.integer;
    });
  }
  (void)run;
}

// The figures of one record after the factors.
struct Figures {
  double f = 0.0;  // business factor
  double t = 1.0;  // totals factor
  double s = 0.0;  // applied personal share
  double g = 0.0;  // f times the class factor
  // After scaling: A additions, P proceeds net of costs, K cost of what was disposed of, O opening
  // UCC, U and J the two adjustments, E1 and E2 the eligible capital amounts by companion, X
  // exempt gains.
  int64_t A = 0, P = 0, K = 0, O = 0, U = 0, J = 0, E1 = 0, E2 = 0, X = 0;
  // D is the disposal amount taken off the class, L terminal loss, R recapture. N, I, G and Q
  // serve eligible capital only: net amount, income part, gain, and the fraction of the gain that
  // is reported.
  int64_t D = 0, L = 0, R = 0, N = 0, I = 0, G = 0, Q = 0;
  // C is the claim, M the claim before limits and restrictions, Z the closing UCC.
  int64_t C = 0, M = 0, Z = 0;
  bool halfYear = false;
};

// Writes the detail list the selection flags pick, adding to the written
// total.
void WriteDetails(Run& run, CcaGroupReader& g, const Record& rec, const Figures& x) {
  const DetailList* list = nullptr;
  for (const DetailList& d : kDetailLists) {
    if (run.a.selection & d.bit) {
      list = &d;
      break;
    }
  }
  if (!list || CcaClassGroup(rec.classCode) != list->group) return;
  const bool straight = (CcaClassFlags(rec.classCode) & kCcaFlagStraightLine) != 0;
  // Straight-line classes keep their additions in a field of their own, where the companion holds
  // a number of years. That is why the companion is not used as a description for them below.
  const uint16_t field = list->dispositions ? kCcaFieldProceeds : straight ? kCcaFieldAdditionsStraight : kCcaFieldAdditions;
  // Lists with base 0 have no item fields; their items still go into the total.
  const bool write = (run.a.output & kOutFederal) && list->base != 0;
  g.Each(field, [&](const FieldValue& item) {
    if (write) {
      PutCcaClassLabel(run.list, static_cast<uint16_t>(list->base + 1), rec.classCode);
      const bool own = !straight && item.companion && item.companionLength && item.companion[0];
      if (own) {
        run.out.TextN(list->base + 2, item.companion, item.companionLength);
      } else {
        run.out.Text(list->base + 2, rec.description, kDescriptionWidth);
      }
      // An item of 1000 with factor 1 and a personal share of 0.25 is written as 1000, 250 and
      // 750, and 750 goes into the total.
      const int64_t a = ApplyRate(item.amount, rec.factor);
      run.out.AmountIfAny(list->base + 3, a);
      run.out.AmountIfAny(list->base + 4, ApplyRate(a, x.s));
      run.out.AmountIfAny(list->base + 5, ApplyRate(a, 1.0 - x.s));
    }
    run.ordinaryTotal += ApplyRate(item.amount, (1.0 - x.s) * rec.factor);
  });
}

void WriteEligibleBlock(Run& run, const Record& rec, const Figures& x) {
  RowWriter& o = run.out;
  o.Text(250, rec.description, kDescriptionWidth);
  o.AmountIfAny(251, rec.proceeds);
  o.AmountIfAny(252, ApplyRate(rec.proceeds, YearParams.EligibleCapitalFraction));
  o.AmountIfAny(253, x.E2);
  o.AmountIfAny(254, ApplyRate(x.E2, 0.5));
  o.AmountIfAny(255, x.E1);
  o.AmountIfAny(256, rec.costDisposed);
  o.AmountIfAny(257, x.K);
  o.AmountIfAny(258, x.N);
  o.AmountIfAny(259, x.E1 + x.E2);
  o.Amount(260, x.I);
  // The second half of the block is written only when the net amount is positive, the same
  // condition under which G and Q are computed.
  if (Nonnegative(x.N) != 0) {
    o.Amount(270, Nonnegative(x.N));
    o.AmountIfAny(276, ApplyRate(x.E2, 0.5));
    o.AmountIfAny(271, x.I);
    o.AmountIfAny(272, x.X);
    o.AmountIfAny(273, x.G);
    o.Code(274, "27");
    o.Amount(275, x.Q);
  }
}

// Writes the schedule row of the record (k: the kilometre ratio of the
// written totals).
void WriteRow(Run& run, const Record& rec, const Figures& x, double k) {
  const uint32_t out = run.a.output;
  RowWriter& o = run.out;
  // Part XVII records have a layout of their own, written on the federal page only, and leave
  // before the row numbering below.
  if (rec.partXVII) {
    if ((out & kOutFederal) && (rec.cost != 0 || x.C != 0 || rec.priorCca != 0)) {
      o.Text(10, rec.purchaseDate);
      o.Text(20, rec.description, kDescriptionWidth);
      o.Text(30, rec.disposalDate);
      o.Amount(40, rec.cost);
      o.Text(50, FormatRate(rec.rate, 4));
      o.Amount(60, x.C);
      o.Amount(70, x.C + rec.priorCca);
      // The row shows the claim as computed, while the written total takes it after the kilometre
      // ratio.
      run.ordinaryTotal += ApplyRate(x.C, k);
      ++run.rowsWritten;
    }
    return;
  }
  const bool counted = run.kind != StatementKind::kFishing && run.kind != StatementKind::kFarming;
  // Counts one reason for each row past the limit, so a rental statement with six classes counts
  // two. Farming and fishing statements are left out.
  if (counted && run.rows > run.RowLimit() && !run.a.quiet && (out & kOutQuebec) && run.ctx)
    run.ctx->AddCount(kCounterEfileQuebec, kReasonTooManyCcaClassesBusiness);
  // Outputs other than the two pages stop at the row limit; what is left out here is not in their
  // written total either.
  if (!(out & kOutFullRow) && run.rows > run.RowLimit()) return;

  const bool eligibleRow = IsEligibleCapitalClass(rec.classCode);
  const int32_t base = run.a.rowFieldBase;
  int32_t b = 0;
  if (eligibleRow) {
    b = 6000;
  } else {
    // Numbered outputs move 10 fields per row: with a field base of 2000, row 3 starts at 2020 and
    // its class number goes to 2421. Page outputs use the same fields for each row. If several
    // output flags are set, the last matching line decides.
    if (out & kOutSummary) b = base + 10 * run.rows - 10;
    if (out & kOutQuebec) b = base;
    if (out & kOutQuebecFiling) b = base + 10 * run.rows - 10;
    if (out & kOutFederal) b = 1000;
  }
  if ((out & kOutQuebec) && run.rows <= run.NumberedRows()) {
    // Rows 1 and 2 get 401 and 411, and row 4 gets 431. Row 3 gets the 421 that fits the series,
    // but in a different field.
    if (run.rows == 3) {
      o.Int(b + 450, 421);
    } else {
      o.Int(b + 400, 391 + 10 * run.rows);
    }
  }
  if (run.kind == StatementKind::kEmployment && (out & kOutFederal)) o.Text(101, rec.purchaseDate);
  if (out & kOutNumbered) {
    const int32_t number = CcaClassNumber(rec.classCode);
    if (number != 0 && !eligibleRow) o.Int(b + 401, number);
  } else {
    PutCcaClassLabel(run.list, static_cast<uint16_t>(b + 401), rec.classCode);
  }
  // An eligible capital row has no numbered fields; it only adds to the eligible total and the row
  // count in those outputs.
  if (!(eligibleRow && (out & kOutNumbered))) {
    o.AmountIfAny(b + 402, x.O);
    o.AmountIfAny(b + 403, x.A + x.U + x.J);
    o.AmountIfAny(b + 404, x.D);
  }
  if (out & kOutFullRow) {
    // With an opening of 1000, additions of 400 and disposals of 100, this is 1300; the half-year
    // part is (400 - 100) / 2 = 150, which leaves 1150 as the base shown.
    const int64_t before = x.O - x.D + x.U + x.J + x.A;
    o.AmountIfAny(b + 405, before);
    if (x.halfYear) {
      const int64_t h = Nonnegative(x.U + x.J + x.A - x.D) / 2;
      o.AmountIfAny(b + 406, h);
      o.AmountIfAny(b + 407, before - h);
    } else {
      o.AmountIfAny(b + 407, before);
    }
    if (CcaClassFlags(rec.classCode) & kCcaFlagDeclining) o.Int(b + 408, CcaClassRate(rec.classCode));
  }
  if (out & kOutNumbered) {
    // A claim of 0 is left out of the numbered outputs but printed on the pages.
    if (x.C != 0 && !eligibleRow) o.Amount(b + 409, x.C);
  } else {
    o.Amount(b + 409, x.C);
  }
  if (out & kOutFullRow) o.Amount(b + 410, x.Z);
  (eligibleRow ? run.eligibleTotal : run.ordinaryTotal) += ApplyRate(x.C, k);
  ++run.rowsWritten;
}

// Steps 5 to 14 of one record, on the document standing in its group.
void ComputeRecord(Run& run, CcaGroupReader& g, Record& rec) {
  const CcaScheduleArgs& a = run.a;
  // A record without an entry is logged and still computed; only the steps that store to the entry
  // or read from it are skipped.
  CcaClassEntry* entry = FindEntry(run.list, rec.key);
  if (!entry) GetErrorLog()->LogNumber(kCcaEntryMissingError, 4);

  // Quebec pass: a class computed as class 12 keeps its entered proration.
  if (run.j == 1 && g.Integer(kCcaFieldQuebecClass12, 0) == 1) {
    rec.classCode = kCcaClass12;
    rec.quebecClass12 = true;
    if (const FieldValue* d = g.Find(kCcaFieldQuebecClass12Deduction)) run.totals->amount[kCcaQuebecClass12] += d->amount;
  }
  // Must follow the class 12 switch above, because ReadRecord tests the class code.
  ReadRecord(run, g, rec);
  const int32_t code = rec.classCode;
  const uint32_t flags = CcaClassFlags(code);
  const bool eligible = IsEligibleCapitalClass(code);

  Figures x;
  // An override of 1 forces the half-year rule, any other nonzero value turns it off, and 0 leaves
  // it to the class table.
  x.halfYear = rec.halfYearOverride != 0 ? rec.halfYearOverride == 1 : (flags & kCcaFlagHalfYear) != 0;

  // Business factor, totals factor and personal share.
  const int32_t enteredType = run.kind == StatementKind::kEmployment ? 2 : rec.ccaType;
  int32_t type = enteredType;
  const double bp = a.businessProportion;
  if (type == 2 || type == 55 || type == 56) {
    x.f = (a.selection & kSelType2) ? 1.0 : 0.0;
    // A business proportion of 0 leaves the totals whole instead of
    // dividing by zero.
    if (run.Rental() && !(a.selection & kSelBusinessUse)) x.t = bp > 0.0 ? 1.0 / bp : 1.0;
  } else if (type == 3) {
    x.f = (a.selection & kSelType3) ? 1.0 : 0.0;
  } else {
    x.f = (a.selection & kSelOrdinary) ? ((a.selection & kSelBusinessUse) ? bp : 1.0) : 0.0;
    if (run.Rental()) {
      x.s = run.personalShare;
      // A business proportion of 0.8 and a personal share of 0.25 give a factor of 0.6.
      x.f *= 1.0 - x.s;
    }
    // All remaining types become 1, so later tests for type 1 cover them; type 54 can then be told
    // only by enteredType.
    type = 1;
  }
  // In the Quebec pass the kilometre ratio goes into the factor and so lowers every scaled figure.
  // The federal pass applies it only to the totals, further down. With 6000 of 20000 kilometres
  // the ratio is 0.3.
  if (run.j == 1 && rec.vehicle && type == 1 && rec.totalKm > 0) {
    x.f *= std::clamp(static_cast<double>(rec.businessKm) / static_cast<double>(rec.totalKm), 0.0, 1.0);
  }
  // Written as a negated comparison so that a NaN factor also leaves here.
  if (!(x.f >= kMinimumFactor)) return;
  if (CurResults) CurResults[kResCcaAdditions] = rec.additions;

  // Scaled amounts.
  x.g = x.f * rec.factor;
  // For eligible capital, the additions, proceeds and cost are cut by a further yearly fraction;
  // the opening balance, adjustments and eligible amounts are not.
  const double gp = eligible ? x.g * YearParams.EligibleCapitalFraction : x.g;
  x.A = ApplyRate(rec.additions, gp);
  x.P = ApplyRate(Nonnegative(rec.proceeds - rec.dispositionCosts), gp);
  x.K = ApplyRate(rec.costDisposed, gp);
  x.O = ApplyRate(rec.uccOpen, x.g);
  x.U = ApplyRate(rec.adjustUcc, x.g);
  x.J = ApplyRate(rec.adjustCurrent, x.g);
  x.E1 = ApplyRate(rec.eligible1, x.g);
  x.E2 = ApplyRate(rec.eligible2, x.g);
  x.X = ApplyRate(rec.exemptGains, x.g);
  const int64_t T = x.O + x.U + x.J + x.A;
  // Proceeds count only up to cost: 1200 received for something that cost 1000 takes 1000 off the
  // class. Eligible capital takes the full scaled proceeds.
  x.D = eligible ? x.P : std::min(x.P, x.K);
  // A liquidated class with 5000 in it and 3000 taken off leaves a terminal loss of 2000.
  x.L = rec.liquidate == 1 ? Nonnegative(T - x.D) : 0;
  const bool eligibleDisposal = eligible && rec.firstProceeds > 0;
  if (eligibleDisposal) {
    x.N = ApplyRate(x.E2, 0.5) + (x.P - x.K) + x.E1;
    x.I = std::min(x.N, x.E1 + x.E2);
    if (rec.liquidate == 1 && x.I < 0) x.L = -x.I;
    x.R = 0;
  } else {
    // If the disposal is 3000 and the class holds only 2500, the 500 beyond it is recaptured.
    x.R = Nonnegative(x.D - T);
  }
  // The class rules clear what the class does not allow. They come before the overrides, so an
  // entered terminal loss or recapture stands even for a class without that flag.
  if (!(flags & kCcaFlagTerminal)) x.L = 0;
  if (!(flags & kCcaFlagRecapture)) x.R = 0;
  if (rec.partXVII) x.L = x.R = 0;
  if (run.kind == StatementKind::kEmployment) x.L = 0;
  if (code == kCcaClass101) {
    // The ceiling includes sales tax at the client's province and is scaled like the additions it
    // is compared with. Capping them this late does no harm to L and R, since class 10.1 has
    // neither flag and both are already 0.
    const double salesTax = CcaSalesTaxFactor(run.ctx ? static_cast<int32_t>(run.ctx->province) : 0);
    x.A = std::min(x.A, ApplyRate(YearParams.CcaClass101Ceiling, x.f * salesTax * rec.factor));
  }
  if (rec.terminalLossOverride != kEmptyAmount) x.L = ApplyRate(rec.terminalLossOverride, x.g);
  // For eligible capital the override replaces the income. It has to come before the gain below,
  // which subtracts that income.
  if (rec.recaptureOverride != kEmptyAmount) {
    (eligible ? x.I : x.R) = ApplyRate(rec.recaptureOverride, x.g);
  }
  if (eligibleDisposal && x.N > 0) {
    // Continuing with N 160 and I 100, and no E2 or exempt gains, G is 60 and Q is 40.
    x.G = Nonnegative(ApplyRate(x.E2, 0.5) + x.N - (x.X + x.I));
    x.Q = ApplyRate(x.G, kGainFraction);
  }

  // Allowance.
  double rate = CcaClassRate(code) / 100.0;
  // Short periods lower the rate by days: 30 percent over 73 of 365 days is 6 percent. The entered
  // class decides, so a Quebec switch to class 12 does not change this choice.
  const int32_t entered = rec.enteredClass;
  if (entered != kCcaEligibleCapital && entered != kCcaEligibleCapital51 && entered != kCcaClassStraight14)
    rate = rate * run.days / run.daysInYear;
  int64_t C = 0;
  if (flags & kCcaFlagDeclining) {
    // Disposals are set against additions first, and only their excess reduces the opening
    // balance. An opening of 1000, additions of 400 and disposals of 100 give a net of 300.
    const int64_t net = Nonnegative(x.A - x.D);
    int64_t base = Nonnegative(x.O - Nonnegative(x.D - x.A));
    // With that net of 300 and the half-year rule, the base is 1000 + 150 = 1150, and 30 percent
    // of it is 345. A negative net change is not halved.
    if (x.halfYear && net + x.J > 0) {
      base += (net + x.J) / 2 + x.U;
    } else {
      base += net + x.U + x.J;
    }
    C = ApplyRate(Nonnegative(base), rate);
    // Class 10.1 claims half its rate on the opening balance in the year of disposal: 1000 at 30
    // percent gives 150.
    if (code == kCcaClass101 && rec.liquidate == 1) C = ApplyRate(x.O, rate * 0.5);
  }
  // Straight-line classes add up the entered yearly amounts and a yearly part of each addition
  // instead of applying a rate to a balance.
  if (flags & kCcaFlagStraightLine) {
    g.Each(kCcaFieldAnnualCca, [&](const FieldValue& f) {
      C += ApplyRate(f.amount, static_cast<double>(run.days) * rec.factor / run.daysInYear);
    });
    const bool half = x.halfYear;
    g.Each(kCcaFieldAdditionsStraight, [&](const FieldValue& f) {
      const int64_t item = ApplyRate(f.amount, rec.factor);
      const int32_t years = f.companionInteger;
      // An addition of 1200 over 4 years gives 300, or 150 under the half-year rule, then prorated
      // by days. Without a positive number of years nothing is claimed for it, but it still enters
      // the class.
      if (years > 0) {
        int64_t yearly = item / years;
        if (half) yearly /= 2;
        C += ApplyRate(yearly, static_cast<double>(run.days) / run.daysInYear);
      }
      x.A += item;
    });
  }
  if (CurResults) CurResults[kResCcaMaximum] = C;
  // A class that is emptied gives no allowance, since its balance becomes a terminal loss or
  // recapture; class 10.1 keeps the half-rate claim made above.
  if ((rec.liquidate == 1 || x.L != 0) && code != kCcaClass101) C = 0;
  // Part XVII ignores the class rate: a cost of 1000 at 0.25 would give 250, but with 900 claimed
  // before only 100 is left.
  if (rec.partXVII) C = ApplyRate(std::min(ApplyRate(rec.cost, rec.rate), Nonnegative(rec.cost - rec.priorCca)), x.g);
  // Kept before the limits so that the unclaimed total can be taken as M less C.
  x.M = C;
  // With a factor above 1, a limit near the no-limit value could overflow when scaled, so such a
  // limit is not applied.
  const bool noCeiling = x.g > 1.0 && static_cast<double>(rec.limit) > static_cast<double>(kNotComputed) / x.g;
  if (!noCeiling) C = std::min(C, ApplyRate(rec.limit, x.g));
  // The claim may not exceed what is left in the class; recapture is added so that an overdrawn
  // class counts as 0.
  if (!rec.partXVII && code != kCcaClass101) C = std::min(C, Nonnegative(x.O - x.D + x.U + x.J + x.A + x.R));
  if ((run.Rental() || run.kind == StatementKind::kFarming) && (a.passFlags & kPassRestriction) &&
      x.f > kRestrictionFactor && entry) {
    // The stored share is free of proportions and is scaled back here: a share of 800 with factor
    // 0.5 takes 400 off the claim.
    C = Nonnegative(C - ApplyRate(entry->restrictionShare[run.j], x.f));
  }
  // The claim override comes last and replaces the result of every limit and restriction above.
  if (rec.ccaOverride != kEmptyAmount) C = ApplyRate(rec.ccaOverride, x.g);
  x.C = C;

  // Closing UCC.
  x.Z = Nonnegative(x.O - x.C - x.D + x.U + x.J + x.A + x.R);
  if (rec.liquidate == 1 || x.L != 0 || (eligible && x.I != 0)) x.Z = 0;

  // Collecting pass.
  if ((a.passFlags & kPassCollect) && a.pass == 1 && entry) {
    const int32_t j = run.j;
    // Claims and balances are stored divided by the business factor, so runs with other
    // proportions can scale them again.
    entry->cca[j] = DivideByRate(x.C, x.f);
    entry->closingUcc[j] = DivideByRate(rec.partXVII ? rec.priorCca : x.Z, x.f);
    entry->groupFlag = a.groupFlag;
    // SpreadCcaLimit uses this factor to turn the stored claim into the part that counts against
    // its amount.
    entry->shareFactor = type == 1 ? (1.0 - run.personalShare) * bp : 1.0;
    entry->statementType = a.statementType;
    entry->restricted = rec.restricted;
    entry->liquidated = rec.liquidate == 1 ? 1 : 0;
    if (eligible) {
      entry->eligibleZero[j] = 0;
      entry->eligibleBalance[j] = DivideByRate(x.E2, x.f);
      entry->eligibleTotal[j] = DivideByRate(x.C + x.E1, x.f);
    }
    entry->halfYearOverride = rec.halfYearOverride == 0 ? 0 : rec.halfYearOverride == 1 ? 1 : 2;
    // Only set, not cleared, so that a federal pass does not erase what a Quebec pass stored.
    if (rec.quebecClass12) entry->quebecClass12 = 1;
  }

  // Totals.  The kilometre ratio is limited to 0 to 1 as in the Quebec
  // pass: more business than total kilometres must not multiply the claim.
  double k = 1.0;
  if (run.j == 0 && rec.vehicle && (type == 1 || enteredType == kVehicleKind54) && rec.totalKm > 0)
    k = std::clamp(static_cast<double>(rec.businessKm) / static_cast<double>(rec.totalKm), 0.0, 1.0);
  // Joins both corrections for the totals: a kilometre ratio of 0.3 and a totals factor of 2 give
  // 0.6.
  const double h = k * x.t;
  int64_t* t = run.totals->amount;
  // Leaves out the same entries, those with restricted 2, to which SpreadCcaLimit gives no share.
  if ((a.selection & kSelRows) && run.Rental() && rec.restricted != 2 && entry)
    t[kCcaRestrictedRental] += ApplyRate(x.C, h);
  if (a.selection & kSelAdjustments) run.ordinaryTotal += x.U + x.J;
  t[kCcaTerminalLoss] += ApplyRate(x.L, h);
  t[kCcaRecapture] += ApplyRate(x.R, h);
  t[eligible ? kCcaEligibleAllowance : kCcaClaimed] += ApplyRate(x.C, h);
  // A negative amount is not income; for a liquidated class it was turned into a terminal loss
  // above.
  if (x.I > 0) t[kCcaEligibleIncome] += ApplyRate(x.I, h);
  t[kCcaEligibleGain] += ApplyRate(x.Q, h);
  if (code == kCcaEligibleCapital51) t[kCcaClass51Gain] += ApplyRate(x.Q, h);
  t[kCcaUnclaimed] += ApplyRate(Nonnegative(x.M - x.C), h);

  // Schedule row and detail lists.
  const bool allZero = x.O == 0 && x.A == 0 && x.J == 0 && x.U == 0 && x.D == 0 && x.C == 0 && x.Z == 0 &&
                       rec.priorCca == 0 && rec.cost == 0;
  // Records without any figure, and code 48, take no row number, so the numbering on the form has
  // no gaps.
  if ((a.selection & kSelRows) && code != kCcaClassB4 && !allZero) {
    ++run.rows;
    if (a.output & kOutRows) WriteRow(run, rec, x, k);
  }
  if (a.output & kOutDetails) WriteDetails(run, g, rec, x);
  if (eligible && (x.I != 0 || x.Q != 0) && (a.output & kOutFullRow)) WriteEligibleBlock(run, rec, x);
}

// Step 15: the totals and the empty numbered rows.
void WriteClosing(Run& run) {
  const CcaScheduleArgs& a = run.a;
  RowWriter& o = run.out;
  // A nonzero row count lets the block run, but each total of 0 is still left out.
  if ((a.output & kOutFederal) && (a.selection & kSelRows) &&
      (run.ordinaryTotal != 0 || run.eligibleTotal != 0 || run.rows != 0)) {
    if (a.partXVII) {
      o.AmountIfAny(68, run.ordinaryTotal);
    } else {
      o.AmountIfAny(29935, run.eligibleTotal);
      o.AmountIfAny(29936, run.ordinaryTotal);
    }
  }
  if ((a.output & kOutDetails) && run.ordinaryTotal != 0) {
    for (const DetailList& d : kDetailLists) {
      if (a.selection & d.bit) o.Amount(d.totalField, run.ordinaryTotal);
    }
  }
  const int32_t base = a.rowFieldBase;
  if ((a.selection & kSelRows) && (a.output & kOutQuebec)) {
    // Goes on numbering where the written rows stopped; index counts from 0, so index 2 is row 3
    // with its separate field. After one rental row, rows 2 and 3 get 411 and 421.
    for (int32_t index = run.rows; index < run.NumberedRows(); ++index) {
      if (index == 2) {
        o.Int(base + 450, 421);
      } else {
        o.Int(base + 400, 401 + 10 * index);
      }
    }
    const int32_t field = base + (run.Rental() ? 500 : 460);
    // Once a row was written its total is printed even if 0; with no row a total of 0 is left out.
    if (run.rowsWritten > 0) {
      o.Amount(field, run.ordinaryTotal);
    } else {
      o.AmountIfAny(field, run.ordinaryTotal);
    }
  } else if ((a.selection & kSelRows) && (a.output & kOutQuebecFiling) && run.Rental() && run.ordinaryTotal != 0) {
    o.Amount(base + 500, run.ordinaryTotal);
  }
}

// The record markers a run looks for; 0 where the run looks for none.
void MarkersOf(const CcaScheduleArgs& a, StatementKind kind, uint16_t markers[2]) {
  // Must choose the same markers as the loop in CalcCcaSchedule, or NothingToSchedule could skip a
  // run that has records.
  const bool employment = kind == StatementKind::kEmployment;
  markers[0] = (a.selection & kSelClasses) && a.entryKey == 0
                   ? (employment ? kCcaFieldClassEmployment : a.partXVII ? kCcaFieldPartXVII : kCcaFieldClass)
                   : 0;
  markers[1] = (a.selection & kSelVehicles) ? (employment ? kCcaFieldVehicleEmployment : kCcaFieldVehicle) : 0;
}

// Whether the run would change nothing: it is not the run of one keyed
// vehicle, and every record marker it looks for is known absent from the
// statement (so it finds no record, adds nothing to the totals and writes
// no row).  Without a record its closing writes nothing either, but for the
// Quebec rows' numbers and total: totals and rows of 0 are not written.
// Its searches would only clear the document's current item, so the current
// item must be clear already; the rest of what they change lies in the
// run's own frame of the document.
bool NothingToSchedule(const CcaScheduleArgs& a, cClientDoc* doc) {
  // A Quebec page run has to go on even without records, because its closing writes the empty
  // rows' numbers.
  if (a.entryKey != 0 || ((a.selection & kSelRows) && (a.output & kOutQuebec))) return false;
  uint16_t markers[2];
  MarkersOf(a, KindOf(a.statementType), markers);
  for (const uint16_t marker : markers)
    if (marker != 0 && !stmtread::KnownAbsent(doc, marker)) return false;
  return stmtread::CurrentItemClear(doc);
}

}  // namespace

// A province outside the table, or one whose factor is 0, gets the factor for outside the
// provinces' table.
double CcaSalesTaxFactor(int32_t province) {
  const double factor =
      province >= 0 && province < kJurisdictionSlots ? YearParams.SalesTaxFactors[province] : 0.0;
  return factor > 0.0 ? factor : YearParams.CcaOutsideSalesTaxFactor;
}

// Returns what the writer reports for a text label, and 0 without a writer or for a code label. A
// code outside the table is written as its plain number.
int32_t PutCcaClassLabel(CcaClassList* list, uint16_t field, int32_t code) {
  cFormWriter* w = WriterOf(list ? list->context : nullptr);
  if (!w) return 0;
  const CcaClassInfo* c = CcaClassOf(code);
  if (c && c->isCode) {
    w->PutCode(field, c->label);
    return 0;
  }
  if (c) return static_cast<int32_t>(w->PutText(field, c->label, 0));
  char text[16];
  std::snprintf(text, sizeof text, "%d", code);
  return static_cast<int32_t>(w->PutText(field, text, 0));
}

void CalcCcaSchedule(const CcaScheduleArgs& args) {
  CcaClassList* list = args.list ? args.list : CurrentCcaClassList();
  cClientCtx* ctx = list->context;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return;
  // Tested before the frame is pushed, so an empty run leaves the document as it was.
  if (NothingToSchedule(args, doc)) return;
  CcaDocumentFrame frame(doc);
  if (!frame.Held()) return;

  CcaTotals spare{};
  // The fallback keeps the divisor of every proration above 0, and days is then limited to it, so
  // no proration exceeds 1.
  const int32_t daysInYear = YearParams.YearDayCount > 0 ? YearParams.YearDayCount : 365;
  // The values follow the order in which Run declares its fields; a new field there must be placed
  // with this list in mind.
  Run run{args,
          list,
          ctx,
          doc,
          RowWriter(WriterOf(ctx)),
          args.totals ? args.totals : &spare,
          KindOf(args.statementType),
          args.jurisdiction == 1 ? 1 : 0,
          daysInYear,
          std::clamp(args.days, 0, daysInYear),
          std::clamp(args.personalShare, 0.0, 1.0)};
  const bool employment = run.kind == StatementKind::kEmployment;

  // Class records come first and vehicles second in the same Run, so row numbers and totals
  // continue across both.
  for (int32_t recordKind = 0; recordKind < 2; ++recordKind) {
    const bool vehicle = recordKind == 1;
    uint16_t marker = 0;
    if (!vehicle) {
      if (!(args.selection & kSelClasses) || args.entryKey != 0) continue;
      marker = employment ? kCcaFieldClassEmployment : args.partXVII ? kCcaFieldPartXVII : kCcaFieldClass;
    } else {
      if (!(args.selection & kSelVehicles)) continue;
      marker = employment ? kCcaFieldVehicleEmployment : kCcaFieldVehicle;
    }

    if (vehicle && args.entryKey != 0) {
      // The caller stands in the group of the one vehicle to compute.
      Record rec;
      rec.key = args.entryKey;
      rec.vehicle = true;
      rec.ccaType = kVehicleKeyedType;
      // The reader is told it already stands in the group, so it does not look for a group start;
      // no seek is needed afterwards, as there is no walk to continue.
      CcaGroupReader g(doc, true);
      rec.classCode = rec.enteredClass = g.Integer(kCcaFieldVehicleClass, 10);
      ComputeRecord(run, g, rec);
      continue;
    }

    bool found = stmtread::First(doc, marker);
    NoteStatementSearch(doc, marker, found);
    for (; found; found = doc->FindField(marker, kFindNext | kFindInSection)) {
      // Position and value are taken before the group reader moves the document on; the position
      // is both the entry key and the place to resume from.
      const uint32_t at = doc->LastItemPosition();
      const int32_t markerValue = doc->CurrentItem()->integer;
      Record rec;
      rec.key = at;
      rec.vehicle = vehicle;
      rec.partXVII = !vehicle && marker == kCcaFieldPartXVII;
      CcaGroupReader g(doc);
      if (vehicle) {
        rec.ccaType = markerValue;
        rec.classCode = g.Integer(kCcaFieldVehicleClass, 10);
      } else {
        rec.classCode = markerValue;
        rec.ccaType = g.Integer(kCcaFieldType, 1);
      }
      // Copied before ComputeRecord, which may change classCode to class 12.
      rec.enteredClass = rec.classCode;
      ComputeRecord(run, g, rec);
      doc->Seek(at);  // go on after the marker
    }
  }
  WriteClosing(run);
}
