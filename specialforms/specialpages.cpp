#include "specialforms/specialpages.h"

// PLACEHOLDER of the special forms (see the header).
void CalcAdoptionExpenses(int32_t) {}
void WriteInvestmentIncomeStatement(int32_t) {}
void WriteMedicalExpenseStatement(int32_t) {}
void WritePartnershipSlipsFed(int32_t) {}
void WritePartnershipSlipsQc(int32_t) {}

// PLACEHOLDER of the partnership slip statement (see the header).
int64_t SumPartnershipSlipAmounts() { return 0; }

// PLACEHOLDER of the tax-shelter list (see the header).
void WriteTaxShelterIds(int32_t) {}
