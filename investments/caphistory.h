// Capital gains history tables, the reserves summary, the emigrant's
// property list and the property carried to next year.
#pragma once

#include <cstdint>

// The capital gains history amounts of the current person, by period, from
// the lifetime history records (section 132).  flags 0 computes them and
// leaves their total among the results (CgDedPastB); any other value writes
// the table on the page that is open (page S07 of the capital gains
// deduction).
//
// PLACEHOLDER of the capital gains history amounts: computes and writes
// nothing.
void CalcCapHistAmounts(int32_t flags);

// PLACEHOLDER of the history tables, reserves and emigrant pages: the
// routines below write nothing.
void outCapHist();
// Copies the capital-gains dispositions to the next-year history.
void CopyCapGainsToHist();
void outFedS22(int32_t print);
// The page of the properties of an emigrant (section 161).
void outEmigrantProperty();
