#include "investments/incomeslips.h"

// PLACEHOLDER of the income slips (see the header).
void SlipIncome(int32_t, double) {}
