#include "federal/roundforms.h"

// PLACEHOLDER of the federal forms (see the header).
void outReturnTotals() {}
