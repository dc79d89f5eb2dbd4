// The provincial and territorial forms that the output phase calls.  The
// values the provincial calculation keeps for it are in the person record
// (QuebecAbatementAmount, MultiJurisFlag) and its key area
// (clientdata/personkey.h).
#pragma once

#include <cstdint>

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

// The provincial spouse amount of province (the person's form line 5812);
// flags 0 calculates only.
//
// PLACEHOLDER of the provincial non-refundable credits: no spouse amount
// yet, 0.
int64_t CalcProvSpouseAmount(int32_t province, int32_t flags);

// The current person's provincial amounts of province (its form lines 5808
// age amount, 5816 eligible dependant, 5820 infirm dependants given the
// line-5816 amount, 5836 pension income, 5840 caregiver, 5844 disability
// with its supplement); flags 0 calculates only.
//
// PLACEHOLDER of the provincial credit lines: no amounts yet, 0.
int64_t CalcProvAgeAmount(int32_t province, int32_t flags);
int64_t CalcProvEligDependant(int32_t province, int32_t flags);
int64_t CalcProvInfirmDependants(int32_t province, int32_t flags, int64_t eligibleDependantAmount);
int64_t CalcProvPensionAmount(int32_t province, int32_t flags);
int64_t CalcProvCaregiverAmount(int32_t province, int32_t flags);
int64_t CalcProvDisabilityAmount(int32_t province, int32_t flags);

// The British Columbia mining exploration tax credit of the current person
// (form 19000 lines 6880 to 6884, page P41): the credit used; flags 0x001
// print page P41, 0x00d write the lines, 0x020 the next-year history.
//
// PLACEHOLDER of the British Columbia mining exploration credit: computes
// and writes nothing, 0.
int64_t CalcMiningCreditProv10(int32_t flags);
