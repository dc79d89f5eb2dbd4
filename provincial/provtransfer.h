// The provincial schedule of the amounts a spouse or common-law partner
// transfers to the current person (form line 5864, pages P31 and SD2).
#pragma once

#include <cstdint>

// flags 0 computes and stores the results entries (amount transferred,
// its tuition part, the disability part, the Manitoba entries) and lowers
// a couple's credit room by the tuition transferred; 0x001 prints page
// P31, 0x400 the multi-jurisdiction page SD2, 0x004 and 0x008 the form
// lines alone.  An output call stores nothing.  Leaves the current person
// selected as it found it.
void CalcProvSpouseTransfer(int32_t province, uint32_t flags);
// The same with flags 0 for person slot, for the credit pass only: nobody
// is selected to work it out and the selection is left as it is (the pass
// selects both persons again before it writes anything).
void CalcProvSpouseTransferInPass(int32_t slot, int32_t province);
