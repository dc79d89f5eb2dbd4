// The expense lines of the statement forms: the federal lines of the
// business, rental, farming and fishing sections and the Quebec TP-80 and
// TP-128 lines, written from the working values of one expense pass.
#pragma once

#include <cstdint>

#include "statements/statementexpenses.h"

class cStatementSet;

// The federal expense lines of the pass's field (output bits 0x02, 0x10).
//
// PLACEHOLDER of the federal expense lines: writes nothing.
void outFederalExpenseLines(cStatementSet* set, const StatementExpenseWork& work);

// The Quebec expense lines of the Expenses pass (output bits 0x08, 0x20,
// 0x40).
//
// PLACEHOLDER of the Quebec expense lines: writes nothing.
void outQuebecExpenseLines(cStatementSet* set, const StatementExpenseWork& work);
