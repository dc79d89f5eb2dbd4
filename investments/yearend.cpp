#include "investments/yearend.h"

#include "person/personslots.h"

// PLACEHOLDER of the year-end steps (see the header).
void CalcInstalments() { SelectPerson(CoupleFlag == 1 ? 1 : 0); }
void BuildCarryForwards() {}
void BuildMinTaxCarryForward() {}
void CalcCapGainsDeduction(int32_t) {}
void outEmigrantProperty() {}

// PLACEHOLDER of the rental net income (see the header).
int64_t GetRentalNetIncome() { return 0; }
