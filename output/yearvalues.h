// The tax-year values the output side reads: whether the year of the run is
// one the product supports, and the software certification number texts.
#pragma once

#include <cstdint>

// 1 for the tax years 2004 and 2005, else 0.
//
// PLACEHOLDER of the tax-year parameters: chosen here from TaxYear until the
// parameter set holds the value.
int32_t OutputYearSupported();

// The software certification number text of the tax year: the Quebec one
// when jurisdiction is 1 (the second setting for the editions -52 and -53),
// else the federal one; nine blanks for any other year.
//
// PLACEHOLDER of the tax-year parameters: chosen here from the engine
// settings until the parameter set holds the texts.
const char* CertificationNumberText(int32_t jurisdiction);
