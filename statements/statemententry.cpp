#include "statements/statemententry.h"

// PLACEHOLDER of the statement entry (see the header).
int32_t FindStatementEntry(cStatementSet*, const StatementFigures&) { return -1; }

// PLACEHOLDER of the statement entry (see the header).
void FileStatementEntry(cStatementSet*, StatementFigures&, int64_t*) {}
