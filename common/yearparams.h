// The tax-year parameters: rates, thresholds and amounts chosen for the year
// of the run, refilled at every setup read.
#pragma once

#include <cstdint>

// The year the parameter set was last filled for.
extern int32_t ParameterYear;

// Fills the parameter set for year.
//
// PLACEHOLDER of the tax-year parameters: until the parameter set exists it
// only records the year.
void InitYearParameters(int32_t year);
