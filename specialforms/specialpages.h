// Special forms and cross-border pages that the output phase calls.  Print
// arguments: 1 writes the pages in print mode; jurisdiction 0 federal, 1
// Quebec.
#pragma once

#include <cstdint>

#include "investments/capgainpages.h"  // WriteABILDetails
#include "specialforms/foreignlisting.h"
#include "specialforms/foreigntaxcredit.h"
#include "specialforms/nonresident.h"
#include "specialforms/ontmintax.h"
#include "specialforms/spousetransfer.h"

// PLACEHOLDER of the special forms: every routine below writes nothing yet.
void CalcAdoptionExpenses(int32_t print);
void WriteInvestmentIncomeStatement(int32_t jurisdiction);
void WriteMedicalExpenseStatement(int32_t jurisdiction);
// person: the person slot.
void WritePartnershipSlipsFed(int32_t person);
void WritePartnershipSlipsQc(int32_t person);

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
