// Investment income, capital gains and principal residence pages that the
// output phase calls.  Print arguments: 1 writes the pages in print mode.
#pragma once

#include <cstdint>

#include "investments/capgainpages.h"
#include "investments/caphistory.h"
#include "investments/instalments.h"
#include "investments/principalres.h"
#include "investments/quemintax.h"
#include "investments/stockoption.h"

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
