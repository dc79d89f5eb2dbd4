// The slips behind the return lines: the listing page of each slip kind and
// the slip rows of a line's detail group.
#pragma once

#include <cstdint>

// The slip rows of a line in the group that is open: for each income slip
// of the person (and the spouse's jointly held slips at their share) that
// feeds the line, field 121 its source code, 902 a marker, 903 the payer's
// name and 130 the person's share; Quebec lines (jurisdiction 1) use
// fields 702, 9031 and 703.
//
// PLACEHOLDER of the slip listing: writes no row until the income slips
// are listed.
void ListLineSlips(int32_t line, int32_t jurisdiction);

// The slip listing of one slip kind: the current person's slips of that
// kind (and the spouse's shared slips) with the return lines they feed;
// province is the person's province of residence code.  Before its first
// record it opens the listing page with BeginSlipListPage(province).
//
// PLACEHOLDER of the slip listing: lists no slip, so no page is opened.
void ListSlipSources(int32_t kind, int32_t province);
