#include "calc/sectionroutines.h"

// PLACEHOLDER of the section routines (see the header).
void LoadTuitionTransferSect() {}
void LoadInfirmitySect() {}
void LoadChildCareSect() {}
void LoadRentPropTaxSect() {}
void LoadCapGainDedSect() {}
void LoadNonCapLossSect() {}
void LoadStatusChangeSect() {}
void LoadItcSect() {}
void LoadItcCarryBackSect() {}
void LoadItcCarryFwdSect() {}
void LoadLossCarryBackSect() {}
void LoadCreditCarryFwdSect() {}
void LoadInstalmentsSect() {}
void LoadNonResidentSect() {}
void LoadSaskPensionSect() {}
void LoadCustomSchedule() {}
void LoadNetCapLossSect() {}
void LoadAddDeductionSect() {}
void LoadClaimTransferSect() {}
void LoadOptimiserSect() {}
void LoadCopyrightAveragingSect() {}
void LoadRepaidAmount() {}
void LoadIndianExemptIncome() {}
void LoadFirstYearField() {}
