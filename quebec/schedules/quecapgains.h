// The Quebec capital gains form (form 27000) and the inclusion rates the
// Quebec capital gains schedules share.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// Override bases of form 27000 and of form 39000.
inline constexpr int32_t kQueCapGainsForm = 27000;
inline constexpr int32_t kQueForm39000 = 39000;

// The person's Quebec capital gains inclusion rate (the person reset gives
// it the year's rate; the capital gains form sets it to one half).
inline double PersonInclusionRate(const PersonRecord& p) {
  return p.capitalGainsInclusion[kPersonInclusionRateQuebec];
}

// The Quebec inclusion rate of the year-2000 losses and deductions, which
// comes from the user's history ("Yr2000-Rate").  A rate that is not
// finite or lies outside (0, 1] counts as the year's inclusion rate (one
// half), so that 1/(2r), R/r and 2r stay finite.
double QueYear2000InclusionRate(const PersonRecord& p);

// Computes form 27000 of the current person from the amounts the input
// loading prepared (PersonRecord::QueCapGainIn, the Quebec gains of the
// dispositions by slot, CapReserveAmounts and the listed-personal-property
// losses): its lines into QueCapGainLines, each
// with the user's override of form 27000, LppLossLeft, the inclusion rate,
// result 449 (form 27000 line 98 = form 39000 line 84), TP-1 line 139 and
// the taxable gains by kind of property (results 790, 815 and 284).
// Line 94 takes its override but enters no other line.
void CalcQueTaxableCapGains();
