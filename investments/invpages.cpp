#include "investments/invpages.h"

#include "person/personslots.h"
#include "person/resultlines.h"

// PLACEHOLDER of the investment and capital gains pages (see the header).
void CalcQuebecCapitalGains(int32_t) {}
void CopyCapGainsToHist() {}
void outCapHist() {}
void outFedS04(int32_t) {}
void outFedS22(int32_t) {}
void outFedS78(int32_t) {}
void outQueA11(int32_t) {}
void outQueA58() {}
void WritePrincipalResidencePages(int32_t, int32_t) {}

// PLACEHOLDER of the slip listing and the instalment estimate (see the
// header).
void ListLineSlips(int32_t, int32_t) {}
void CalcInstalmentEstimate(int32_t, int64_t* amount, int64_t* second, int32_t) {
  if (amount) *amount = 0;
  if (second) *second = 0;
}

// PLACEHOLDER of the slip listing (see the header).
void ListSlipSources(int32_t, int32_t) {}

// PLACEHOLDER of page A74 (see the header).
void outQueA74(int32_t flags) {
  if (flags != 0) return;
  constexpr int kForm27000Line28 = 28;
  CurResults[kQueLine234] = 0;
  PersonRecord& p = CurrentRecord();
  p.QueLine233 = 0;
  p.QueCapGainLines[kForm27000Line28] = 0;
}
