#include "calc/roundsteps.h"

#include "person/personslots.h"

// PLACEHOLDER of the calculation steps (see the header).
void CalcMovingExpenses(int32_t) {}
