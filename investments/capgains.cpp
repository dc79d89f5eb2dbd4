#include "investments/capgains.h"

// PLACEHOLDER of the capital gains (see the header).
void SetupCapGains() {}
void StoreCapGainSummary() {}
