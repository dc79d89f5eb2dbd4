#include "statements/expenselines.h"

// PLACEHOLDER of the federal expense lines (see the header).
void outFederalExpenseLines(cStatementSet*, const StatementExpenseWork&) {}

// PLACEHOLDER of the Quebec expense lines (see the header).
void outQuebecExpenseLines(cStatementSet*, const StatementExpenseWork&) {}
