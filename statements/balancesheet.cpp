#include "statements/balancesheet.h"

// PLACEHOLDER of the balance sheet (see the header).
void outBalanceSheet(cStatementSet*, uint32_t) {}

// PLACEHOLDER of the equity totals (see the header).
void outEquityTotals(cStatementSet*, uint32_t) {}
