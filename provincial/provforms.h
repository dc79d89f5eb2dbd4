// The provincial and territorial forms that the output phase calls.  The
// values the provincial calculation keeps for it are in the person record
// (QuebecAbatementAmount, MultiJurisFlag) and its key area
// (clientdata/personkey.h).
#pragma once

#include <cstdint>

#include "provincial/provcreditlines.h"
#include "provincial/provcredits.h"
#include "provincial/provtransfer.h"
#include "provincial/provtuition.h"

// The provincial forms of the person: displayAll is display choice 6,
// displaySchedules display choice 3.
//
// PLACEHOLDER of the provincial forms: writes nothing yet.
void OutProvForms(int32_t displayAll, int32_t displaySchedules, int32_t print);

// The provincial or territorial tax of the current person on the federal
// return (line 428 and the lines it feeds), for every jurisdiction other
// than Quebec; flags 0 calculates only.
//
// PLACEHOLDER of the provincial tax: computes nothing, line 428 stays 0.
void CalcProvTax(int32_t flags);

// The residence province's own form for the current person (provinces 4,
// 6, 7, 10, 11, 12 and 18).
//
// PLACEHOLDER of the provincial forms: runs nothing.
void RunResidenceProvForms();

// The British Columbia mining exploration tax credit of the current person
// (form 19000 lines 6880 to 6884, page P41): the credit used; flags 0x001
// print page P41, 0x00d write the lines, 0x020 the next-year history.
//
// PLACEHOLDER of the British Columbia mining exploration credit: computes
// and writes nothing, 0.
int64_t CalcMiningCreditProv10(int32_t flags);

// Opens the worksheet page of province for the group of line, unless it is
// already the person's current page.
//
// PLACEHOLDER of the provincial worksheet: opens nothing.
void BeginProvWorksheetPage(int32_t province, int32_t line);

// The current person's total amount allocated among the jurisdictions on
// the federal return.
//
// PLACEHOLDER of the jurisdiction allocation: nothing is allocated yet, 0.
int64_t FederalAllocatedTotal();
