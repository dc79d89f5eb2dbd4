// The additional tax on accumulated income payments from registered
// education savings plans: T1 line 418 (page "SA0") and the Quebec tax
// (page "AA0").
#pragma once

#include <cstdint>

// mode 0 computes the federal tax (T1 line 418), mode 1 the Quebec tax;
// flags bit 0x01 writes the page of the mode.  The payments transferred to
// a retirement savings plan within the lifetime room are not taxed; a
// Quebec resident pays a reduced federal tax.
void CalcRespAipTax(int32_t flags, int32_t mode);
