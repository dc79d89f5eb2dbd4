#include "specialforms/sectionforms.h"

// PLACEHOLDER of the special forms (see the header).
void WriteT2200(int32_t) {}
void WriteTP643(int32_t) {}
void CalcMealsLodgingTL2(int32_t, int32_t, int64_t* out) {
  if (out) *out = 0;
}
void CalcMealsLodgingQc(int32_t, int32_t) {}
void WriteAdjustmentRequest() {}
void WriteIncomeAveraging() {}
void CalcInfertilityCredit() {}
void WriteT1142() {}
void WriteT1141() {}
