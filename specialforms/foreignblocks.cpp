#include "specialforms/foreignblocks.h"

#include "common/eventlog.h"
#include "person/personslots.h"

// PLACEHOLDER of the special forms (see the header).
void FreeForeignCountryBlocks(int32_t slot, bool release) {
  if (slot != 0 && slot != 1) return;
  for (void*& block : PersonSlots[slot].foreignCountryBlocks) {
    if (release) block = FreeBlock(block);
    block = nullptr;
  }
}

void SettleForeignBlockAmounts() {}
