// The statements of investment income and carrying charges and of medical
// expenses, for both returns (jurisdiction 0 federal, 1 Quebec).
#pragma once

#include <cstdint>

// PLACEHOLDER of the statements: write nothing.
void WriteInvestmentIncomeStatement(int32_t jurisdiction);
void WriteMedicalExpenseStatement(int32_t jurisdiction);
