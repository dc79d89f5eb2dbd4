// Adoption expenses and the Quebec infertility treatment credit.
#pragma once

#include <cstdint>

// PLACEHOLDER of the adoption and infertility credits: compute and write
// nothing.
void CalcAdoptionExpenses(int32_t print);
void CalcInfertilityCredit();
