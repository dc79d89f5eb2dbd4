// Investment income, capital gains and principal residence pages that the
// output phase calls.  Print arguments: 1 writes the pages in print mode.
#pragma once

#include <cstdint>

// PLACEHOLDER of the investment and capital gains pages: every routine below
// writes nothing yet, and QueCapGainsMarker stays 0.
void CalcQuebecCapitalGains(int32_t print);
void CalcStockOptionDeferral(int32_t print);
// Copies the capital-gains dispositions to the next-year history.
void CopyCapGainsToHist();
void outCapHist();
void outFedS04(int32_t print);
void outFedS22(int32_t print);
void outFedS78(int32_t print);
void outQueA11(int32_t print);
void outQueA58();
// jurisdiction 0 federal, 1 Quebec.
void WritePrincipalResidencePages(int32_t jurisdiction, int32_t print);
