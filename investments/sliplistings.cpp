#include "investments/sliplistings.h"

// PLACEHOLDER of the slip listing (see the header).
void ListLineSlips(int32_t, int32_t) {}
void ListSlipSources(int32_t, int32_t) {}
