#include "clientdata/lineoverride.h"

// PLACEHOLDER of the line overrides (see the header).
void SetupLineOV(int32_t, int32_t) {}
