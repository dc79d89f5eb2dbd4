// The federal tuition and education amounts of the current person (T1
// lines 320 to 323 and 327), with page S20.
#pragma once

#include <cstdint>

// mode 1: the student's own claim (line 323, the transferable amount);
// mode 2 also the transfer (line 327) and the amount carried forward.
// flags bit 0 writes page S20; bits 2 and 3 (0x0c) with bit 0 clear write
// only fields 320, 321, 322 and 327 into the page the caller has open.
void CalcTuitionAmounts(int32_t mode, int32_t flags);
