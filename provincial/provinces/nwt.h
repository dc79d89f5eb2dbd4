// The Northwest Territories tax form (pages P13 and P39, SF0 in the
// multi-jurisdiction layout) and the cost of living credit form (page P43).
#pragma once

#include <cstdint>

// The Northwest Territories tax of the current person into *result:
// bracket tax, credits, split income, the dividend, overseas employment
// and minimum tax carry-over credits, the additional tax for minimum tax
// purposes, the share of a multi-jurisdiction person, the foreign tax
// credit, the political contribution credit and the labour-sponsored and
// venture investment credits with their carry-backs.  Flags 0 calculate;
// 0x001 print; 0x400 the multi-jurisdiction layout; 0x004 and 0x008 the
// other channels.
void CalcNwtTax(int64_t* result, double share, uint32_t flags);

// The cost of living tax credit with its family supplement of a Northwest
// Territories resident: T1 line 479.  Flags 0 calculate; 0x001 (page P43),
// 0x004 and 0x008 (e-file) write.
void CalcNwtCredits(uint32_t flags);
