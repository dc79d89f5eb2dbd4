#include "engine/outputhooks.h"

#include "output/outputslots.h"

// PLACEHOLDER of the output slots (see the header).
int32_t SelectPersonOutputSlot(int32_t slot) {
  if (slot == -1) CurrentOutputSlot = -1;
  return -1;
}

// PLACEHOLDER of the output slots (see the header).
int32_t ClosePersonOutputSlot(int32_t, int32_t) {
  CurrentOutputSlot = -1;
  return 0;
}

// PLACEHOLDER of the result variables (see the header).
void StorePersonResultVariables(int32_t, int32_t) {}
