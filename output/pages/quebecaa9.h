// The Quebec schedule AA9 (registration of a business) of the current person.
#pragma once

#include <cstdint>

// flags: 0 calculation, 1 print records, 8 e-file segments.
//
// PLACEHOLDER of schedule AA9: writes nothing yet.
void WriteQuebecAA9(int32_t flags);
