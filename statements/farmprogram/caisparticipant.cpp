#include "statements/farmprogram/caissections.h"

// PLACEHOLDER of the program participant elements (see the header).
void WriteCaisParticipant(cStatementSet*, uint32_t, int32_t, int32_t) {}
