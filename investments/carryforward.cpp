#include "investments/carryforward.h"

#include <cstdint>

#include "person/personslots.h"
#include "quebec/schedules/quea39.h"
#include "quebec/schedules/workpremium.h"

// PLACEHOLDER of the carry-forward builder (see the header): each Quebec
// form writes its records on the Quebec figures of the final pass.
void BuildCarryForwards() {
  constexpr uint32_t kHistoryBranch = 0x20;
  if (CurrentRecord().QuebecReturn == 0) return;
  const int32_t jurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 1;
  outQueA39(kHistoryBranch);
  outQueAB0AB1(kHistoryBranch);
  ReturnJurisdiction = jurisdiction;
}
void BuildMinTaxCarryForward() {}
