// The next-year history buffers of the current person: the history writers
// append record-stream items to the buffer selected here.
#pragma once

#include <cstdint>

inline constexpr int32_t kHistoryBuffers = 4;

// The buffer the history writers append to (0 to 3).
extern int32_t SelectedHistBuffer;

// Selects buffer index; a negative index selects 0, one of 4 or more 3.
void SelectHistBuffer(int32_t index);

// Keeps the current person's history buffer for the next-year record at the
// end of a computation.
//
// PLACEHOLDER of the next-year history: nothing is written to the buffers
// yet, so nothing is kept.
void SaveHistBuffer();
