#include "output/web/resultvars.h"

void StoreResultVariables(int32_t, int32_t) {}
