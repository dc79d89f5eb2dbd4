#include "output/outputslots.h"

int32_t CurrentOutputSlot = -1;

// PLACEHOLDER of the output slots (see the header).
int32_t ClearOutputSlots() {
  CurrentOutputSlot = -1;
  return 0;
}
