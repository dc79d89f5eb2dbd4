#include "provincial/jurisdictions.h"

// PLACEHOLDER of the jurisdiction allocation (see the header).
void AllocateToJurisdictions(int32_t, int64_t, uint16_t, uint32_t, int32_t, void*) {}

// PLACEHOLDER of the provincial tax dispatch (see the header).
bool HasAllocatedIncome(int32_t) { return false; }

// PLACEHOLDER of the jurisdiction allocation (see the header).
int32_t AllocatedIncomeJurisdiction() { return -1; }
