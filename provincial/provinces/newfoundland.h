// The Newfoundland and Labrador tax form (pages P03, P33 and SC3; SD1 and
// SD0 in the multi-jurisdiction layout): the tax, the labour-sponsored and
// equity tax credits, and the low-income tax reduction that one spouse
// claims for the couple.
#pragma once

#include <cstdint>

// The Newfoundland and Labrador tax of the current person into *result.
// Flags 0 calculate; 0x001 print; 0x400 the multi-jurisdiction layout;
// 0x008 the e-file lines.
void CalcNewfoundlandTax(int64_t* result, double share, uint32_t flags);
