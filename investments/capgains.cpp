#include "investments/capgains.h"

#include "person/personslots.h"

// PLACEHOLDER of the capital gains (see the header).
void SetupCapGains() {}
void StoreCapGainSummary() {}

// PLACEHOLDER of the capital gains summary amounts (see the header).
int64_t SkCapGainSummaryAmount(int32_t which) {
  if (which < kSkGainsEligible || which > kSkGainsKind21) return 0;
  return CurrentRecord().SkCapGainAmounts[which];
}
