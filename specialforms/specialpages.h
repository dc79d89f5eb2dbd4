// Special forms and cross-border pages that the output phase calls.  Print
// arguments: 1 writes the pages in print mode; jurisdiction 0 federal, 1
// Quebec.
#pragma once

#include <cstdint>

#include "specialforms/ontmintax.h"

// PLACEHOLDER of the special forms: every routine below writes nothing yet.
void CalcAdoptionExpenses(int32_t print);
void CalcFedForeignTaxCredit(int32_t print);
void CalcNonResBenefitIncome(int32_t calculate, int32_t federal, int32_t print);
void CalcNonResCreditLimit(int32_t print);
// *limit receives the provincial credit limit.
void CalcProvNonResCreditLimit(int32_t province, int64_t* limit, int32_t print);
void CalcSpouseTransfer(int32_t print);
void CalcWorldIncome(int32_t print);
// The 90% test of Canadian to world income, last in each forms list.
void TestNinetyPercentRule(int32_t print);
void WriteForeignIncomeByCountry(int32_t jurisdiction);
void WriteInvestmentIncomeStatement(int32_t jurisdiction);
void WriteMedicalExpenseStatement(int32_t jurisdiction);
void WriteNR5Form();
// person: the person slot.
void WritePartnershipSlipsFed(int32_t person);
void WritePartnershipSlipsQc(int32_t person);

// Totals the current person's foreign-country blocks into the person's
// foreign income and foreign tax totals, and adds code 13 to code list 3
// when any total is not zero.
//
// PLACEHOLDER of the foreign-country blocks: nothing allocates the blocks
// yet, so there is nothing to total.
void SumForeignCountryBlocks();

// The total of the amounts distributed by the person's partnership slips,
// by the federal rules, without writing.
//
// PLACEHOLDER of the partnership slip statement: 0.
int64_t SumPartnershipSlipAmounts();

// Writes the tax-shelter entries gathered from person's slips (groups 5003
// and 5004, two texts each).
//
// PLACEHOLDER of the tax-shelter list: writes nothing.
void WriteTaxShelterIds(int32_t person);

// Form 21000 line 52 of the current person, from the other spouse's
// figures.
//
// PLACEHOLDER of form 21000 line 52: writes nothing.
void CalcQueForm21000Line52();

// The list of the business investment loss details of the current
// person's capital property records (page "S56" for jurisdiction 0, "A86"
// otherwise).
//
// PLACEHOLDER of the business investment loss details: writes nothing.
void WriteABILDetails(int32_t jurisdiction);

// The provincial (for a Quebec resident, the Quebec) foreign tax credit of
// the current person on provincialTax, also left in result 75; bit 0 of
// flags writes the provincial form's page.
//
// PLACEHOLDER of the provincial and Quebec foreign tax credits: no
// foreign-country block exists yet, so no credit: returns 0 and leaves
// result 75 alone.
int64_t CalcProvForeignTaxCredit(int64_t provincialTax, uint32_t flags);

// The union or professional dues paid abroad that foreign-country block
// index (0 to 12) of person slot keeps for TP-1 line 373; 0 when the block
// does not exist.
//
// PLACEHOLDER of the foreign-country blocks: no block exists yet, so 0.
int64_t ForeignCountryBlockDues(int32_t slot, int32_t index);
