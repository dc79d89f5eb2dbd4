// The Quebec family income credit (refundable): fixed amounts for the
// person, the spouse and a person living alone, reduced by a share of the
// family income over a threshold, less the advance payments of the slips.
#pragma once

#include <cstdint>

// Computes the credit of person (slot 0 or 1): result 1127 (the credit
// after eligibility) always, result 1123 (after the advance payments) when
// the person claims it.  With print not 0 the worksheet page "N52" is
// written when the person claims the credit or the worksheet is asked for.
// Selects the person and leaves it selected; returns 1 when the person
// claims the credit, else 0.
int32_t CalcQueFamilyIncomeCredit(int32_t person, int32_t print);
