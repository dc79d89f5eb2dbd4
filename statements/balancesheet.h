// The balance sheet of a business statement: its Quebec section and the
// federal equity totals.
#pragma once

#include <cstdint>

class cStatementSet;

// The balance sheet section of the Quebec statement forms (output kinds
// 0x08, 0x20, 0x40), at the set's Quebec field base.
//
// PLACEHOLDER of the balance sheet: nothing written.
void outBalanceSheet(cStatementSet* set, uint32_t flags);

// The three equity totals of the federal statement forms (fields 9931 to
// 9933; output kinds 0x02, 0x10).
//
// PLACEHOLDER of the equity totals: nothing written.
void outEquityTotals(cStatementSet* set, uint32_t flags);
