// The Quebec loss carry-back: the losses of the year by kind, spread over
// the three preceding years as the person asks (pages A50 and A51), and the
// request for the kinds 6 to 11 (page A72).  Both pages are written during
// the final Quebec pass, into the person's open print queue.
#pragma once

#include <cstdint>

// Kinds 1 to 5: results 565, 1013, 1497, 1376, 1745 and LppLossCarriedBack
// at every call; pages A50 and A51 in the final pass.  Sets
// ReturnJurisdiction to 1.
void outQueA50A51();

// Kinds 6 to 11: page A72 in the final pass; stores nothing.
void outQueA72();

// The listed-personal-property loss still available to the Quebec return,
// as the Quebec capital gains form left it for the current person.
int64_t LppLossLeft();
