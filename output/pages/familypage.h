// Page "N53" of the Quebec return: the dependants under 18 of the family
// with the months each one counts, and the yearly family amount worked out
// from them, the family income and the tax-year figures.
#pragma once

#include <cstdint>

// Writes page N53 for the current person and stores the yearly family
// amount in the person's results (kResQueFamilyAmount).  Selects the other
// person slot for a moment when there is a spouse.
void WriteFamilyPageN53();

// The months a dependant counts on the page: 12 under 16; at 16 the birth
// month plus 6 for a birth before June, else 12; at 17 the birth month less
// 6 for a birth after June, else 0.  A birth date that cannot be read gives
// 12 under 16 and 0 at 16 or 17; never more than 12.
uint8_t FamilyPageMonths(int32_t age, const char* birthDate);
