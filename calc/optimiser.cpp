#include "calc/optimiser.h"

#include <cstring>

#include "common/money.h"

OptimiserState Optimiser;

// PLACEHOLDER of the optimiser (see the header).
int32_t PrepareOptimiser() {
  std::memset(&Optimiser, 0, sizeof Optimiser);
  ReadOptimiserControls();
  Optimiser.shareRatio = 1.0;
  Optimiser.bestResult = kNotComputed;
  return 0;
}

void ReadOptimiserControls() {}

bool OptimiseDividendElection() { return false; }
bool OptimiseDependantShare() { return false; }
bool OptimiseDeductionClaim(int32_t) { return false; }
bool OptimiseSecondClaim(int32_t) { return false; }

int64_t OptimiserDeductionClaim(int32_t slot) { return Optimiser.claim[0][slot == 1 ? 1 : 0]; }
