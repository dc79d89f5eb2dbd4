#include "output/outputmode.h"

// PLACEHOLDER of the page and field writers (see the header).
int32_t OutputMode = 0;
