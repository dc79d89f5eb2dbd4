/*
 * Runs the calculation over a set of business statements and gathers the entries into line totals,
 * calculation totals, per-type rows, line sources and the reconciliation page. CalcStatements
 * sweeps the statements twice, in the federal view and for a Quebec filer also in the Quebec view,
 * and only then reads set->list. The flags choose which totals are rebuilt, and printFlag asks for
 * the page and the line sources. The summing helpers add onto entries of CurResults and onto the
 * type rows, so what a call rebuilds has to be zeroed before they run. The view is shared state in
 * the context: each step sets the one it needs, and CalcStatements puts the caller's view back at
 * the end.
 */
#include "statements/statementdriver.h"

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/settings.h"
#include "federal/linesources.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "clientdata/statementdata.h"
#include "statements/statementset.h"
#include "statements/statementtypes.h"

namespace {

// Keys of the overrides the driver applies (T1 line keys).
constexpr int32_t kOverrideReconciliationBase = 25672;        // entry 1664
constexpr int32_t kOverrideReconciliationBaseKind1 = 25675;   // entry 1666
constexpr int32_t kOverrideQuebecReconciliationAdd = 32031;   // entry 1098

// The reconciliation page of fiscal periods (T1139).
constexpr char kReconciliationPage[] = "S74";
// Also selects the word of the key area that counts reconciled entries: 4 * 43 = 172.
constexpr int kFormCountT1139 = 43;
constexpr uint16_t kFieldSin = 1;
constexpr uint16_t kFieldBusinessNumber = 180;
constexpr uint16_t kFieldPageTitle = 65001;
constexpr uint16_t kFieldContinuedCode = 969;
constexpr char kContinuedTitle[] = "T1139 (cont.)";
constexpr char kContinuedCode[] = "HB";
constexpr uint16_t kFieldNumberFirst = 110;
constexpr uint16_t kFieldNumberSecond = 160;
// Distance between the field numbers of the page's left and right columns.
constexpr uint16_t kColumnStep = 100;
// Half a column: the amounts of a non-calendar period sit 50 above those of the other kinds within
// the same column.
constexpr int32_t kFieldBaseStep = 50;
constexpr uint16_t kFieldNetInYear = 101;
constexpr uint16_t kFieldSecondNet = 102;
constexpr uint16_t kFieldTotal = 103;
constexpr uint16_t kFieldIncome = 108;
constexpr uint16_t kFieldAddition = 109;
constexpr uint16_t kFieldDeduction = 112;
constexpr uint16_t kFieldNet = 113;
constexpr uint16_t kMarkKind1 = 300;
constexpr uint16_t kMarkKind2 = 6673;
constexpr uint16_t kFieldSignDate = 303;
constexpr uint16_t kFieldDisplayName = 302;
constexpr int32_t kCounterTableReconciliation = 4;
constexpr int32_t kCounterReconciledStatement = 23;

// Fiscal-period kinds of an entry.
constexpr int32_t kPeriodCalendar = 0;
constexpr int32_t kPeriodNonCalendar = 1;
constexpr int32_t kPeriodCode5Or6 = 2;

// These two serve both as the view given to SetQuebecMode and as the index into the two-element
// amounts of an entry, so their values must suit both uses.
constexpr int kFederal = 0;
constexpr int kQuebec = 1;

// Tested with &, so either of the two flags is enough to clear and rebuild the Quebec lines.
constexpr uint32_t kDriverQuebecLines = kStmtCount | kStmtQuebecTotals;

// Restores the document view of the context on every way out.
class ViewGuard {
 public:
  // The view is read here, so the guard has to be built before the first SetView of the function
  // it protects.
  explicit ViewGuard(cClientCtx* context) : context_(context), view_(context ? context->quebecMode : 0) {}
  ~ViewGuard() {
    if (context_) context_->SetQuebecMode(static_cast<int32_t>(view_));
  }
  // A copy would restore the view a second time, at a moment of its own.
  ViewGuard(const ViewGuard&) = delete;
  ViewGuard& operator=(const ViewGuard&) = delete;

