// Foreign tax credits: the overseas employment credit (T626), the federal
// foreign tax credit (T2209) and the provincial and Quebec credits (T2036,
// TP-772).
#pragma once

#include <cstdint>

// T1 line 426: the overseas employment tax credit.
//
// PLACEHOLDER of the overseas employment credit: leaves line 426 as it is.
void CalcOverseasCredits();

// PLACEHOLDER of the federal foreign tax credit: writes nothing.
void CalcFedForeignTaxCredit(int32_t print);

// The provincial (for a Quebec resident, the Quebec) foreign tax credit of
// the current person on provincialTax, also left in result 75; bit 0 of
// flags writes the provincial form's page.
//
// PLACEHOLDER of the provincial and Quebec foreign tax credits: no
// credit: returns 0 and leaves result 75 alone.
int64_t CalcProvForeignTaxCredit(int64_t provincialTax, uint32_t flags);
