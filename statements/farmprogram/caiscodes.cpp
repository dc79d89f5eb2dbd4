#include "statements/farmprogram/caiscodes.h"

// PLACEHOLDER of the program code sets (see the header).
bool FindCodeFlags(int32_t, const CaisCode*, size_t, int32_t) { return false; }
