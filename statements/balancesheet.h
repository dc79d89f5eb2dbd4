// The balance sheet of a business statement: its Quebec section and the
// federal equity totals.
#pragma once

#include <cstdint>

class cStatementSet;

// The balance sheet section of the Quebec statement forms (output kinds
// 0x08, 0x20, 0x40), at the set's Quebec field base F, from the
// Balance-Sh entries of the statement on which the document stands.
// Entries of code 15 to 17 (any Quebec output): their Amount.b amounts by
// kind, 1, 11, 9 and 10 at F + 65, 67, 73, 75; kinds 12 + 5 at F + 69 and
// kinds 8 + 7 less 12 + 5, floored at 0, at F + 71.  On a Quebec page only:
// the first property (code 18), the first two loans (19), the first other
// debt (20) and the first address (21).  Zero amounts and empty texts are
// not written.
void outBalanceSheet(cStatementSet* set, uint32_t flags);

// The three equity totals of the federal statement forms (fields 9931 to
// 9933; output kinds 0x02, 0x10), from the Amount.b amounts of the
// Balance-Sh entries of code 15 to 17: 9931 kinds 7 and 8 of each group up
// to a kind-6 amount, which replaces the total; 9932 kind 9; 9933 kind 10.
// Zero totals are not written.
void outEquityTotals(cStatementSet* set, uint32_t flags);
