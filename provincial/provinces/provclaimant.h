// Who of a couple claims a provincial credit that one spouse claims for
// both (the Ontario, Manitoba and British Columbia credit forms), and the
// messages that name the claimant to the other spouse.
#pragma once

#include <cstdint>

struct PersonRecord;

// The claimant choices (results entry of each person): -1 none, 1 claims.
// When both persons hold -1, person 0's becomes 0.  Then eligible2 of the
// other person is cleared when the current person chose to claim, or the
// other chose not to, and the current person is eligible (eligible1); and
// eligible2 of the current person is cleared when the other chose to claim,
// or the current person chose not to, and the other is eligible.  Both
// arrays are indexed by person slot; current is the current person's slot.
void ApplyClaimantChoice(int32_t current, const bool eligible1[2], bool eligible2[2]);

// Switches on the optimisation row of recipient whose message names the
// claimant, with a copy of the claimant's display name as its argument (the
// copy lives in the recipient's record, so it does not change when the
// claimant's record does).
void SetClaimantMessage(PersonRecord& recipient, int32_t row, const PersonRecord& claimant);
