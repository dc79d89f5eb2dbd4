// The fields a computed statement writes on the federal and the Quebec
// statement forms.
#pragma once

#include "statements/statementdata.h"

class cStatementSet;

// The federal statement fields and pages (output kinds 0x02 and 0x10).
//
// PLACEHOLDER of the federal statement fields: only the income and expense
// lines are written.
void WriteFederalStatementFields(cStatementSet* set, const StatementFigures& f);

// The Quebec statement fields and pages (output kinds 0x08, 0x20, 0x40).
//
// PLACEHOLDER of the Quebec statement fields: only the income and expense
// lines are written.
void WriteQuebecStatementFields(cStatementSet* set, const StatementFigures& f);
