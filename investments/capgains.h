// Capital-gains input read while a person's input is loaded.
#pragma once

#include <cstdint>

#include "investments/caphistory.h"  // CalcCapHistAmounts
#include "investments/dispositions.h"

// Section routine of section 25 (capital gains and losses).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void SetupCapGains();

// Section routine of section 40 (capital gains summary and reserves).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void StoreCapGainSummary();

// The capital gains summary amounts of the current person that the
// Saskatchewan capital gains tax reduction reads, in cents:
// kSkGainsEligible the gains of the dispositions that qualify (section 25,
// kinds 1 and 2); kSkGainsNetAdjustment the reserves' opening less
// year-end amounts (section 40) less the two further amounts of kinds 1
// and 2; kSkGainsKind21 the amount kept for kind 21.
inline constexpr int32_t kSkGainsEligible = 0;
inline constexpr int32_t kSkGainsNetAdjustment = 1;
inline constexpr int32_t kSkGainsKind21 = 2;
//
// PLACEHOLDER of the capital gains summary amounts: returns what the
// person record holds (PersonRecord::SkCapGainAmounts), which the input
// loading does not fill yet, so 0; any other index gives 0.
int64_t SkCapGainSummaryAmount(int32_t which);
