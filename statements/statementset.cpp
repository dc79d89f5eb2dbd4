#include "statements/statementset.h"

// PLACEHOLDER of the business statements (see the header).
void CalcStatements(uint32_t, uint32_t) {}
bool AddTypeTotals(int32_t, int32_t, int64_t*, int64_t*, int64_t*) { return false; }
void StatementGainTotals(int64_t* first, int64_t* second) {
  if (first) *first = 0;
  if (second) *second = 0;
}
void EmplExpenses(int32_t, int32_t, int32_t, int32_t) {}
void CalcDuesRebates() {}
void CollectCcaClasses() {}
void FreeCcaClasses(int32_t) {}
bool CountStatements() { return false; }

// PLACEHOLDER of the statement set's counts (see the header).
void StatementSetCounts(uint32_t counts[3]) { counts[0] = counts[1] = counts[2] = 0; }
