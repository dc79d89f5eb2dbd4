// The next-year carry-forward records of each person.
#pragma once

// The next-year history record of the current person's carry-forwards.
//
// PLACEHOLDER of the carry-forward builder: only the history branches of
// the Quebec forms run, for a person who files a Quebec return.
void BuildCarryForwards();

// The next-year history records of the minimum-tax carry-forward.
//
// PLACEHOLDER of the minimum tax carry-forward: writes nothing.
void BuildMinTaxCarryForward();
