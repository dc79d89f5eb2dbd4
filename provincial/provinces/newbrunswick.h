// The New Brunswick tax form (page P06; SD6 and SD7 in the
// multi-jurisdiction layout): the tax, the low-income tax reduction that
// one spouse claims for the couple, and the credits after it.
#pragma once

#include <cstdint>

// The New Brunswick tax of the current person into *result.  Flags 0
// calculate; 0x001 print; 0x400 the multi-jurisdiction layout; 0x008 the
// e-file lines.
void CalcNewBrunswickTax(int64_t* result, double share, uint32_t flags);

// The tax of person (a slot) before the low-income reduction: *tax,
// *splitTax the tax on split income, *allocated the tax of the share.
// Selects the person and then the person that was current again.
void CalcNbPersonTax(int32_t person, int64_t* tax, int64_t* splitTax, int64_t* allocated, double share,
                     uint32_t flags);

// The low-income tax reduction of person against tax: *reduction, and
// *leftOver the part the tax does not use.  Selects the person and then the
// person that was current again.
void CalcNbLowIncomeReduction(int32_t person, int64_t tax, int64_t* reduction, int64_t* leftOver, uint32_t flags);

// The credits after the reduction on tax: political contributions,
// labour-sponsored and small business investor; returns the tax left.
int64_t CalcNbCredits(int64_t tax, uint32_t flags);
