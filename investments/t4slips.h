// The employment slips of a person (client-data section 1: the T4 slip with
// its RL-1 and RL-22 amounts): checked, totalled for the federal and the
// Quebec return and added to the person's results.
#pragma once

// Walks every employment slip of the current person, for the federal return
// and, when the person files one, the Quebec return; adds the totals to the
// results (added to, never set) and leaves ReturnJurisdiction at 0.
void T4Slips();

// Books the footnote entries of the slip loaded last.  page: 1 when the
// page is being written.
void T4Footnotes(int page);
