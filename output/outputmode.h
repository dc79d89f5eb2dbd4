// Where the page and field writers send what the form routines write.
#pragma once

#include <cstdint>

// 0 print records (the mode of the calculation passes), 1 X12 segments, and
// the web results modes.
//
// PLACEHOLDER of the page and field writers: the mode is only stored.
extern int32_t OutputMode;
