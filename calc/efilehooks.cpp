// The routines of the forms that the e-filing records call
// (output/efile/efilehooks.h).
#include "output/efile/efilehooks.h"

#include "provincial/jurisdictions.h"
#include "statements/losslimits.h"

EfileFormHookTable EfileFormHooks = {
    AllocatedIncomeJurisdiction,
    outFishingVessel,
};
