#include "investments/capdeduction.h"

// PLACEHOLDER of the capital gains deduction (see the header).
void CalcCapGainsDeduction(int32_t) {}

// PLACEHOLDER of the rental net income (see the header).
int64_t GetRentalNetIncome() { return 0; }
