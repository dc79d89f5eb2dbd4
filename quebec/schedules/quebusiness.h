// The self-employment income lines of the Quebec return: form 32000 lines
// 23 to 26, 28 and 29 and TP-1 line 164.
#pragma once

#include <cstdint>

// Flags: 0 computes and stores TP-1 line 164 (with its override); 1 prints
// the lines (page counters), 4 writes them at base 12000 on the caller's
// page, 8 writes them as e-filing items under the prefix "L".  Every call
// keeps the page-A66 amount of its total (result 1727) for the next call.
void CalcQueBusinessIncome(uint32_t flags);
