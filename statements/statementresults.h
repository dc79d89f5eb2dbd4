// The results lines a computed statement adds to the person's results.
#pragma once

#include "clientdata/statementdata.h"

class cStatementSet;

// Adds the statement's figures to the current person's results of the view
// (f.view) and to the third pair of its type's totals row: gross, net and
// floored net income by type, the capital cost allowance parts, the T4F
// slip amounts of a fishing statement, the computed inventory adjustment of
// a farm and the rental amounts.  The types without results lines (6, 9 to
// 16, 19 to 22) and types outside 1 to 24 add nothing.
void AddStatementResultsLines(cStatementSet* set, const StatementFigures& f);