 private:
  // Not owned and may be null, in which case the guard does nothing; otherwise it must outlive the
  // guard.
  cClientCtx* context_;
  uint32_t view_;
};

void SetView(cClientCtx* context, int32_t view) {
  if (context) context->SetQuebecMode(view);
}

// True while the context stands in the Quebec view; no context counts as federal.
bool SecondValues(const cClientCtx* context) { return context && context->quebecMode != 0; }

// Looks at the return filed, not at the current view, so the answer stays the same while the
// sweeps switch views. The person's slot is consulted only for index 0 or 1, the slots the driver
// uses.
bool FilesQuebecReturn(const cStatementSet* set) {
  if (set->context && set->context->quebecReturn != 0) return true;
  return (CurrentPerson == 0 || CurrentPerson == 1) && PersonSlots[CurrentPerson].QuebecReturn != 0;
}

// Period kinds 1 and 2 count as reconciled. A calendar entry can still carry a reconciliation
// addition, so callers that care test that amount separately.
bool Reconciled(const StatementEntry& e) {
  return e.fiscalPeriodKind == kPeriodNonCalendar || e.fiscalPeriodKind == kPeriodCode5Or6;
}

// Compares the year alone: the month and day of the end date do not matter.
bool EndsInTaxYear(const StatementEntry& e) { return e.endDate.year == TaxYear; }

// The federal per-kind entry of a type's line deductions.
int64_t& FederalKindTotal(int64_t* r, int32_t type) {
  // Farming is decided first and so wins over the type's line kind. A type outside the table is
  // treated as business, which keeps StatementType from being asked about a type it does not know.
  if (IsFarmingType(type)) return r[kResBusinessStatementsTotalType1292];
  switch (IsKnownStatementType(type) ? StatementType(type).lineKind : kLineKindBusiness) {
    case kLineKindProfessional: return r[kResBusinessStatementsTotalType1288];
    case kLineKindCommission: return r[kResBusinessStatementsTotalType1261];
    case kLineKindFishing: return r[kResBusinessStatementsTotalType1291];
    default: return r[kResBusinessStatementsTotalType1348];
  }
}

// The Quebec per-kind entry of a type's line deductions.
int64_t& QuebecKindTotal(int64_t* r, int32_t type) {
  if (IsFarmingType(type)) return r[kResBusinessStatementsTotalType1737];
  switch (IsKnownStatementType(type) ? StatementType(type).lineKind : kLineKindBusiness) {
    case kLineKindProfessional: return r[kResBusinessStatementsTotalType1668];
    case kLineKindCommission: return r[kResBusinessStatementsTotalType1669];
    case kLineKindFishing: return r[kResBusinessStatementsTotalType1677];
    default: return r[kResBusinessStatementsTotalType1667];
  }
}

// One sweep over the statements: each in the federal view and, for a
// Quebec filer, again in the Quebec view.  sum adds the federal amounts to
// entry 955.
void Sweep(cStatementSet* set, uint32_t flags, bool sum, int64_t* r) {
  // Decided once, so that all the statements of a sweep are run for the same set of returns.
  const bool quebec = FilesQuebecReturn(set);
  for (uint32_t i = 0; i < set->statementCount; ++i) {
    // Reset for each statement, so that a method that leaves the amount alone adds nothing to
    // entry 955.
    int64_t amount = 0;
    SetView(set->context, kFederal);
    RunStatementMethod(set, flags, static_cast<int32_t>(i), &amount);
    if (sum) r[kResStatementEarnedIncomeCut] += amount;
    if (quebec) {
      int64_t quebecAmount = 0;  // not used
      SetView(set->context, kQuebec);
      RunStatementMethod(set, flags, static_cast<int32_t>(i), &quebecAmount);
    }
  }
}

// The calculation totals: income of reconciled statements (1588), farming
// (1026) and the other kinds (1105).
void CalculationTotals(const cStatementSet* set, int64_t* r) {
  r[kResBusinessStatementsTotalType1105] = 0;
  r[kResBusinessStatementsTotalType1588] = 0;
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    // This test comes before the type tests, so a reconciled entry counts in 1588 whatever its
    // type. With net 900, second net 100, addition 50 and deduction 30 it adds 1020 if the period
    // ended in the tax year, and 120 if it did not.
    if (Reconciled(e) || e.reconciliationAddition[kFederal] != 0) {
      int64_t& total = r[kResBusinessStatementsTotalType1588];
      if (EndsInTaxYear(e)) total += e.netIncome[kFederal];
      total += e.secondNetIncome[kFederal] + e.reconciliationAddition[kFederal] -
               e.reconciliationDeduction[kFederal];
    } else if (e.type == kStatementTypeExcluded || e.type == kStatementTypeRental) {
      continue;
    } else if (IsFarmingType(e.type)) {
      r[kResBusinessStatementsTotalType1026] += e.netIncome[kFederal];
    } else {
      r[kResBusinessStatementsTotalType1105] += e.netIncome[kFederal];
    }
  }
}

