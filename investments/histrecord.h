// The next-year history record as a whole: carrying the flagged input
// variables over, ageing a carry-forward by year of origin, and storing the
// record of the current person.
#pragma once

#include <cstdint>

// Copies the current person's input items whose dictionary entry carries the
// history flag into the history, inside their section and sub-section.
void CopyHist();

// Collects the amounts of variable by year of origin from the current
// person's input (inside every instance of section when it is not 0), puts
// currentAmount in the year lastPriorYear + 1, uses usedAmount oldest year
// first and writes each remaining balance with its year.  Years before
// lastPriorYear - priorYears + 1 are dropped.
void AgeCarryForwardByYear(uint16_t variable, int64_t currentAmount, int64_t usedAmount, int32_t lastPriorYear,
                           int32_t priorYears, int32_t section);

// Stores the current person's history buffer 0 (file 1006, keyed by the
// client number and the plan) when it holds anything.
void SaveHistBuffer();
