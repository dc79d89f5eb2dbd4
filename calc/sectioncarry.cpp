// Section routines: losses, carry-overs, credits and instalments.
#include "calc/sectionroutines.h"

// PLACEHOLDER of these section routines: none keeps anything yet.
void LoadCapGainDedSect() {}
void LoadNonCapLossSect() {}
void LoadItcSect() {}
void LoadItcCarryBackSect() {}
void LoadItcCarryFwdSect() {}
void LoadLossCarryBackSect() {}
void LoadInstalmentsSect() {}
void LoadNetCapLossSect() {}
void LoadCopyrightAveragingSect() {}
void LoadAmtCarryForward() {}
void AddInvestmentTaxCredit(int32_t, int64_t, int32_t, int64_t) {}
