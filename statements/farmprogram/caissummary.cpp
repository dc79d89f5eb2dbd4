#include "statements/farmprogram/caissections.h"

// PLACEHOLDER of the program income summary (see the header).
void WriteCaisIncomeSummary(cStatementSet*, uint32_t, int32_t) {}

// PLACEHOLDER of the program partnership block (see the header).
void WriteCaisPartners(cStatementSet*, uint32_t) {}

// PLACEHOLDER of the program identification block (see the header).
void WriteCaisIdentification(cStatementSet*, int32_t) {}
