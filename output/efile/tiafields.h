// TIA field output: the e-filing element behind every amount writer in
// output mode 1.
#pragma once

#include <cstdint>

// Writes the TIA segment of value under field; returns the value written, or
// 0 when nothing was written.
//
// PLACEHOLDER of the TIA field output: until the X12 writer exists nothing
// is written and the result is 0.
int64_t PutTiaAmount(uint16_t field, int64_t value, uint32_t flags);
