// The Ontario tax form (pages P14 and P28, and SD8/SD9 in the
// multi-jurisdiction layout).
#pragma once

#include <cstdint>

// The Ontario tax of the current person into *result: bracket tax, Ontario
// credits, split income, dividend, overseas and minimum tax carry-over
// credits, the additional tax for minimum tax purposes, the proration of a
// multi-jurisdiction person (share, anyOtherJurisdiction), surtax, tax
// reduction, foreign tax credit, labour-sponsored and employee ownership
// credits and the health premium.  Flags 0 calculate; 0x001 print; 0x400
// the multi-jurisdiction layout; 0x008 the e-file lines.
void CalcOntarioTax(int64_t* result, double share, uint8_t anyOtherJurisdiction, uint32_t flags);
