// Federal non-refundable credits and net federal tax of the current person.
#pragma once

#include <cstdint>

// For a family member computed as a dependant: the part of its disability
// amount it cannot use, which a supporting person may claim.
void CalcDependantDisabilityTransfer();
// Lines 335 and 338.
void CalcFedCreditsTotal();
// CalcFedCreditsTotal, then the person's credit room: the federal tax left
// after the dividend and non-refundable credits.
void CalcFedCreditsLimit();
// The same three for the person in slot (0 or 1), selected or not: they
// read and write that person's own record (and the other slot's tuition
// lines) and look up that person's overrides, and select nobody.
void CalcDependantDisabilityTransfer(int32_t slot);
void CalcFedCreditsTotal(int32_t slot);
void CalcFedCreditsLimit(int32_t slot);
// Lines 326, 319, 315, 350, 412 and 438 and the chain to basic and net
// federal tax.
void CalcFedNetTax();
