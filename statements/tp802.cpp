#include "statements/tp802.h"

// PLACEHOLDER of form TP-80.2 (see the header).
int64_t CalcTp802(uint32_t) { return 0; }

// PLACEHOLDER of the Quebec meals limit (see the header).
int64_t LimitQuebecMeals(uint32_t, int64_t meals, int64_t, const DateValue*, const DateValue*) { return meals; }
