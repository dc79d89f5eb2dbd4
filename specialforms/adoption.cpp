#include "specialforms/adoption.h"

// PLACEHOLDER of the adoption and infertility credits (see the header).
void CalcAdoptionExpenses(int32_t) {}
void CalcInfertilityCredit() {}
