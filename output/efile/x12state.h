// Process-wide state of the X12 segment writer and the e-filing driver.
#pragma once

#include <cstdint>

// The current TIA code prefix text; the empty text by default.
//
// PLACEHOLDER of the X12 segment writer: only the state exists yet.
extern const char* TiaCodePrefix;

// When set, every segment is also listed on the person's print queue.
extern uint8_t ListX12Segments;

// The e-filing channel of the transmission being analysed or written (0
// while none).  The output slots store the transmissions of channels 3 and 5
// without a record header.
extern int32_t FilingChannel;
