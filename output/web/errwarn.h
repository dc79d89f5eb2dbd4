// The errors and warnings page of a request (file id 1011, key 1).
#pragma once

#include <cstdint>

// Writes the page from every member's diagnostic counters; errors and
// warnings switch their sections on.  Returns the number of messages listed.
//
// PLACEHOLDER of the errors and warnings page: nothing is written yet and
// the result is 0.
int32_t OutputWebErrWarn(int32_t errors, int32_t warnings);
