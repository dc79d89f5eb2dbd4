// Resets of the person slots and of the family-level state of a request,
// the per-person defaults set before a calculation, and the backup of both
// results blocks around the fixed-point passes.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// Releases and clears a person slot: its owned memory files, client
// context and statement set, foreign-country blocks and line-override list
// are released; the record is zero-filled; every identification text is the
// empty text, the proration factor 1.0, the print-queue slot -1, the
// capital-gains inclusion fractions the year's; the history writers go back
// to buffer 0.  A slot other than 0 or 1 is ignored.
void ResetPersonSlot(int32_t slot);

// Clears the family-level state of a request: CoupleFlag, ErrorsFlag,
// SingleWithDependants, MemberCount and the calculation's family values (the
// family index values become -1); with full also the household records;
// both slots' key areas.
void ResetFamilyState(bool full);

// Start-of-round values of the current slot: return lines not computed or
// empty, the identification defaults from the setup options, the state
// word 1.
void ResetReturnLines();

// Per-person defaults of the current slot before it is calculated: mailing
// province, first-year flags, bankruptcy and Indian values, display flags and
// the US dollar conversion factor.
void SetupPersonFlags();

// 1 saves both slots' results blocks, further results and code lists; 0 puts
// the saved ones back; other modes do nothing.  The extended results (the
// identification amounts) are not saved.
void BackupResults(int32_t mode);

// Stores value at target unless value is the empty marker.
void CopyAmountIfSet(int64_t* target, int64_t value);
