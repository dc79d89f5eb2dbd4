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

// The spouse-transfer schedule of province (line 5912, results 1599):
// flags 0 computes; 0x001 prints P31, 0x400 the layout SD2, 0x004/0x008
// the form lines.
//
// PLACEHOLDER of the provincial spouse transfer: computes and writes nothing.
void CalcProvSpouseTransfer(int32_t province, uint32_t flags);

// The provincial tuition and education amounts of province (mode 1):
// flags 0 computes; 0x001 prints, 0x400 the layout, 0x004/0x008 the lines.
//
// PLACEHOLDER of the provincial tuition: computes and writes nothing.
void CalcProvTuition(int32_t province, int32_t mode, uint32_t flags);

// The provincial disability amount transferred from dependants (line
// 5848) and the medical expenses of other dependants (line 5872).
//
// PLACEHOLDER of the provincial credit lines: no amounts yet, 0.
int64_t CalcProvDisabilityTransfer(int32_t province, int32_t flags);
int64_t CalcProvOtherDependantsMedical(int32_t province, int32_t flags);

// The bracket tax of province on income; with 0x001 or 0x400 field 1 =
// income and the bracket column are written.
//
// PLACEHOLDER of the shared provincial tax steps: the tax by the
// province's bracket table, without the page fields.
void CalcProvBracketTax(int32_t province, int64_t income, int64_t* tax, uint32_t flags);

// The provincial tax on split income of province, and the minimum of the
// provincial tax for a person with split income.
//
// PLACEHOLDER of the shared provincial tax steps: no split income tax (0),
// and the minimum leaves the tax as it is.
void ProvSplitIncomeTax(int64_t* out, int32_t province, uint32_t flags);
void ProvSplitIncomeMinimum(int64_t* out, int32_t province, int64_t splitTax, int64_t foreignCredit,
                            int64_t regularTax, uint32_t flags);

// The provincial non-refundable credits of province (line 6150) into
// *result; flags 0 computes.
//
// PLACEHOLDER of the provincial non-refundable credits: the basic amount
// of the province at its lowest rate, nothing written.
void CalcProvCredits(int32_t province, int64_t* result, uint32_t flags);
