// The income slips of a person: the employment slips of section 1 and the
// other slips of section 92.
#pragma once

#include <cstdint>

// PLACEHOLDER of the income slips: the routines below compute nothing yet.

// The employment slips of section 1 of the current person.
void T4Slips();
// The income of the current section-92 slip at the share given.
void SlipIncome(int32_t flags, double share);
