// The employment slips of a person (client-data section 1: the T4 slip with
// its RL-1 and RL-22 amounts): checked, totalled for the federal and the
// Quebec return and added to the person's results.
#pragma once

#include <cstdint>

// The employment slip record as the section reader gives it.
inline constexpr int32_t kEmploymentSlipSection = 1;
inline constexpr int kSlipExemptSlot = 0;      // integer: Exempt.t4 (1 both plans and EI, 2 pension, 3 EI)
inline constexpr int kSlipProvEmploySlot = 2;  // integer: Prov-Employ (1 Quebec, 0 the residence)
inline constexpr int kSlipT4AmountSlot = 15;   // amount: employment income (T4)

// Walks every employment slip of the current person, for the federal return
// and, when the person files one, the Quebec return; adds the totals to the
// results (added to, never set) and leaves ReturnJurisdiction at 0.
void T4Slips();

// Books the footnote entries of the slip loaded last.  page: 1 when the
// page is being written.
void T4Footnotes(int page);
