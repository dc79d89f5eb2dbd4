// The checklist page "N22" that ends the printed return of the applicant
// and of the spouse, and the close of each person's print queue after the
// output phase.
#pragma once

#include <cstdint>

// For each person slot in use: the results lines page in test runs, the
// checklist when a return was printed, then the print queue stored and
// closed (its slot number -1).  Slot 0 is selected afterwards.
void WriteChecklistN22();

// Page N22 of the current person: the federal part when the federal return
// is due, the Quebec part when the Quebec return is.
void WriteChecklistPage();

// An item: the empty group group when flag is -1 or situation flag flag of
// the current person is set (flag below 73, group positive).
void PutChecklistItem(int32_t flag, int32_t group);

// The same under a heading: the heading's empty group is written once per
// run, before the first item the run writes; *headingWritten keeps the run's
// state.
void PutChecklistItemUnder(int32_t flag, int32_t group, bool* headingWritten, int32_t heading);
