// The Quebec minimum tax worksheet (form 39000, pages A26 to A28).
#pragma once

#include <cstdint>

// Flags: 0 computes; bit 0 writes the pages; bit 3 (8) is the e-filing
// pass.
//
// PLACEHOLDER of the Quebec minimum tax: computes and writes nothing.
void CalcQuebecMinimumTax(int32_t flags);
