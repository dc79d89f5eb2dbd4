#include "calc/familyclaims.h"

// PLACEHOLDER of the family claims (see the header).
void CalcSpouseNetIncomeLines() {}
void CalcMedicalExpenses() {}
void TransferChildTuition(int32_t) {}
void CalcDonationCredit(int32_t) {}

// PLACEHOLDER of the medical period sums (see the header).
void SumMedicalExpensesInPeriod(int64_t*, uint8_t) {}
