// Non-residents and part-year residents: world income, the 90% tests, the
// credit limits, non-resident benefit income and form NR5.
#pragma once

#include <cstdint>

// PLACEHOLDER of the non-resident forms: the routines below compute and
// write nothing.
void CalcNonResBenefitIncome(int32_t calculate, int32_t federal, int32_t print);
void CalcNonResCreditLimit(int32_t print);
// *limit receives the provincial credit limit.
void CalcProvNonResCreditLimit(int32_t province, int64_t* limit, int32_t print);
void CalcWorldIncome(int32_t print);
// The 90% test of Canadian to world income, last in each forms list.
void TestNinetyPercentRule(int32_t print);
void WriteNR5Form();
