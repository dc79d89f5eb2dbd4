// Section routines: provincial credits and carry-forwards.
#include "calc/sectionroutines.h"

// PLACEHOLDER of these section routines: none keeps anything yet.
void LoadCreditCarryFwdSect() {}
