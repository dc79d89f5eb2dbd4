#include "statements/partnership.h"

// PLACEHOLDER of the partnership amounts (see the header).
void SumPartnershipAmounts(cStatementSet*, uint32_t, uint32_t, int64_t* income, int64_t* expenses,
                           int64_t* adjustments, const CcaTotals*, const VehicleTotals*, bool, bool) {
  if (income) *income = 0;
  if (expenses) *expenses = 0;
  if (adjustments) *adjustments = 0;
}

// PLACEHOLDER of the labour costs (see the header).
bool SumLabourCosts(cStatementSet*, int32_t, const char*, uint32_t, int64_t* total, int64_t* personal, uint8_t,
                    const char*, const char*, bool) {
  if (total) *total = 0;
  if (personal) *personal = 0;
  return false;
}
