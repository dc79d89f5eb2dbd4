// The family summary pages that open a person's returns: the title page
// "T20" and the family summary "E01", which puts the person and the other
// person of the couple side by side (column 1 field X the current person,
// column 2 X + 50 the other person, column 3 X + 100 the couple's total).
// E01 is a sequence of groups; a line budget decides how many empty groups
// go between its blocks.
#pragma once

#include <cstdint>

// Pages T20 and E01 of the current person.  Leaves ReturnJurisdiction at 0
// and the current person selected.
void outFamilySummary();

// Writes n empty groups 9999 and returns n; for n below 1 writes nothing
// and returns n.
int32_t PadGroups(int32_t n);

// The two-character layout code of page T20 for the edition code and the
// second layout code of the setup.
const char* SummaryLayoutCode(int32_t editionCode, int32_t layoutCode);
