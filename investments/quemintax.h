// The Quebec minimum tax worksheet (form 39000, pages A26 to A28): adjusted
// taxable income rebuilt from the Quebec return and the amounts other
// calculations keep in the person's results, the minimum tax over the
// exemption, the regular tax it is compared with, and the minimum tax
// carried over from earlier years.
#pragma once

#include <cstdint>

// Works on the current person; every worksheet line passes through the
// user's override of (39000, line) once.  Flags: 0 computes and stores the
// results (kResQueMinTaxLine30 to kResQueMinTaxLine62, this year's balance
// kResQueMinTaxYear0, and the person's QueMinTaxApplies flag); bit 0 also
// writes the pages and cuts the balances by year kResQueMinTaxYear0 to
// kResQueMinTaxYear6 to the carry-over left for later years; bit 3 (8)
// also sends the e-filing amounts.  The calculation reads only the loaded
// total and the expiring balance, so a call after the cut gives the same
// results.
void CalcQuebecMinimumTax(int32_t flags);

// The ratio of the e-filing segment "S31": the first five decimals of
// ratio x 0.1, rounded (0.75 gives "07500", 1 gives "10000"), and a NUL.
inline constexpr int kQueMinTaxRatioDigitsSize = 6;
void QueMinTaxRatioDigits(double ratio, char* out);
