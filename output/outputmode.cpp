/*
 * Pairs the output mode with its slot, so one call redirects what the writers produce.
 */
#include "output/outputmode.h"

#include "output/outputslots.h"
#include "person/personslots.h"

int32_t OutputMode = kModePrint;
int32_t EfileOutputSlot = -1;
int32_t BarcodeOutputSlot = -1;
int32_t WebResAnalSlot = -1;
int32_t WebErrWarnSlot = -1;
int32_t MessageOutputSlot = -1;

int32_t SetOutputMode(int32_t mode) {
  // Set first because SelectOutputSlot binds the X12 or record writer by OutputMode; it stays
  // changed when the selection fails.
  OutputMode = mode;
  int32_t slot;
  switch (mode) {
    case kModePrint: slot = CurrentRecord().printQueueSlot; break;
    case kModeWebFirst:
    case kModeWebSecond: slot = WebResAnalSlot; break;
    case kModeErrorsPage: slot = WebErrWarnSlot; break;
    case kModeMessages: slot = MessageOutputSlot; break;
    default: slot = EfileOutputSlot; break;
  }
  return SelectOutputSlot(slot);
}
