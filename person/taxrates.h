// Rate estimates of a person: the marginal and the average tax rate, read
// from the person's results after the calculation.
#pragma once

#include <cstdint>

#include "common/jurisdictionrates.h"

// The rate at which the next dollar of the person in slot person (0 or 1) is
// taxed, as a fraction: kind 0 federal with the provincial part, kind 1
// Quebec.  rates is the jurisdiction table (kJurisdictionSlots rows, by
// province code): the tax year's YearParams.JurisdictionRates.  allocations
// is the person's tax allocated to each jurisdiction slot.  Another kind or
// slot gives 0.0.
double MarginalTaxRate(int32_t kind, int32_t person, const JurisdictionRateRow* rates,
                       const int64_t* allocations);

// The person's tax as a fraction of income: kind 0 federal, 1 Quebec, 2 both
// (over the mean of the two incomes).  0.0 when that income is not positive,
// or for another kind or slot.
double AverageTaxRate(int32_t kind, int32_t person);
