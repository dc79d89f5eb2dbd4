#include "provincial/provforms.h"

// PLACEHOLDER of the provincial forms (see the header).
void OutProvForms(int32_t, int32_t, int32_t) {}

void CalcProvTax(int32_t) {}

// PLACEHOLDER of the provincial forms (see the header).
void RunResidenceProvForms() {}

// PLACEHOLDER of the British Columbia mining exploration credit (see the
// header).
int64_t CalcMiningCreditProv10(int32_t) { return 0; }

// PLACEHOLDER of the provincial worksheet (see the header).
void BeginProvWorksheetPage(int32_t, int32_t) {}

// PLACEHOLDER of the jurisdiction allocation (see the header).
int64_t FederalAllocatedTotal() { return 0; }
