#include "output/efile/tiafields.h"

// PLACEHOLDER of the TIA field output (see the header).
int64_t PutTiaAmount(uint16_t, int64_t, uint32_t) { return 0; }
