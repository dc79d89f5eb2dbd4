#include "output/web/webresults.h"

// PLACEHOLDER of the web results store (see the header).
int64_t SaveWebAmount(uint16_t, int64_t amount, uint32_t, uint32_t) { return amount; }

// PLACEHOLDER of the results analysis page (see the header).
void OutputWebResAnal(int32_t, int32_t) {}
