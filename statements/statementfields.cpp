#include "statements/statementfields.h"

// PLACEHOLDER of the federal statement fields (see the header).
void WriteFederalStatementFields(cStatementSet*, const StatementFigures&) {}

// PLACEHOLDER of the Quebec statement fields (see the header).
void WriteQuebecStatementFields(cStatementSet*, const StatementFigures&) {}
