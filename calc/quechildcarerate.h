// The rate of the Quebec refundable credit for child care expenses (form
// 23000, TP-1 line 455): a share of the expenses that falls one point for
// each step of the family income.
#pragma once

#include <cstdint>

// The credit rate (a fraction, 0.75 down to 0.26) for a family income in
// cents (line 14 of Quebec form 22000) in the run's TaxYear.  An income up
// to and including a limit takes that limit's rate; a negative income gets
// 0.75, an income above the last limit (or of 2^32 cents or more) 0.26.  A
// tax year without a table is logged and gives 0.0.
double GetQuebecChildCareRate(int64_t familyIncome);
