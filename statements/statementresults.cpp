#include "statements/statementresults.h"

// PLACEHOLDER of the statement results lines (see the header).
void AddStatementResultsLines(cStatementSet*, const StatementFigures&) {}
