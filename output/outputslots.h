// The four output slots: one growing buffer each, from open to close.
#pragma once

#include <cstdint>

// Index (0..3) of the slot the writers use; -1 for none.
extern int32_t CurrentOutputSlot;

// Clears all four slots and sets CurrentOutputSlot to -1; returns 0.
//
// PLACEHOLDER of the output slots: no slot holds a buffer yet, so only the
// current slot is cleared.
int32_t ClearOutputSlots();
