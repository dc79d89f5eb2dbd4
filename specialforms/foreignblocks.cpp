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

// PLACEHOLDER of the foreign amounts of slips (see the header).
void GetForeignCountryBlock(int32_t* index, int32_t country, const char*) {
  if (index) *index = country >= 1 && country <= kForeignCountryBlocks ? country - 1 : 0;
}

int64_t AddSlipForeignAmount(int32_t, uint16_t, int64_t, int32_t, int32_t, float) { return 0; }

void SplitSlipForeignTax(int32_t, double, int32_t) {}

// PLACEHOLDER of the foreign-country blocks (see the header).
bool ForeignCountryBlockHasAmount(int32_t, int32_t) { return false; }

// PLACEHOLDER of the carrying charges of the foreign-country blocks (see the
// header).
void AddForeignBlockCarryingCharges(int32_t, int32_t, int64_t) {}

// PLACEHOLDER of the foreign-country blocks (see the header).
bool ForeignCountryBlockRemainders(int32_t, int32_t, int64_t* federal, int64_t* quebec) {
  *federal = 0;
  *quebec = 0;
  return false;
}

// PLACEHOLDER of the foreign-country blocks (see the header).
int64_t SumForeignBlockInvestAmounts() { return 0; }
