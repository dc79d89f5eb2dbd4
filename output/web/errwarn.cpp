#include "output/web/errwarn.h"

int32_t OutputWebErrWarn(int32_t, int32_t) { return 0; }
