#include "output/efile/x12state.h"

// PLACEHOLDER of the X12 segment writer (see the header).
const char* TiaCodePrefix = "";
uint8_t ListX12Segments = 0;
int32_t FilingChannel = 0;
