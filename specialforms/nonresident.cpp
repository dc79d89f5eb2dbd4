#include "specialforms/nonresident.h"

// PLACEHOLDER of the non-resident forms (see the header).
void CalcNonResBenefitIncome(int32_t, int32_t, int32_t) {}
void CalcNonResCreditLimit(int32_t) {}
void CalcProvNonResCreditLimit(int32_t, int64_t* limit, int32_t) {
  if (limit) *limit = 0;
}
void CalcWorldIncome(int32_t) {}
void TestNinetyPercentRule(int32_t) {}
void WriteNR5Form() {}
