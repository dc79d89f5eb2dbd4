// Federal form routines that the round preparation and the output phase of
// the rounds call.
#pragma once

#include <cstdint>

// PLACEHOLDER of the federal forms: the routines below compute and write
// nothing yet.

// T1 line 249 (security options deductions); flags 0 stores the line.
void CalcFedLine249(int32_t flags);
// The return totals page of the current person.
void outReturnTotals();
