#include "provincial/provforms.h"

#include "person/personslots.h"

int64_t FederalAllocatedTotal() { return CurrentRecord().AllocatedTotal[0]; }

// PLACEHOLDER of the per-province tax routines (see the header).
void CalcNewfoundlandTax(int64_t*, double, uint32_t) {}
void CalcPeiTax(int64_t*, double, uint32_t) {}
void CalcNovaScotiaTax(int64_t*, double, uint32_t) {}
void CalcNewBrunswickTax(int64_t*, double, uint32_t) {}
void CalcSaskatchewanTax(int64_t*, double, uint32_t) {}

// PLACEHOLDER of the provincial credit forms (see the header).
void CalcNovaScotiaCredits(uint32_t) {}
