// Process-wide state of the X12 segment writer.
#pragma once

#include <cstdint>

// The current TIA code prefix text; the empty text by default.
//
// PLACEHOLDER of the X12 segment writer: only the state exists yet.
extern const char* TiaCodePrefix;

// When set, every segment is also listed on the person's print queue.
extern uint8_t ListX12Segments;
