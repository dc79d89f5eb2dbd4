// The request for loss carry-back: the losses of the year by kind (form
// 19100), the amounts the person asks to carry back to each of the three
// previous years and the amounts applied (form 19000 lines 6625 to 6650),
// and pages "S52" and "S53".
#pragma once

#include <cstdint>

// Flags: 0x01 writes the pages (in the last repeat of the federal pass),
// 0x08 writes the form 19000 amounts for e-filing.  The applied amounts,
// the rests (results 1002, 1016, 1605, 1744) and the listed-personal-
// property total applied are stored on every call.
void CalcLossCarryBack(int32_t flags);
