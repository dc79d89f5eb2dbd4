#include "specialforms/mealslodging.h"

// PLACEHOLDER of the meals and lodging claims (see the header).
void CalcMealsLodgingTL2(int32_t, int32_t, int64_t* out) {
  if (out) *out = 0;
}
void CalcMealsLodgingQc(int32_t, int32_t) {}
