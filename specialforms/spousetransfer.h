// Amounts transferred from the spouse, federal and Quebec.
#pragma once

#include <cstdint>

// PLACEHOLDER of the spouse transfer: writes nothing.
void CalcSpouseTransfer(int32_t print);

// Form 21000 line 52 of the current person, from the other spouse's
// figures.
//
// PLACEHOLDER of form 21000 line 52: writes nothing.
void CalcQueForm21000Line52();
