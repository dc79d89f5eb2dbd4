// Walks over the entries of one client-data variable of the statement on
// which the person's document stands.
#pragma once

#include <cstdint>

#include "clientdata/clientdoc.h"

// Calls take(item) for every entry of code in the current section.
template <class Take>
void ForEachEntry(cClientDoc* doc, uint16_t code, Take take) {
  for (bool found = doc->FindField(code, kFindRestart | kFindInSection); found;
       found = doc->FindField(code, kFindNext | kFindInSection))
    take(*doc->CurrentItem());
}

// The same for the entries of code inside the group just opened.
template <class Take>
void ForEachGroupEntry(cClientDoc* doc, uint16_t code, Take take) {
  for (bool found = doc->FindField(code, kFindRestart | kFindInGroup); found;
       found = doc->FindField(code, kFindNext | kFindInGroup))
    take(*doc->CurrentItem());
}
