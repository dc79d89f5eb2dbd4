#include "provincial/provforms.h"

#include "person/personslots.h"


// PLACEHOLDER of the British Columbia mining exploration credit (see the
// header).
int64_t CalcMiningCreditProv10(int32_t) { return 0; }

int64_t FederalAllocatedTotal() { return CurrentRecord().AllocatedTotal[0]; }

// PLACEHOLDER of the per-province tax routines (see the header).
void CalcManitobaTax(int64_t*, double, uint8_t, uint32_t) {}
void CalcSaskatchewanTax(int64_t*, double, uint32_t) {}
void CalcAlbertaTax(int64_t*, double, uint32_t) {}
void CalcBritishColumbiaTax(int64_t*, double, uint32_t) {}
void CalcYukonTax(int64_t*, double, uint32_t) {}
void CalcNwtTax(int64_t*, double, uint32_t) {}
void CalcNunavutTax(int64_t*, double, uint32_t) {}

// PLACEHOLDER of the provincial credit forms (see the header).
void CalcManitobaCreditForm(uint32_t) {}
void CalcBritishColumbiaCreditForm(uint32_t) {}
void CalcYukonCredits(uint32_t) {}
void CalcNwtCredits(uint32_t) {}
void CalcNunavutCredits(uint32_t) {}
