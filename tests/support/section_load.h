// Loads client data through the real input loading for tests of the section
// routines: a record stream of identification items and section instances
// goes into a family entry, the slot is linked to it and LoadPersDB walks it,
// handing every section instance to its routine.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/personload.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/familyload.h"
#include "output/outputslots.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace testsupport {

// One section instance: its start item, the items and its end item.
inline std::string SectionInstance(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

// An item with a Quebec (second) value: the item, then its 9951 sub-part.
inline std::string ItemWithQuebec(uint16_t code, const std::string& value, const std::string& quebec) {
  return StreamItem(code, value) + StreamItem(9951, quebec);
}

// Resets the family and both slots for tax year 2005.
inline void ResetForSectionLoad() {
  TaxYear = 2005;
  InitYearParameters(2005);
  FreeFamily();
  ClearOutputSlots();
  ResetFamilyState(true);
  ResetPersonSlot(0);
  ResetPersonSlot(1);
}

// Puts items (after the client-number item) into family entry `entry` for
// client number entry + 1, with a document over the stream.
inline void SetFamilyEntryStream(int entry, const std::string& items) {
  PersDBRec& e = FamilyTable[entry];
  DeleteClientDocument(e.document);
  std::free(e.stream);
  e = PersDBRec{};
  e.clientNumber = static_cast<uint32_t>(entry + 1);
  const std::string stream = StreamItem(100, std::to_string(e.clientNumber)) + items;
  e.stream = static_cast<char*>(std::malloc(stream.size() + 1));
  std::memcpy(e.stream, stream.data(), stream.size());
  e.stream[stream.size()] = 0;
  e.streamSize = static_cast<uint32_t>(stream.size() + 1);
  e.document = new cClientDoc(e.stream, static_cast<uint32_t>(stream.size()));
}

// Loads family entry `entry` into slot as a person of the given type
// (kPersonApplicant, kPersonSpouse, ...) through the real loading; the slot
// stays selected.
inline PersonRecord& LoadSlotFromEntry(int32_t slot, int entry, int32_t type, bool first = true) {
  SelectPerson(slot);
  PersonRecord& p = PersonSlots[slot];
  p.clientNumber = FamilyTable[entry].clientNumber;
  p.personType = type;
  ReadDB(slot, p.clientNumber);
  LoadPersDB(first);
  return p;
}

// The two steps for slot 0 as the applicant of a one-person family.
inline PersonRecord& LoadApplicantSections(const std::string& items) {
  SetFamilyEntryStream(0, items);
  return LoadSlotFromEntry(0, 0, kPersonApplicant);
}

// Undoes what the loading opened: output slots, person slots and family.
inline void ReleaseSectionLoad() {
  ClearOutputSlots();
  ResetPersonSlot(0);
  ResetPersonSlot(1);
  FreeFamily();
  ResetFamilyState(true);
}

}  // namespace testsupport
