// Tax on split income: the top-rate tax on a minor's split income (the
// "Split-Income" items of section 155), less the dividend and foreign tax
// credits that belong to it; T1 line 424 with its page "S87", and the Quebec
// counterpart of TP-1 line 443 with its line-detail group.
#pragma once

#include <cstdint>

// The federal tax on split income of the current person (T1 line 424, form
// 19000 lines 6835 to 6838).  finalPass 1 also takes the larger of the tax
// on split income and the basic federal tax left (result 543).  With
// finalPass 1, flags bit 0x01 writes page "S87"; any of bits 0x01, 0x04 and
// 0x08 writes the form 19000 fields.  The results are stored in every call.
void CalcFedSplitIncomeTax(uint8_t finalPass, uint32_t flags);

// The Quebec tax on split income of the current person (TP-1 line 443).
// flags 0 stores the total and the tax; bit 0x01 writes the line-detail
// group and stores nothing.
void CalcQueSplitIncomeTax(uint32_t flags);
