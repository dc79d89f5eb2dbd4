#include "specialforms/statementpages.h"

// PLACEHOLDER of the statements (see the header).
void WriteInvestmentIncomeStatement(int32_t) {}
void WriteMedicalExpenseStatement(int32_t) {}
