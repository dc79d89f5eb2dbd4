#include "output/pages/quebecaa9.h"

// PLACEHOLDER of schedule AA9 (see the header).
void WriteQuebecAA9(int32_t) {}
