// A statement's entry in the person's statement list, its fiscal-period
// reconciliation and the allocation of its income among jurisdictions.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cStatementSet;

// The index of the statement's entry in the set's list, claiming a free
// entry when needed; -1 (internal error 505 logged) when there is none.
//
// PLACEHOLDER of the statement entry: no entry (-1), nothing logged.
int32_t FindStatementEntry(cStatementSet* set, const StatementFigures& f);

// Files the statement's figures in its entry (f.entryIndex), works out the
// additional income and the reconciliation reserves, writes the
// reconciliation pages, gives the caller its out amount (federal view) and
// allocates the income among the jurisdictions.
//
// PLACEHOLDER of the statement entry: files and writes nothing.
void FileStatementEntry(cStatementSet* set, StatementFigures& f, int64_t* outAmount);
