// Form 21000 amounts of an 18-year-old dependant: the months of the year the
// member was still 17 count at the monthly child amount (Part A of the
// student statement, with the studies amount of the designated dependant),
// the months of single parenthood at the monthly studies amount (Part B), and
// the months of an infirm or other 18-year-old dependant (line 45).  Print
// writes the steps as detail groups of the Quebec line-22 statement.
#pragma once

#include <cstdint>

// The member's amount for the student statement (form 21000 line 27).
// designated: the member is the dependant of form 21000 lines 17 and 19.
// 0 for a member index outside 0 .. MemberCount - 1.
int64_t outQueLine22Details(int32_t member, uint8_t designated, uint8_t print);

// The member's amount for the other-dependant statement (line 45): the
// monthly child amount, plus the infirmity addition, times the month of
// birth; 0 unless the member exists and is 18.
int64_t outQueLine22Other(int32_t member, uint8_t print);
