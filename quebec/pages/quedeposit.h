// The Quebec direct-deposit request (page A87) and its bank numbers on the
// Quebec cover page and in the Quebec transmission.
#pragma once

#include <cstdint>

// Writes the person's Quebec direct-deposit entries (section 17 entries
// whose DirectDeposit is 2 or 6).  Flags: 1 print (one page "A87" per
// entry, with identification, bank address and date); 4 cover summary (the
// bank numbers into fields 515 to 517 of the open cover page); 8 e-filing
// (TIA segments 515 to 517).  The cover and the transmission carry one
// account: only the first qualifying entry reaches them.
void outQueA87(uint32_t flags);
