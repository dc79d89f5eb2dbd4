#include "statements/farmprogram/caissections.h"

// PLACEHOLDER of the program crop inventory (see the header).
void WriteCaisCropInventory(cStatementSet*, uint32_t, int32_t, int32_t, const char*) {}

// PLACEHOLDER of the program livestock inventory (see the header).
void WriteCaisLivestockInventory(cStatementSet*, uint32_t, int32_t, int32_t) {}

// PLACEHOLDER of the program inputs and payables (see the header).
void WriteCaisInputsAndPayables(cStatementSet*, uint32_t, int32_t, const char*) {}
