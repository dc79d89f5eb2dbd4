/*
 * Reads one allocation total from the current person's record.
 */
#include "provincial/provforms.h"

#include "person/personslots.h"

// ProvinceForms treats a zero in this entry as single-jurisdiction.
int64_t FederalAllocatedTotal() { return CurrentRecord().AllocatedTotal[0]; }
