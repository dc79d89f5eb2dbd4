// The income slips of a person: the employment slips of section 1 and the
// other slips of section 92.
#pragma once

#include <cstdint>

// The employment slips of section 1 (T4Slips) live in investments/t4slips.h.
#include "investments/t4slips.h"

// PLACEHOLDER of the section-92 slip walker: computes nothing yet.
// The income of the current section-92 slip at the share given.
void SlipIncome(int32_t flags, double share);
