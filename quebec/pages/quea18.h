// Page A18 (form 26000, the health services fund contribution) and pages
// A41/A42 (the taxi refund and the per-day amount of owner permits).
#pragma once

#include <cstdint>

// Form 26000 of the current person: result 853 (the contribution that TP-1
// line 354 takes), TP-1 line 293 with its override and the page.  Flags: 0
// computes; 1 prints page A18; 8 e-files its items under the prefix "F".
// Does nothing for a person who is not a full-year Quebec resident.
void outQueA18(uint32_t flags);

// The form 26000 lines of the last call of outQueA18 (for the tests and the
// page), by form line number.
int64_t QueA18Line(int32_t line);

// The taxi section of the current person: result 582 (2% of the taxi income
// within the permit amounts) and result 472 (the per-day amount of owner
// permits).  Flags: 0 computes; 1 prints pages A41 and A42; 8 e-files.
void outQueA41A42(uint32_t flags);
