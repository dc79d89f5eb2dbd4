#include "statements/farmprogram/caispages.h"

// PLACEHOLDER of the program income page (see the header).
int64_t outCaisSN1SH3(cStatementSet*, uint32_t, int32_t, int64_t, int64_t, int32_t, int32_t) { return 0; }

// PLACEHOLDER of the program expense page (see the header).
int64_t outCaisSN2SH4(cStatementSet*, uint32_t, int32_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                      int32_t) {
  return 0;
}
