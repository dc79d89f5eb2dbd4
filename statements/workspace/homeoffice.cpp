#include "statements/workspace/homeoffice.h"

// PLACEHOLDER of the farming program work-space claim (see the header).
void CalcHomeOfficeClaim(cStatementSet*, uint32_t, int64_t, int64_t* claim, CcaTotals) {
  if (claim) *claim = 0;
}
