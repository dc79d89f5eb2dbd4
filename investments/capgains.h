// Capital-gains input read while a person's input is loaded.
#pragma once

#include <cstdint>

// Section routine of section 25 (capital gains and losses).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void SetupCapGains();

// Section routine of section 40 (capital gains summary and reserves).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void StoreCapGainSummary();

// The capital gains history amounts of the current person, by period, from
// the lifetime history records (section 132).  flags 0 computes them and
// leaves their total among the results (CgDedPastB); any other value writes
// the table on the page that is open (page S07 of the capital gains
// deduction).
//
// PLACEHOLDER of the capital gains history amounts: computes and writes
// nothing.
void CalcCapHistAmounts(int32_t flags);
