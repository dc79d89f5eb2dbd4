// The federal minimum tax worksheet (form 15000): the minimum amount
// (rows 1 to 59, pages S13 and S14), the foreign tax credit for minimum tax
// (rows 79 to 88), the minimum tax over the regular tax (rows 68 to 95), the
// federal tax when the minimum tax applies (rows 96 to 107) and the
// carry-forward (rows 108 to 129, page S21).
//
// Every routine works on the current person and passes each row through
// the user's override of (15000, row) once, before a later row reads it.
// Flags: 0 computes and stores; 1 prints (CalcMinTaxBase and
// CalcMinTaxRows108To129 open their pages, the others write on the open
// page); 4 has CalcMinTaxBase write fields 5569 to 5571; 8 is the e-filing
// pass (nominal amounts for empty subtotals).
#pragma once

#include <cstdint>

#include "specialforms/foreigntaxcredit.h"  // CalcOverseasCredits

// Rows 1 to 59: adjusted taxable income and the minimum amount
// (kResMinTaxMinimumAmount).
void CalcMinTaxBase(int32_t flags);
// Rows 79 to 88: kResMinTaxForeignCreditLimit and kResMinTaxForeignCredit.
void CalcMinTaxForeignCredit(int32_t flags);
// Rows 68 to 95: kResMinTaxNetMinimum, kResMinTaxAdditional and
// kResMinTaxPayable.  Sets the person's minimum-tax flag (MinTaxMarker) from
// this evaluation: set while a minimum tax is payable or the person entered
// his own minimum tax (AMT-OV), clear otherwise.  Reads line 430 as the
// basic federal tax chain left it (with its override applied there).
void CalcMinTaxAmount(int32_t flags);
// Rows 96 to 107: kResMinTaxAbatementBase and kResMinTaxFederalTax (the
// entered AMT-OV amount replaces row 107 and sets the minimum-tax flag).
void CalcMinTaxRows96To107(int32_t flags);
// Rows 108 to 129: the carry-forward earned (row 117) and closing (row 129).
void CalcMinTaxRows108To129(int32_t flags);
