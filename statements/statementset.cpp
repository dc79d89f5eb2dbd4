#include "statements/statementset.h"

#include <cstdlib>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/statementtypes.h"

// ---- The statement list and the type totals ----

StatementListAllocator AllocateStatementList = std::calloc;

namespace {

// Header codes of a section-35 instance (SectionIntegers positions).
constexpr int kCodeFiscalPeriod = 1;  // Fisc-Period.
constexpr int kCodeBusiness = 2;      // Business
constexpr int32_t kStatementSection = 35;
constexpr int32_t kNextInstance = 0;  // FindSection: the next instance
constexpr int32_t kSecondStatementPeriod = 6;  // fiscal-period code of a business's second statement
constexpr uint16_t kZeroStatementGroup = 2205;
constexpr uint16_t kZeroStatementTypeField = 100;
constexpr uint16_t kZeroStatementIdField = 101;
constexpr uint16_t kStatementTypeList = 33;

cStatementSet* CurrentSet() {
  if (CurrentPerson != 0 && CurrentPerson != 1) return nullptr;
  return PersonSlots[CurrentPerson].statementSet;
}

// Counts one instance (the top frame of doc).
void CountInstance(cStatementSet* set, cClientDocBase* doc) {
  const int32_t* codes = doc->SectionIntegers();
  const int32_t type = codes ? codes[kCodeBusiness] : 0;
  const int32_t period = codes ? codes[kCodeFiscalPeriod] : 0;
  if (type == kStatementTypeRental) ++set->rentalCount;
  if (type != kStatementTypeExcluded) {
    ++set->statementCount;
    if (period != kSecondStatementPeriod) ++set->entryCount;
  }
  if (IsProgramFarmingType(type)) ++set->programFarmingCount;
  if (IsHarmonizedType(type)) ++set->harmonizedCount;
}

}  // namespace

bool CountStatements(cStatementSet* set) {
  if (!set || !set->context || !set->context->document) return false;
  cClientDocBase* doc = set->context->document;
  // A frame of its own, so that the caller's reading position stays.
  const bool framed = doc->PushFrame();
  bool any = false;
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kStatementSection, mode); mode = kNextInstance) {
    any = true;
    CountInstance(set, doc);
  }
  if (framed) doc->PopFrame();
  if (set->entryCount == 0) return any;
  set->list = static_cast<StatementEntry*>(AllocateStatementList(set->entryCount, sizeof(StatementEntry)));
  // Without a list every walker sees an empty one.
  if (!set->list) set->entryCount = 0;
  return any;
}

bool CountStatements() { return CountStatements(CurrentSet()); }

bool AddTypeTotals(const cStatementSet* set, int32_t type, int32_t column, int64_t* gross, int64_t* net,
                   int64_t* third) {
  if (!set || type < 0 || type >= kStatementTypes || (column != 0 && column != 1)) return false;
  const TypeTotalsRow& row = set->typeRows[type];
  if (!row.used) return false;
  if (gross) *gross += row.gross[column];
  if (net) *net += row.net[column];
  if (third) *third += row.third[column];
  return true;
}

bool AddTypeTotals(int32_t type, int32_t column, int64_t* gross, int64_t* net, int64_t* third) {
  return AddTypeTotals(CurrentSet(), type, column, gross, net, third);
}

void StatementGainTotals(int64_t* first, int64_t* second) {
  int64_t sums[2] = {0, 0};
  if (const cStatementSet* set = CurrentSet()) {
    for (const TypeTotalsRow& row : set->typeRows) {
      sums[0] += row.third[0];
      sums[1] += row.third[1];
    }
  }
  if (first) *first = sums[0];
  if (second) *second = sums[1];
}

void StatementSetCounts(uint32_t counts[3]) {
  const cStatementSet* set = CurrentSet();
  counts[0] = set ? set->computedCount : 0;
  // Each T1273 files its inventory sections as one more statement group
  // (FileCaisStatement numbers them on from its own group): counted here,
  // the transmission expects them, and the statements after a T1273 are
  // not cut off.
  counts[1] = set ? set->harmonizedCount : 0;
  counts[2] = set ? set->quebecComputedCount : 0;
}

void ListZeroStatements(cStatementSet* set) {
  if (!set || !set->list || !set->context) return;
  cFormWriter* writer = set->context->recordWriter;
  if (!writer) return;
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    const StatementEntry& e = set->list[i];
    if (e.grossIncome[0] != 0 || e.netIncome[0] != 0) continue;
    writer->BeginGroup(kZeroStatementGroup);
    writer->PutCoded(kZeroStatementTypeField, kStatementTypeList, static_cast<uint16_t>(e.type));
    writer->PutText(kZeroStatementIdField, e.identifier ? e.identifier : "", 0);
    writer->EndGroup(kZeroStatementGroup);
  }
}
