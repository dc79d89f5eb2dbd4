// Sharing a total out over amounts in order of priority.
#pragma once

#include <cstdint>
#include <initializer_list>

// In list order, each amount becomes the smaller of itself and what is left
// of *total, and the total then drops by that amount (never below 0); a null
// pointer ends the list.  On return *total holds what is left.
void CapAmountsByTotal(int64_t* total, std::initializer_list<int64_t*> amounts);
