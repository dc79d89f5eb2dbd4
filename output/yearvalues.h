// The tax-year values the output side reads: whether the year of the run is
// one the product supports, and the software certification number texts.
#pragma once

#include <cstdint>

// 1 for the supported tax years (2004 and 2005), else 0.
int32_t OutputYearSupported();

// The software certification number text of the tax year: the Quebec one
// when jurisdiction is 1, else the federal one; nine blanks for any other
// year.
const char* CertificationNumberText(int32_t jurisdiction);
