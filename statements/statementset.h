// The business, professional, farming, fishing and rental statements of a
// person as the round preparation and the round tail use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "statements/cca/ccaclasslist.h"
#include "statements/employment/emplexpenses.h"
#include "statements/employment/rebates.h"
#include "statements/farmprogram/caisstatements.h"
#include "statements/losslimits.h"
#include "statements/nr6page.h"
#include "statements/statementdriver.h"
#include "statements/statementmethod.h"

class cClientDocBase;
class cStatementSet;
class cTextLines;

// The statement list and the type totals of a person's statement set
// (below); the statements driver, CalcStatements: statements/statementdriver.h.


// ---- The statement list and the type totals ----

// Builds the statement list and the counters of set from the instances of
// section 35 of its context's document: every instance of a type other
// than 6 is a statement to compute; one whose fiscal-period code is not 6
// also gets an entry of the list (a code-6 statement shares the entry of
// the first statement of its business); types 7, 17, 18, 23 and 24 are
// counted by kind.  The list is made zeroed; when it cannot be made the set
// has no list and an entry count of 0.  True when the document has any
// instance of section 35.  The document's reading position is kept.
bool CountStatements(cStatementSet* set);
// The same for the current person's statement set.
bool CountStatements();

// Adds the gross, net and third amounts of column (0 federal, 1 Quebec) of
// type's row of the type totals to the accumulators that are not null.
// False, adding nothing, for a type outside 0 to 24, a column other than 0
// or 1, or a row that no entry was summed into.
bool AddTypeTotals(const cStatementSet* set, int32_t type, int32_t column, int64_t* gross, int64_t* net,
                   int64_t* third);
// The same on the current person's statement set.
bool AddTypeTotals(int32_t type, int32_t column, int64_t* gross, int64_t* net, int64_t* third);

// The statement set's two gain totals of the current person: the third
// amounts (the class-51 part of the eligible capital gain) of every type
// row, federal into *first, Quebec into *second.
void StatementGainTotals(int64_t* first, int64_t* second);

// The counts of statements the current person's statement set keeps for the
// transmissions: counts[0] and counts[1] for the federal return (the
// statements computed in the federal view, and the harmonized farming
// program statements, T1273, whose inventory sections take a statement
// number of their own in the transmission), counts[2] for the Quebec
// return (the statements computed for the Quebec return).
void StatementSetCounts(uint32_t counts[3]);

// Writes, through the record writer of set's context, group 2205 (field
// 100 the type coded from list 33, field 101 the identifier) for each entry
// whose federal gross income and federal net income are both 0.  Nothing
// without a writer or a list.
void ListZeroStatements(cStatementSet* set);

// How the statement list is obtained (calloc-like: count entries of size
// bytes, all zero); tests put a failing one in its place.
using StatementListAllocator = void* (*)(size_t count, size_t size);
extern StatementListAllocator AllocateStatementList;