// Zeroes the entries that LineTotals adds to under the same flags. The two must agree: an entry
// cleared but not summed would be lost, and one summed but not cleared would grow with each call.
// Entries of stages not asked for keep their values from earlier calls.
void ClearLineTotals(uint32_t flags, int64_t* r) {
  if (flags & kStmtFederalPass) {
    for (int entry : {kResBusinessStatementsTotalType1666, kResBusinessStatementsTotalType1664,
                      kResBusinessStatementsTotalType1759, kResBusinessStatementsTotalType1758,
                      kResBusinessStatementsTotalType1261, kResBusinessStatementsTotalType1288,
                      kResBusinessStatementsTotalType1291, kResBusinessStatementsTotalType1292,
                      kResBusinessStatementsTotalType1348})
      r[entry] = 0;
  }
  if (flags & kStmtQuebecStage) {
    r[kResQueStatementTypes8And9] = 0;
    r[kResBusinessStatementsTotalSubtractedConvergence] = 0;
  }
  if (flags & kDriverQuebecLines) {
    for (int entry : {kResQueReconciliationAddition, kResBusinessStatementsTotalType,
                      kResBusinessStatementsTotalType1737, kResBusinessStatementsTotalType1677,
                      kResBusinessStatementsTotalType1669, kResBusinessStatementsTotalType1668,
                      kResBusinessStatementsTotalType1667})
      r[entry] = 0;
  }
}

// The per-line totals of the federal and the Quebec return.  The user's
// overrides of entries 1664, 1666 and 1098 are applied once, after the
// entries, and only by a call that rebuilt the entry.
void LineTotals(const cStatementSet* set, uint32_t flags, int64_t* r) {
  constexpr int32_t kQuebecType8And9First = 8;
  constexpr int32_t kQuebecType8And9Second = 9;
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    if (flags & kStmtFederalPass) {
      // The addition has its own place in the totals and is taken out of the kind's line here: a
      // line deduction of 500 with an addition of 120 adds 380.
      FederalKindTotal(r, e.type) += e.lineDeduction[kFederal] - e.reconciliationAddition[kFederal];
      // Only kind 1 splits its second net income and deduction into 1758 and 1759; kind 2 shares
      // entry 1664 with the calendar periods.
      if (e.fiscalPeriodKind == kPeriodNonCalendar) {
        r[kResBusinessStatementsTotalType1666] += e.reconciliationBase[kFederal];
        r[kResBusinessStatementsTotalType1758] += e.secondNetIncome[kFederal];
        r[kResBusinessStatementsTotalType1759] += e.reconciliationDeduction[kFederal];
      } else {
        r[kResBusinessStatementsTotalType1664] += e.reconciliationBase[kFederal];
      }
    }
    if (flags & kDriverQuebecLines) {
      QuebecKindTotal(r, e.type) += e.lineDeduction[kQuebec];
      r[kResQueReconciliationAddition] += e.reconciliationAddition[kQuebec];
      r[kResBusinessStatementsTotalType] += e.reconciliationBase[kQuebec];
    }
    if (flags & kStmtQuebecStage) {
      r[kResBusinessStatementsTotalSubtractedConvergence] += e.reconciliationBase[kQuebec];
      if (e.type == kQuebecType8And9First || e.type == kQuebecType8And9Second)
        r[kResQueStatementTypes8And9] +=
            e.lineDeduction[kQuebec] - e.reconciliationAddition[kQuebec] + e.reconciliationBase[kQuebec];
    }
  }
  if (flags & kStmtFederalPass) {
    HasT1LineOverride(kOverrideReconciliationBase, &r[kResBusinessStatementsTotalType1664]);
    HasT1LineOverride(kOverrideReconciliationBaseKind1, &r[kResBusinessStatementsTotalType1666]);
  }
  if (flags & kDriverQuebecLines) HasT1LineOverride(kOverrideQuebecReconciliationAdd, &r[kResQueReconciliationAddition]);
}

