// Resets of the person slots and of the family-level state of a request.
#pragma once

#include <cstdint>

// Releases and clears a person slot: its foreign-country blocks and its
// line-override list are released, the record is zero-filled, every
// identification text is the empty text, the proration factor is 1.0 and
// the print-queue slot -1.
//
// PLACEHOLDER of the person slots: the owned memory files, the history
// buffer and the capital-gains inclusion fractions join when their owners
// exist.
void ResetPersonSlot(int32_t slot);

// Clears the family-level state of a request: CoupleFlag, ErrorsFlag,
// MemberCount and both slots' key areas.
//
// PLACEHOLDER of the person slots: the calculation's family values and the
// household records join when they exist.
void ResetFamilyState(bool full);
