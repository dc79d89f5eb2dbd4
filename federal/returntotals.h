// The return totals page of a person: the amounts of the results block that
// concern the following year (carry-forwards, rooms, balances), the minimum
// tax carry-over, the foreign-country remainders and a set of Quebec
// amounts, on page "N15" for a person with a Quebec return and "N16" for any
// other person.
#pragma once

// Writes the page of the current person; computes nothing but a few sums.
void outReturnTotals();
