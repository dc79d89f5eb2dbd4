#include "investments/invpages.h"

// PLACEHOLDER of the investment and capital gains pages (see the header).
void CalcQuebecCapitalGains(int32_t) {}
void CalcStockOptionDeferral(int32_t) {}
void CopyCapGainsToHist() {}
void outCapHist() {}
void outFedS04(int32_t) {}
void outFedS22(int32_t) {}
void outFedS78(int32_t) {}
void outQueA11(int32_t) {}
void outQueA58() {}
void WritePrincipalResidencePages(int32_t, int32_t) {}
