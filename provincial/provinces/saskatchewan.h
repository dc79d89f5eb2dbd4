// The Saskatchewan tax form (pages P09 and P35; SE2 and SE3 in the
// multi-jurisdiction layout) with the capital gains tax reduction (page
// SB0), the royalty tax rebate, the labour-sponsored and graduate tax
// credits and the mineral exploration tax credit.
#pragma once

#include <cstdint>

// The Saskatchewan tax of the current person into *result.  Flags 0
// calculate; 0x001 print (and write the next-year mineral exploration
// history, once a request); 0x400 the multi-jurisdiction layout; 0x004 and
// 0x008 the lines.
void CalcSaskatchewanTax(int64_t* result, double share, uint32_t flags);

// The capital gains tax reduction against tax, the Saskatchewan tax on the
// taxable income; flags 0x001 print page SB0.
int64_t CalcSkCapitalGainsReduction(int64_t tax, uint32_t flags);
