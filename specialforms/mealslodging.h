// Meals and lodging of transport employees (section 24).
#pragma once

#include <cstdint>

// out may be null.
//
// PLACEHOLDER of the meals and lodging claims: compute nothing.
void CalcMealsLodgingTL2(int32_t flags, int32_t mode, int64_t* out);
void CalcMealsLodgingQc(int32_t flags, int32_t mode);
