// Spouse joint-record reconciliation.
//
// A business, professional, farming, fishing or rental activity (section 35)
// shared between the spouses is entered once, in the stream of the spouse
// who entered it, with the other spouse's share in Spouse-Partner%.  Before
// the client documents are made, MatchSpouseRecs rewrites both spouses'
// streams so that the calculation finds the other spouse among the
// activity's partners and, when the share's companion choice is 5, finds a
// mirrored copy of the activity in the other spouse's own data.
#pragma once

#include "clientdata/recitem.h"

// Identity and address of one spouse, as the partner records show them.
struct SpouseInfo {
  enum { kLastName, kFirstName, kStreet, kCity, kProvince, kPostCode, kSin, kTexts };
  char* texts[kTexts];  // owned heap texts, null when missing
};

// Rewrites the streams of family entries 0 and 1; does nothing unless both
// have a stream.  Each rewritten stream is NUL-terminated like every stream.
void MatchSpouseRecs();

// Appends to list the items that make a spouse a partner: Bus-Partner with
// the share and the last name, then the partner group 105 with what is known.
// False when some item could not get its memory.
bool AddPartnerRecords(const SpouseInfo& info, cRecList& list, const char* share);
