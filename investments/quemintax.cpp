#include "investments/quemintax.h"

// PLACEHOLDER of the Quebec minimum tax (see the header).
void CalcQuebecMinimumTax(int32_t) {}
