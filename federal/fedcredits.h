// Federal non-refundable credits and net federal tax of the current person.
#pragma once

// For a family member computed as a dependant: the part of its disability
// amount it cannot use, which a supporting person may claim.
void CalcDependantDisabilityTransfer();
// Lines 335 and 338.
void CalcFedCreditsTotal();
// CalcFedCreditsTotal, then the person's credit room: the federal tax left
// after the dividend and non-refundable credits.
void CalcFedCreditsLimit();
// Lines 326, 319, 315, 350, 412 and 438 and the chain to basic and net
// federal tax.
void CalcFedNetTax();
