// Form 34000 (page A39): the investment expenses of the Quebec return
// against the investment income.  The excess gives TP-1 line 260, a second
// comparison the amount of result 91, and what is not deducted yet is
// carried to the next year ("CarCharge-CF").
#pragma once

#include <cstdint>

// Flags: 0 computes and stores the lines; 1 prints page A39; 4 the cover
// summary (fields 14000 + line); 8 the e-filed items (prefix "N"); 0x20
// writes the next-year record of the charges carried forward.
void outQueA39(uint32_t flags);

// Every "Amounts.cb" value of every section 66 instance of the given
// "Carry-Back" kind, added up; 0 without section 66.
int64_t SumCarryBackAmounts(int32_t kind);
