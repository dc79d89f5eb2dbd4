// Section routines: income and deduction items and the custom schedule.
#include "calc/sectionroutines.h"

// PLACEHOLDER of these section routines: none keeps anything yet.
void LoadRentPropTaxSect() {}
void LoadSaskPensionSect() {}
void LoadCustomSchedule() {}
void LoadAddDeductionSect() {}
void LoadRepaidAmount() {}
void LoadIndianExemptIncome() {}
void AddInterestEntry() {}
