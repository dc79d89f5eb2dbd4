// Capital gains history tables, the reserves summary, the emigrant's
// property list and the property carried to next year.
#pragma once

#include <cstdint>

// The capital gains history amounts of the current person, by period since
// 1985, from the lifetime history records (section 132): the net capital
// losses (kind 4) against the net gains of each period (kinds 12, 13, 15).
// flags 0 computes the excess of the losses over the gains, added up over
// the periods, and leaves it among the results (HistGainsExcess, which the
// federal deduction reads as CgDedPastB); any other value writes the table
// on the page that is open (page S07 of the capital gains deduction).
void CalcCapHistAmounts(int32_t flags);

// Writes the capital gains history statement of the return that
// ReturnJurisdiction names: page "N81" (federal) or "N91" (Quebec).
void outCapHist();

// Copies the capital property the person still holds (section-25 records
// not fully disposed of) into the next-year history, with the cost base
// left on each return.  Runs once per person in a round.
void CopyCapGainsToHist();

// The federal summary of capital gains reserves (form 19000, lines 6680 to
// 6706): always computes it and stores its total as the capital gains
// schedule's line 192; with bit 1 of flags writes page "S22" when there is
// something to show.
void outFedS22(int32_t flags);

// Page "S81": the properties an emigrant owned when leaving Canada
// (section 161); nothing without such records.
void outEmigrantProperty();
