// The Prince Edward Island tax form (pages P04 and P34; SD3 and SD4 in the
// multi-jurisdiction layout) with the low-income tax reduction that one
// spouse claims for the couple.
#pragma once

#include <cstdint>

// The Prince Edward Island tax of the current person into *result.  Flags
// 0 calculate; 0x001 print; 0x400 the multi-jurisdiction layout; 0x008 the
// e-file lines.
void CalcPeiTax(int64_t* result, double share, uint32_t flags);

// The tax of person (a slot) before the low-income reduction: *splitTax the
// tax on split income, *tax the tax.  Selects the person and then the
// person that was current again.
void CalcPeiPersonTax(int32_t person, int64_t* splitTax, int64_t* tax, uint32_t flags);

// The low-income tax reduction of person against tax: *reduction, and
// *leftOver the part of it the tax does not use.  Selects the person and
// then the person that was current again.
void CalcPeiLowIncomeReduction(int32_t person, int64_t tax, int64_t* reduction, int64_t* leftOver, uint32_t flags);
