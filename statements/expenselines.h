// The expense lines of the statement forms: the federal lines of the
// business, rental, farming and fishing sections and the Quebec TP-80 and
// TP-128 lines, written from the working values of one expense pass.
#pragma once

#include <cstdint>

#include "statements/statementexpenses.h"

class cStatementSet;

// The federal expense lines of the pass's field (output bits 0x02, 0x10):
// the Expenses section of every statement kind (T2124, T2032, T776 with its
// personal-part column, T2121 and T2042 other lines), the farming section
// and the fishing section, each with its other-expense detail on the page
// or one other-expense total in e-filing.
void outFederalExpenseLines(cStatementSet* set, const StatementExpenseWork& work);

// The Quebec expense lines of the Expenses pass (output bits 0x08, 0x20,
// 0x40): TP-80 for business, professional and commission statements and
// TP-128 for rental statements, at the statement's Quebec field base.
void outQuebecExpenseLines(cStatementSet* set, const StatementExpenseWork& work);
