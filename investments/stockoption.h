// The deferred stock-option benefit: the balance brought forward, the
// amounts deferred this year on the T4 slips and the deferred benefit that
// becomes taxable when the shares are disposed of.
#pragma once

#include <cstdint>

// Flags 0 computes: adds the taxable part to T1 line 101, sets the
// disposal entries (federal and Quebec) and writes the remaining balance to
// the next-year history as Def-StockOpt.  Bit 0 (value 1) prints page S36;
// any of the bits of value 1, 4 and 8 writes form 19000 lines 6520 to 6522.
void CalcStockOptionDeferral(int32_t flags);
