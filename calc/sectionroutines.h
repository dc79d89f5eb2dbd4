// The section routines of the calculation: while a person's input is
// loaded, each instance of a section is handed, at its end, to the routine
// of its section number, which reads the instance through GetSection and
// GetField and keeps what the calculation needs.  A few field items outside
// sections have routines of their own.
//
// PLACEHOLDER of the section routines: none keeps anything yet.
#pragma once

#include <cstdint>

void LoadTuitionTransferSect();  // section 11
void LoadInfirmitySect();  // section 14
void LoadChildCareSect();  // section 23
void LoadRentPropTaxSect();  // section 28
void LoadCapGainDedSect();  // section 36
void LoadNonCapLossSect();  // section 46
void LoadStatusChangeSect();  // section 51
void LoadItcSect();  // section 52
void LoadItcCarryBackSect();  // section 53
void LoadItcCarryFwdSect();  // section 58
void LoadLossCarryBackSect();  // section 66
void LoadCreditCarryFwdSect();  // section 76
void LoadInstalmentsSect();  // section 78
void LoadNonResidentSect();  // section 79
void LoadSaskPensionSect();  // section 88
void LoadCustomSchedule();  // section 99
void LoadNetCapLossSect();  // section 133
void LoadAddDeductionSect();  // section 142
void LoadClaimTransferSect();  // section 148
void LoadOptimiserSect();  // section 149
void LoadCopyrightAveragingSect();  // section 186

// Field items outside sections.
void LoadRepaidAmount();       // each RepaidAmount item
void LoadIndianExemptIncome();  // each IndianExempt item
void LoadFirstYearField();     // each First-Year item and item 10011