// The Quebec business-activity mark (1341): set at the first entry of a
// business activity type.
void MarkQuebecBusinessActivity(const cStatementSet* set, int64_t* r) {
  // Stops as soon as the mark is set, and leaves a mark set by an earlier call as it is.
  for (uint32_t i = 0; i < set->entryCount && r[kResBusinessStatementsTotalType1341] == 0; ++i)
    if (IsBusinessActivityType(set->list[i].type)) r[kResBusinessStatementsTotalType1341] = 1;
}

// The type totals: each entry of a type of the table into its type's row.
void TypeTotals(cStatementSet* set) {
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    // Keeps a type outside the table from being used as an index into typeRows.
    if (!IsKnownStatementType(e.type)) continue;
    TypeTotalsRow& row = set->typeRows[e.type];
    row.used = 1;
    for (int j : {kFederal, kQuebec}) row.gross[j] += e.grossIncome[j];
    if (Reconciled(e)) {
      // The federal net of a reconciled entry follows the same sum as entry 1588: the first net
      // counts only when the period ended in the tax year.
      row.net[kFederal] += (EndsInTaxYear(e) ? e.netIncome[kFederal] : 0) + e.secondNetIncome[kFederal] +
                           e.reconciliationAddition[kFederal] - e.reconciliationDeduction[kFederal];
      // The Quebec net takes the first net whatever year the period ended in, and does not include
      // the addition.
      row.net[kQuebec] += e.netIncome[kQuebec] + e.secondNetIncome[kQuebec] - e.reconciliationDeduction[kQuebec];
    } else {
      for (int j : {kFederal, kQuebec}) row.net[j] += e.netIncome[j] + e.secondNetIncome[j];
    }
  }
}

// TypeTotals only adds, so the rows must be emptied once per counting call. The third amounts are
// emptied as well, though TypeTotals does not fill them.
void ClearTypeRows(cStatementSet* set) {
  for (TypeTotalsRow& row : set->typeRows) {
    row.used = 0;
    for (int j : {kFederal, kQuebec}) row.gross[j] = row.net[j] = row.third[j] = 0;
  }
}

// An amount of the reconciliation page: what the writer printed, for the
// page's sums (the amount itself without a writer).
int64_t PrintAmount(cFormWriter* writer, uint16_t field, int64_t amount) {
  // Summing the returned values keeps the page's totals in step with the figures shown on it, even
  // where the writer's result differs from the amount passed in.
  return writer ? writer->PutAmount(field, amount) : amount;
}

// Gives CalcStatement the signature of a StatementMethod by passing null for its remaining
// parameter.
int32_t CalcStatementWithoutCounter(cStatementSet* set, uint32_t flags, int32_t index, int64_t* amount) {
  return CalcStatement(set, flags, index, nullptr, amount);
}

}  // namespace

// Sweep calls through this pointer without testing it, so it must never be null. A replacement is
// called for every statement, in both sweeps and in each view.
StatementMethod RunStatementMethod = CalcStatementWithoutCounter;

