// The person's year: couple category, eligible-dependant and single-parent
// marks, bankruptcy return kind and period, the two proration factors, the
// basic personal and disability amounts, the old age security pension the
// person should have received, the courtesy title and the donation limit
// rates.
#pragma once

#include <cstdint>

// Settles the current person's year; run before the sections of the person
// are calculated in a round.
void SetupMaritalStatus();
// 1 when the status change of the year (a death) of person slot p came
// before the person turned 65, else 0.
int32_t IsChangeBeforeAge65(int32_t p);
