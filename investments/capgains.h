// Capital-gains input read while a person's input is loaded.
#pragma once

#include <cstdint>

#include "investments/caphistory.h"  // CalcCapHistAmounts
#include "investments/dispositions.h"

// Section routine of section 25 (capital gains and losses): adds the
// federal amounts of the loaded disposition record (and, for a person who
// files in Quebec, its Quebec amounts) to the capital gains area of the
// person record and to its results entries.
void SetupCapGains();

// Section routine of section 40 (capital gains summary and reserves): the
// opening and year-end balances of the reserve by its kind (the year-end
// balance, when not given, is the opening less the part taken into
// income); a later record of a kind replaces an earlier one.
void StoreCapGainSummary();

// Once the current person's slips and dispositions are in the capital
// gains area: the area's totals that the schedules take as inputs.
// Federal line 174 takes the slip gains of code 6 (part A) and of code 10
// (part B); the gift worksheet of line 193 the proceeds and gifted parts of
// gifted shares and other property.  Form 27000 takes the Quebec slip gains of qualified farm
// property (slip amount a) and of small business shares (b) on line 56,
// the other Quebec slip gains on line 22 (c: T3 gains of other sub-codes,
// d: code 6, e: code 10), the gifted parts of the gains of shares (g1) and
// of other property (g2) on line 91, and the Quebec gains of kind 27 on
// line 86.  The inputs are set, not added to, so the routine may run in
// every round.
void SetCapGainFormInputs();

// The capital gains summary amounts of the current person that the
// Saskatchewan capital gains tax reduction reads, in cents:
// kSkGainsEligible the gains of the dispositions that qualify (section 25,
// kinds 1 and 2); kSkGainsNetAdjustment the reserves' opening less
// year-end amounts (section 40) less the two further amounts of kinds 1
// and 2; kSkGainsKind21 the amount kept for kind 21.
inline constexpr int32_t kSkGainsEligible = 0;
inline constexpr int32_t kSkGainsNetAdjustment = 1;
inline constexpr int32_t kSkGainsKind21 = 2;
// Read from the capital gains area: the federal gains of slots 1, 2 and
// 17; the opening less year-end balances of reserve kinds 3 and 2/7 less
// the reserves brought in by kinds 1 and 2; the federal kind-21 gain.  Any
// other index gives 0.
int64_t SkCapGainSummaryAmount(int32_t which);
