#include "investments/caphistory.h"

// PLACEHOLDER of the history tables, reserves and emigrant pages (see the
// header).
void CalcCapHistAmounts(int32_t) {}
void outCapHist() {}
void CopyCapGainsToHist() {}
void outFedS22(int32_t) {}
void outEmigrantProperty() {}
