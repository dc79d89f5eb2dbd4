#include "investments/incomeslips.h"

// PLACEHOLDER of the income slips (see the header).
void T4Slips() {}
void SlipIncome(int32_t, double) {}
