#include "provincial/provforms.h"

#include "person/personslots.h"

int64_t FederalAllocatedTotal() { return CurrentRecord().AllocatedTotal[0]; }

// PLACEHOLDER of the Saskatchewan tax routine (see the header).
void CalcSaskatchewanTax(int64_t*, double, uint32_t) {}
