// The foreign-country blocks of a person slot, owned by the special forms.
#pragma once

#include <cstdint>

// Clears the 13 foreign-country block pointers of the slot, releasing the
// blocks first when release is set.
//
// PLACEHOLDER of the special forms: the blocks are released with FreeBlock;
// nothing allocates them yet.
void FreeForeignCountryBlocks(int32_t slot, bool release);
