#include "investments/capgainpages.h"

#include "person/personslots.h"
#include "person/resultlines.h"

// PLACEHOLDER of the capital gains schedule pages (see the header).
void outFedS04(int32_t) {}
void outFedS78(int32_t) {}
void outQueA11(int32_t) {}
void outQueA58() {}

// PLACEHOLDER of page A74 (see the header).
void outQueA74(int32_t flags) {
  if (flags != 0) return;
  constexpr int kForm27000Line28 = 28;
  CurResults[kQueLine234] = 0;
  PersonRecord& p = CurrentRecord();
  p.QueLine233 = 0;
  p.QueCapGainLines[kForm27000Line28] = 0;
}

// PLACEHOLDER of the business investment loss details (see the header).
void WriteABILDetails(int32_t) {}
