// The routines of the output phase that the rounds and the forms call
// (calc/outputphasehooks.h).
#include "calc/outputphasehooks.h"

#include "outputphase/efile/quetransmission.h"
#include "outputphase/outputphase.h"

OutputPhaseHookTable OutputPhaseHooks = {
    OutputPersonReturns,
    WriteTaxpayerSegments,
};
