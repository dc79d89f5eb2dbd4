// Quebec net capital losses of other years (TP-1 line 290, page A40).
#pragma once

#include <cstdint>

// flags 0 computes TP-1 line 290 (with its override) and shares it among
// the periods of the losses, writing the balance left of each period that
// has a loss (results 1577, 1566, 1572, 697, 1495, 163); 1 shares line 290
// as stored and writes page A40; any other value only shares it.
void outQueA40(uint32_t flags);
