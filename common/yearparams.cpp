#include "common/yearparams.h"

int32_t ParameterYear = 0;

// PLACEHOLDER of the tax-year parameters: records the year only.
void InitYearParameters(int32_t year) { ParameterYear = year; }
