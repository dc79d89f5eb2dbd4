// Client data for a person slot in tests that call the calculation
// directly: the slot's family entry gets a stream of a person header and
// the given items, and the user's line overrides among them are read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace testsupport {

// Gives slot (0 or 1) the items as its client data, reads its line
// overrides and leaves the slot selected.
inline void GivePersonData(int32_t slot, const std::string& items) {
  PersDBRec& entry = FamilyTable[slot];
  std::free(entry.stream);
  entry = PersDBRec{};
  SetEntryStream(entry, StreamItem(100, "1") + items);
  PersonSlots[slot].pPersDBRec = &entry;
  SelectPerson(slot);
  SetupLineOV(slot, 1);
}

// Releases what GivePersonData gave the slot: its overrides and stream.
inline void ReleasePersonData(int32_t slot) {
  SetupLineOV(slot, 0);
  std::free(FamilyTable[slot].stream);
  FamilyTable[slot] = PersDBRec{};
}

}  // namespace testsupport
