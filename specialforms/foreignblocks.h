// The foreign-country blocks of a person slot, owned by the special forms.
#pragma once

#include <cstdint>

// Clears the 13 foreign-country block pointers of the slot, releasing the
// blocks first when release is set.
//
// PLACEHOLDER of the special forms: the blocks are released with FreeBlock;
// nothing allocates them yet.
void FreeForeignCountryBlocks(int32_t slot, bool release);

// Settles the amount of each foreign-country block of the current person
// into its entry of the round carry table.
//
// PLACEHOLDER of the special forms: no block exists yet, nothing to settle.
void SettleForeignBlockAmounts();
