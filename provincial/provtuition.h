// The provincial schedule of tuition and education amounts (form lines
// 5914 to 5920 and 5856; pages P70 to P81, SE4 and SE5).
#pragma once

#include <cstdint>

// Computes the current person's schedule of province (mode is 1) and
// stores the claim, the amount available for transfer, the amount
// transferable and the carry-forward; flags 0x001 prints the province's
// page, 0x400 the multi-jurisdiction layout, 0x004 and 0x008 the form
// lines.  A code outside 2 to 12 and 18 does nothing.
void CalcProvTuition(int32_t province, int32_t mode, uint32_t flags);
// The same for person slot, selected or not (the pages flags asks for go
// to the selected person's output).
void CalcProvTuitionOf(int32_t slot, int32_t province, int32_t mode, uint32_t flags);
