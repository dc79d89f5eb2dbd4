// Where the page and field writers send what the form routines write.
#pragma once

#include <cstdint>

#include "person/personslots.h"  // ReturnJurisdiction

// 0 print records into the current person's print queue (the mode of the
// calculation passes); 1 X12 813 elements into the e-file slot; 2 and 5 the
// web results store (first and second amount of each entry); 3 the errors
// and warnings page; 4 other web message text.  Only SetOutputMode changes
// it, apart from the start-up reset to 0.
extern int32_t OutputMode;

inline constexpr int32_t kModePrint = 0;
inline constexpr int32_t kModeX12 = 1;
inline constexpr int32_t kModeWebFirst = 2;
inline constexpr int32_t kModeErrorsPage = 3;
inline constexpr int32_t kModeMessages = 4;
inline constexpr int32_t kModeWebSecond = 5;

// The output slots of the modes other than 0, -1 while none is open: the
// e-file slot of the transmission being built (and the bar-code slot open
// beside it for a federal return), the results analysis page,
// the errors and warnings page, and the slot of mode 4, which nothing opens
// (its writers then have no slot and write nothing).
extern int32_t EfileOutputSlot;
extern int32_t BarcodeOutputSlot;
extern int32_t WebResAnalSlot;
extern int32_t WebErrWarnSlot;
extern int32_t MessageOutputSlot;


// Stores the mode and selects its slot (SelectOutputSlot); returns that
// routine's result.  Mode 0 selects the current person's print queue; any
// mode other than 0, 2, 3, 4 and 5 selects the e-file slot.
int32_t SetOutputMode(int32_t mode);
