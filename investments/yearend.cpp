#include "investments/yearend.h"

#include "person/personslots.h"
#include "quebec/schedules/quea39.h"
#include "quebec/schedules/workpremium.h"

// PLACEHOLDER of the year-end steps (see the header).
void CalcInstalments() { SelectPerson(CoupleFlag == 1 ? 1 : 0); }
// Only the history branches of the Quebec forms (flags 0x20) are run yet,
// for a person who files a Quebec return; each writes its records on the
// Quebec figures of the final pass.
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
void CalcCapGainsDeduction(int32_t) {}
void outEmigrantProperty() {}

// PLACEHOLDER of the rental net income (see the header).
int64_t GetRentalNetIncome() { return 0; }
