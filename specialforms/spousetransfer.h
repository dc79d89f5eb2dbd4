// Amounts transferred from the spouse, federal and Quebec.
#pragma once

#include <cstdint>

// Flags of CalcSpouseTransfer: 0 computes and stores line 326 and its
// parts; the others write what the calculation stored.
inline constexpr int32_t kSpouseTransferPage = 1;       // page "S03"
inline constexpr int32_t kSpouseTransferLines = 4;      // the line fields
inline constexpr int32_t kSpouseTransferEfile = 8;      // the line fields of an electronic return

// The amounts the current person takes over from the spouse: T1 lines 351,
// 353, 355, 357, 360 and their net total, line 326.  The spouse's figures
// come from the spouse's computed return when the spouse is in the
// request, else from the spouse data the person entered (section 3).
void CalcSpouseTransfer(int32_t print);

// Form 21000 line 52 of the current person, from the other spouse's
// figures: the part of an impaired spouse's credit that the spouse's own
// tax does not absorb, and the amount it adds to TP-1 line 386.
void CalcQueForm21000Line52();
