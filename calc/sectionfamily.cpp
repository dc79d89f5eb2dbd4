// Section routines: family status, related parties and claim controls.
#include "calc/sectionroutines.h"

// PLACEHOLDER of these section routines: none keeps anything yet.
void LoadTuitionTransferSect() {}
void LoadInfirmitySect() {}
void LoadStatusChangeSect() {}
void LoadNonResidentSect() {}
void LoadClaimTransferSect() {}
void LoadOptimiserSect() {}
void LoadFirstYearField() {}
void LoadRelatedPartySect() {}
