// The Quebec capital gains deduction (TP-1 line 292, pages A21 and A33).
#pragma once

#include <cstdint>

// flags 0 computes TP-1 line 292 (with its override), stores its steps
// among the results and reduces the income base of the Quebec deductions
// (result 483) by it; 1 writes pages A21 and A33.  In every mode it stores
// the lifetime limit left after the year (result 1836, with line 292 as
// the previous call stored it) and, when there are eligible gains, the
// shares of the deduction by kind of property (results 734, 792, 287).
void outQueA21A33(uint32_t flags);
