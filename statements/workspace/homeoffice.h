// The work-space-in-home claim of a farming program statement.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// The total of the business parts of the statement's work-space entries of
// expense codes 1 to 69 (the carry-forward not included).
int64_t SumHomeOfficeExpenses(cStatementSet* set);

// The claim the statement may deduct: the business part of the entries plus
// the carry-forward, limited by the income limit max(-limitBase, 0); flags
// bit 2 writes the calculation on the federal statement page.  The
// statement is the current section of the set's client document.
void CalcHomeOfficeClaim(cStatementSet* set, uint32_t flags, int64_t limitBase, int64_t* claim, CcaTotals homeCca);
