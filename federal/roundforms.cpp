#include "federal/roundforms.h"

// PLACEHOLDER of the federal forms (see the header).
void CalcFedLine249(int32_t) {}
void outReturnTotals() {}
