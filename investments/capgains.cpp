#include "investments/capgains.h"

// PLACEHOLDER of the capital gains (see the header).
void SetupCapGains() {}
void StoreCapGainSummary() {}

// PLACEHOLDER of the capital gains history amounts (see the header).
void CalcCapHistAmounts(int32_t) {}
