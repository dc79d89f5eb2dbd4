#include "statements/losslimits.h"

// PLACEHOLDER of the participant number check (see the header).
bool IsValidCaisPin(const char*) { return true; }

// PLACEHOLDER of the restricted farm loss (see the header).
void CalcRestrictedFarmLoss(cStatementSet*, int64_t, int64_t, int64_t* restricted, int64_t* result,
                            int64_t* limited, int32_t) {
  if (restricted) *restricted = 0;
  if (result) *result = 0;
  if (limited) *limited = 0;
}

// PLACEHOLDER of the Quebec reconciliation limit (see the header).
void LimitQuebecReconciliationBase(cStatementSet*, uint32_t) {}
