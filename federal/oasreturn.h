// The return of world income of a non-resident who receives the Old Age
// Security pension (pages "S85" and "S86"), from which the recovery tax on
// the pension is computed.
#pragma once

#include <cstdint>

// True when a section-79 record of the current person has a Non-Resident
// value of 1 or 5 and the person's first OAS-Return value is 1; reads only.
bool IsNonResOasReturn();

// Writes pages S85 and S86 for the current person: only with flags bit
// 0x01 and when IsNonResOasReturn is true.  Counts the page in
// OasReturnPageCount, SituationFlags and result kResCountPagesS86; changes
// no other result.
void outOasReturn(int32_t flags);
