// The results lines a computed statement adds to the person's results.
#pragma once

#include "statements/statementdata.h"

class cStatementSet;

// Adds the statement's figures to the current person's results of the view
// and to the type totals row of its type.
//
// PLACEHOLDER of the statement results lines: adds nothing.
void AddStatementResultsLines(cStatementSet* set, const StatementFigures& f);
