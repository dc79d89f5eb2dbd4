#include "clientdata/personstate.h"

#include <cstring>

#include "clientdata/lineoverride.h"
#include "clientdata/person.h"
#include "engine/requestloop.h"
#include "engine/settings.h"
#include "specialforms/foreignblocks.h"

// PLACEHOLDER of the person slots (see the header).
void ResetPersonSlot(int32_t slot) {
  if (slot != 0 && slot != 1) return;
  FreeForeignCountryBlocks(slot, true);
  SetupLineOV(slot, 0);
  PersonRecord& p = PersonSlots[slot];
  std::memset(&p, 0, sizeof p);
  for (const char*& text : p.IdTexts) text = "";
  p.prorationFactor = 1.0;
  p.printQueueSlot = -1;
}

// PLACEHOLDER of the person slots (see the header).
void ResetFamilyState(bool) {
  CoupleFlag = 0;
  ErrorsFlag = false;
  MemberCount = 0;
  std::memset(PersonSlots[0].keyArea, 0, sizeof PersonSlots[0].keyArea);
  std::memset(PersonSlots[1].keyArea, 0, sizeof PersonSlots[1].keyArea);
}
