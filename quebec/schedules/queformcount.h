// The person's form counters (32-bit words of the person's key area,
// entry n at byte 4n): each Quebec schedule writer raises its own entry
// when it opens its page in print mode.
#pragma once

#include <cstdint>

#include "clientdata/personkey.h"

inline void RaisePersonFormCount(PersonRecord& p, int entry) {
  SetKeyWord(p.keyArea, 4 * entry, KeyWord(p.keyArea, 4 * entry) + 1);
}
inline int32_t PersonFormCount(const PersonRecord& p, int entry) { return KeyWord(p.keyArea, 4 * entry); }
