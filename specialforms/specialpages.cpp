#include "specialforms/specialpages.h"

// PLACEHOLDER of the special forms (see the header).
void CalcAdoptionExpenses(int32_t) {}
void CalcFedForeignTaxCredit(int32_t) {}
void CalcNonResBenefitIncome(int32_t, int32_t, int32_t) {}
void CalcNonResCreditLimit(int32_t) {}
void CalcProvNonResCreditLimit(int32_t, int64_t* limit, int32_t) {
  if (limit) *limit = 0;
}
void CalcSpouseTransfer(int32_t) {}
void CalcWorldIncome(int32_t) {}
void TestNinetyPercentRule(int32_t) {}
void WriteForeignIncomeByCountry(int32_t) {}
void WriteInvestmentIncomeStatement(int32_t) {}
void WriteMedicalExpenseStatement(int32_t) {}
void WriteNR5Form() {}
void WritePartnershipSlipsFed(int32_t) {}
void WritePartnershipSlipsQc(int32_t) {}

// PLACEHOLDER of the foreign-country blocks (see the header).
void SumForeignCountryBlocks() {}

// PLACEHOLDER of the partnership slip statement (see the header).
int64_t SumPartnershipSlipAmounts() { return 0; }

// PLACEHOLDER of the tax-shelter list (see the header).
void WriteTaxShelterIds(int32_t) {}

// PLACEHOLDER of form 21000 line 52 (see the header).
void CalcQueForm21000Line52() {}

// PLACEHOLDER of the business investment loss details (see the header).
void WriteABILDetails(int32_t) {}

// PLACEHOLDER of the provincial and Quebec foreign tax credits (see the
// header).
int64_t CalcProvForeignTaxCredit(int64_t, uint32_t) { return 0; }

// PLACEHOLDER of the foreign-country blocks (see the header).
int64_t ForeignCountryBlockDues(int32_t, int32_t) { return 0; }