void CalcStatements(cStatementSet* set, uint32_t flags, uint32_t printFlag) {
  if (!set || !CurResults) return;
  int64_t* r = CurResults;
  cClientCtx* context = set->context;
  // Cleared before the test for an empty set, so that a person without statements ends with 0
  // here. A call that starts in the Quebec view keeps the amount already there.
  if (!SecondValues(context) && (flags & kStmtFederalPass)) r[kResStatementEarnedIncomeCut] = 0;
  if (set->statementCount == 0) return;
  ViewGuard view(context);
  // The sweeps compute each statement again (and in both views): its
  // identification is read from the document once for all of them.
  const StatementReadScope reads(context ? context->document : nullptr);

  if (flags & kStmtCount) {
    r[kResQueVehicleCca] = 0;
    r[kResBusinessStatementsTotalType799] = 0;
    r[kResT4fTaxDeducted] = 0;
    ClearTypeRows(set);
  }
  // Entry 955 is summed in the first sweep only; the second runs the same statements again and
  // would count them twice. The first sweep covers every statement before the second begins.
  Sweep(set, flags | kStmtFirstSweep, (flags & kStmtFederalPass) != 0, r);
  Sweep(set, flags | kStmtSecondSweep, false, r);

  if (printFlag) WriteReconciliationPage(set);
  // The loops below index the list up to entryCount without testing the pointer, so a set without
  // a list must count as empty.
  if (!set->list) set->entryCount = 0;
  if (flags & kStmtCount) CalculationTotals(set, r);
  // Has to come right before LineTotals, with the same flags, as that function adds to what it
  // finds.
  ClearLineTotals(flags, r);
  LineTotals(set, flags, r);

  if (printFlag) {
    if (set->entryCount != 0 || r[kQueLine164BusinessIncomeTotal] != 0) {
      RecordLineSources(set);
      outNonResidentRentalPage(set, printFlag);
      // Decided from the person's Quebec return: the reconciliation page
      // has set the document back to its first values.
      if (FilesQuebecReturn(set)) MarkQuebecBusinessActivity(set, r);
    }
    if (set->programFarmingCount != 0) WriteCaisStatements(set);
  }
  if (flags & kStmtCount) TypeTotals(set);
}

void CalcStatements(uint32_t flags, uint32_t printFlag) {
  // Guards the index into PersonSlots. A person without a statement set is caught by the null test
  // of the other overload.
  if (CurrentPerson != 0 && CurrentPerson != 1) return;
  CalcStatements(PersonSlots[CurrentPerson].statementSet, flags, printFlag);
}

void RecordLineSources(cStatementSet* set) {
  if (!set || !set->list) return;
  // One pass for the federal return and a second for Quebec; j is both the return and the index
  // into the entry's amounts.
  const int32_t returns = FilesQuebecReturn(set) ? 2 : 1;
  for (int32_t j = 0; j < returns; ++j) {
    for (uint32_t i = 0; i < set->entryCount; ++i) {
      const StatementEntry& e = set->list[i];
      if (!e.identifier) continue;
      // Federal example: net 1000, line deduction 200, addition 50 and base 30 give 1000 - 200 +
      // 50 - 30 = 820. The second net income is then added unless the period is of kind 1.
      int64_t amount = e.netIncome[j] - e.lineDeduction[j];
      if (j == kFederal) amount += e.reconciliationAddition[j] - e.reconciliationBase[j];
      if (e.fiscalPeriodKind != kPeriodNonCalendar) amount += e.secondNetIncome[j];
      if (e.scheduleOnly == 1) continue;
      AddLineSource(CurrentPerson, j, StatementSourceLine(e.type, j), e.identifier, 0, 0, e.grossIncome[j], amount,
                    1.0f);
    }
  }
}

