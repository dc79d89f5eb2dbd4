#include "investments/instalments.h"

#include "person/personslots.h"

// PLACEHOLDER of the instalments (see the header).
void CalcInstalments() { SelectPerson(CoupleFlag == 1 ? 1 : 0); }

// PLACEHOLDER of the instalment estimate (see the header).
void CalcInstalmentEstimate(int32_t, int64_t* amount, int64_t* second, int32_t) {
  if (amount) *amount = 0;
  if (second) *second = 0;
}
