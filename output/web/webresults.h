// The web results store behind the amount writers in output modes 2 and 5.
#pragma once

#include <cstdint>

// Keeps amount under field in the web results store (flags 0x8000: the
// entry's second amount; index -1 when the writer has none); returns the
// amount.
//
// PLACEHOLDER of the web results store: until the store exists nothing is
// kept; the amount is returned as the writers expect.
int64_t SaveWebAmount(uint16_t field, int64_t amount, uint32_t flags, uint32_t index);

// The results analysis page of the current person (file id 1010); summary
// and analysis each switch their part on.
//
// PLACEHOLDER of the results analysis page: writes nothing yet.
void OutputWebResAnal(int32_t summary, int32_t analysis);
