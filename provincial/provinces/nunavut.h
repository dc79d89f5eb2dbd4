// The Nunavut tax form (pages P20 and P38, SF1 in the multi-jurisdiction
// layout) and the Nunavut credit form (page P45).
#pragma once

#include <cstdint>

// The Nunavut tax of the current person into *result: bracket tax,
// credits, split income, the dividend, overseas employment and minimum tax
// carry-over credits, the additional tax for minimum tax purposes, the
// share of a multi-jurisdiction person and the foreign tax credit.  Flags 0
// calculate; 0x001 print; 0x400 the multi-jurisdiction layout; 0x004 and
// 0x008 the other channels.
void CalcNunavutTax(int64_t* result, double share, uint32_t flags);

// The cost of living credit, the political contribution credit and the
// credit carried forward of a Nunavut resident: T1 line 479.  Flags 0
// calculate; 0x001 (page P45), 0x004 and 0x008 write.
void CalcNunavutCredits(uint32_t flags);
