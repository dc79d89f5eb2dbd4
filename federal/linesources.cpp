#include "federal/linesources.h"

// PLACEHOLDER of the line-source records: nothing is stored, the result is 0.
int32_t AddLineSource(int32_t, int32_t, int32_t, const char*, int32_t, int32_t, int64_t, int64_t, float) { return 0; }
