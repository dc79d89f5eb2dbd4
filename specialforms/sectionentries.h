// Reading repeated entries of the section instance the current person has
// loaded, for the forms that walk an entry and then its group.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "person/personslots.h"

// Calls fn() for every entry of code in the current section instance of the
// current person, with CurrentField holding the entry and the cursor just
// behind it.  Each entry is found afresh from the start of the instance, so
// that what fn reads after it (its group) never carries the search past
// the next entry.
template <typename Fn>
void ForEachSectionEntry(uint16_t code, Fn fn) {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  for (uint32_t n = 1;; ++n) {
    int32_t mode = kFieldRestart | kFieldInSection;
    for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection)
      if (GetField(slot, code, mode) == 0) return;
    fn();
  }
}

// The whole text of the item read last (its first value up to its NUL), cut
// to fit dst.
inline void CopyItemText(char* dst, size_t size) {
  const size_t n = std::min<size_t>(CurrentField.valueTextLength, size - 1);
  if (n != 0) std::memcpy(dst, CurrentField.value, n);
  dst[n] = 0;
}
