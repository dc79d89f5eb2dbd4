// The provincial labour-sponsored venture capital credits and the investor
// credits of Manitoba and New Brunswick carried forward and back.
#pragma once

#include <cstdint>

// The labour-sponsored venture capital credit of province (4, 5, 6, 7, 8
// or 10) from the person's section 76 entries of that jurisdiction: mode 1
// the credit within the first limit, any other mode within the second.
// Flags 0x001 print the cost, 0x001/0x004 (and 0x400 for New Brunswick, and
// 0x008 outside provinces 6 to 8) write the credit line.
int64_t CalcProvLsvcCredit(int32_t province, uint32_t flags, int32_t mode);

// The Nova Scotia labour-sponsored credit (form 59000 line 3 and line 6238).
int64_t CalcNsLsvcCredit(uint32_t flags);

// The investor credit of province 7 (community enterprise development, page
// SA3) or 5 (small business investor, page SB7); other codes do nothing.
// Flags 0 calculate; 0x001 or 0x400 print the page; 0x004 or 0x008 write
// the lines; 0x020 write the next-year history records.
void CalcProvInvestorCredit(uint32_t flags, int32_t province);
