// The dependants page "SA4" (eligible dependant, infirm and other
// dependants) and the supported persons of the caregiver section with
// their caregiver amounts (T1 line 315).
#pragma once

#include <cstdint>

// Writes page "SA4" of the current person.
void outDependants();

// The caregiver amounts of the supported persons of the caregiver section
// (section 18), summed.  Flags 0 compute (and count the records that are
// not eligible in result 1860); 0x01 also write their rows on page "SA4";
// otherwise 0x80 their rows of the line-detail statement.
int64_t outSupportedPerson(int32_t flags);