void WriteReconciliationPage(cStatementSet* set) {
  if (!set) return;
  cClientCtx* context = set->context;
  // The view stays federal on return. CalcStatements has a guard that puts the old view back; a
  // direct caller has to restore it.
  SetView(context, kFederal);
  if (!set->list) return;
  cFormWriter* writer = context ? context->recordWriter : nullptr;
  int64_t* r = CurResults;
  const char* const* clientTexts = context && context->document ? context->document->PersonTexts() : nullptr;
  const char* sin = clientTexts && clientTexts[kIdTextSin] ? clientTexts[kIdTextSin] : "";
  // Counts the entries shown, not those looked at, so that skipped ones leave no gap in the
  // columns or the numbering.
  uint32_t n = 0;
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    if (e.fiscalPeriodKind == kPeriodCalendar && e.reconciliationAddition[kFederal] == 0) continue;
    if (context && context->keyArea)
      SetKeyWord(context->keyArea, 4 * kFormCountT1139, KeyWord(context->keyArea, 4 * kFormCountT1139) + 1);
    // Two entries share a page: the fifth one (n = 4) goes to page 2, column 0, and begins that
    // page.
    const uint32_t column = n % 2;
    if (writer && column == 0) {
      const uint32_t page = n / 2;
      writer->BeginPage(kReconciliationPage, static_cast<uint8_t>(page), 0);
      writer->PutSIN(kFieldSin, sin, '-');
      if (page == 0) {
        const char* number = set->work.businessNumber;
        writer->PutText(kFieldBusinessNumber, number ? number : "", 0);
      } else {
        writer->PutText(kFieldPageTitle, kContinuedTitle, 0);
        writer->PutCode(kFieldContinuedCode, kContinuedCode);
      }
    }
    if (writer) {
      writer->PutInt(static_cast<uint16_t>(kFieldNumberFirst + kColumnStep * column), static_cast<int32_t>(n + 1));
      writer->PutInt(static_cast<uint16_t>(kFieldNumberSecond + kColumnStep * column), static_cast<int32_t>(n + 1));
    }
    // The amount fields start from this base: 0 or 50 in the left column, 100 or 150 in the right,
    // the higher one for kind 1. The first net of a kind 1 entry in the right column thus goes to
    // field 150 + 101 = 251.
    const int32_t base =
        kFieldBaseStep * (2 * static_cast<int32_t>(column) + (e.fiscalPeriodKind == kPeriodNonCalendar ? 1 : 0));
    auto field = [base](uint16_t offset) { return static_cast<uint16_t>(base + offset); };
    int64_t a = 0;
    // A calendar entry without a second net income shows its first net in the second-net field,
    // whatever year it ended in. Otherwise the first net is shown and counted only if the period
    // ended in the tax year.
    if (e.fiscalPeriodKind == kPeriodCalendar && e.secondNetIncome[kFederal] == 0) {
      a = PrintAmount(writer, field(kFieldSecondNet), e.netIncome[kFederal]);
    } else {
      if (EndsInTaxYear(e)) a = PrintAmount(writer, field(kFieldNetInYear), e.netIncome[kFederal]);
      a += PrintAmount(writer, field(kFieldSecondNet), e.secondNetIncome[kFederal]);
    }
    // Example: nets of 1000 and 200 with an addition of 50 make a total of 1250; a deduction of
    // 100 then leaves 1150, which goes to both the net and the income field.
    a += PrintAmount(writer, field(kFieldAddition), e.reconciliationAddition[kFederal]);
    PrintAmount(writer, field(kFieldTotal), a);
    const int64_t d = PrintAmount(writer, field(kFieldDeduction), e.reconciliationDeduction[kFederal]);
    PrintAmount(writer, field(kFieldNet), a - d);
    PrintAmount(writer, field(kFieldIncome), a - d);
    // The marks, the counts and the signature texts belong to the set as a whole and are taken
    // from the first entry shown; later entries do not change them. The counts are kept even when
    // there is no writer.
    if (n == 0) {
      if (writer && e.fiscalPeriodKind == kPeriodNonCalendar) writer->PutMark(kMarkKind1);
      if (e.fiscalPeriodKind == kPeriodCode5Or6) {
        if (writer) writer->PutMark(kMarkKind2);
        if (r) r[kResCountStatementsFiscalPeriodKind] += 1;
      }
      if (Reconciled(e)) {
        if (r) r[kResCountReconciledStatements] += 1;
        if (context) context->AddCount(kCounterTableReconciliation, kCounterReconciledStatement);
        if (writer) {
          writer->PutText(kFieldSignDate, context && context->dateText ? context->dateText : "", 0);
          writer->PutText(kFieldDisplayName, context && context->displayName ? context->displayName : "", 0);
        }
      }
    }
    ++n;
  }
}
