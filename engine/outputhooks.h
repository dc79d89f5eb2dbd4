// The request loop's and the person slots' calls into the output side that
// the output slots and the result variables will answer.  Each hook stands
// for one output routine and is the only place that calls it, so that the
// callers stay as they are when the routine lands.
#pragma once

#include <cstdint>

// Makes the person's print-queue output slot current (-1 selects none).
// Returns the current slot or -1.
//
// PLACEHOLDER of the output slots: no slot can be open yet, so only -1 is
// taken (CurrentOutputSlot becomes -1); becomes SelectOutputSlot.
int32_t SelectPersonOutputSlot(int32_t slot);

// Closes an output slot, storing its buffer first when save is set;
// returns 0 when done.
//
// PLACEHOLDER of the output slots: no slot can be open yet, so it only
// clears CurrentOutputSlot; becomes CloseOutputSlot.
int32_t ClosePersonOutputSlot(int32_t slot, int32_t save);

// Stores the members' result variables: mode 1 the values of a refused
// calculation, mode 2 the computed values with count as "resw".
//
// PLACEHOLDER of the result variables: stores nothing yet; becomes
// StoreResultVariables.
void StorePersonResultVariables(int32_t mode, int32_t count);
