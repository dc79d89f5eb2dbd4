#include "statements/statementexpenses.h"

// PLACEHOLDER of the statement expenses (see the header).
void CalcStatementExpenses(cStatementSet*, uint32_t, int64_t* total, int64_t*, int64_t* rentalBusinessPart, int64_t,
                           const CcaTotals*, int64_t, int64_t, int64_t, int64_t, int64_t*, int64_t, const DateValue*,
                           const DateValue*, bool, int64_t*) {
  if (total) *total = 0;
  if (rentalBusinessPart) *rentalBusinessPart = 0;
}
