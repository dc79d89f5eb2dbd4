// The slips behind the return lines: the listing page of each slip kind and
// the slip rows of a line's detail group.
#pragma once

#include <cstdint>

// The slip rows of a line in the group that is open: for each box of the
// current person's section-92 slips (and the spouse's jointly held slips at
// the person's part of them) that the slip distribution books on the line,
// the slip's heading once (fixed symbols 9081 and 9041, field 900 the kind
// or its source code, 901 the payer's name), then field 121 the box's code,
// 902 "GA", 903 the box and 130 what the box adds to the line; Quebec lines
// (jurisdiction 1) use fields 702, 9031 and 703.
void ListLineSlips(int32_t line, int32_t jurisdiction);

// The slip listing of one slip kind: the current person's slips of that
// kind (and the spouse's shared slips) with the boxes they hold, then the
// totals of each box when there are several slips; province is the
// person's province of residence code (1 Quebec: Quebec columns and source
// codes).  The page is opened with BeginSlipListPage(province) before the
// first record, so a person without listed amounts gets no page.
void ListSlipSources(int32_t kind, int32_t province);

// True when the listings of the current person have slips to walk: the
// person's own section-92 slips, or (for a couple) the spouse's.
bool HasSlipsToList();

// What a box with destination code destination and amount amount adds to
// return line line (jurisdiction 0 federal, 1 Quebec) of a person of age
// age, as the slip distribution books it: the amount, its negative (a box
// taken off the line), or 0 when the box does not feed the line.
int64_t SlipLinePart(int32_t line, int32_t jurisdiction, int32_t destination, int64_t amount, int32_t age);
