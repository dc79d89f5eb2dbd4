// The disability supports deduction (T1 line 215): the attendant-care and
// disability-supports expenses, limited by earned income and, for a
// student, by an allowance per week of attendance.
#pragma once

#include <cstdint>

// Computes line 215 (and the weeks counted) of the current person and
// returns the deduction; print bit 0 writes page "S10".  A person who is
// not eligible for the disability amount keeps the line as it is, with the
// user's replacing override only, and the result is 0.
int64_t CalcDisabilitySupports(int32_t print);
