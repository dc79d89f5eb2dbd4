// The Quebec cumulative net investment loss (page A35).
#pragma once

#include <cstdint>

// Computes the cumulative net investment loss at the end of the year
// (result 1107) in every mode; any flags other than 0 also write page A35
// when the person has an amount or a display flag asks for it.
void outQueA35(uint32_t flags);
