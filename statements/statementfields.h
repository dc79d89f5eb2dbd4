// The fields a computed statement writes on the federal and the Quebec
// statement forms.
#pragma once

#include "clientdata/statementdata.h"

class cStatementSet;

// The federal statement fields and pages (output kinds 0x02 and 0x10; a
// schedule-only statement 0x02 only): the heading, the identification
// group, the income and expense lines, the summary groups, the partnership
// details, the equity totals, the capital cost allowance groups and the
// vehicle page, in the order of the forms.  A filed net income (9369, 9899,
// 9946) is never left out: a nil amount, or one under a dollar in size, is
// filed as one dollar.
void WriteFederalStatementFields(cStatementSet* set, const StatementFigures& f);

// The Quebec statement fields and pages (output kinds 0x08 page, 0x40
// summary, 0x20 filing; a schedule-only statement without filing) of the
// TP-80 and TP-128 statements; nothing for a rental statement of a person
// whose residency mark is set.
void WriteQuebecStatementFields(cStatementSet* set, const StatementFigures& f);
