// TP-1 taxable income: the stage of the Quebec pass that completes net
// income with the lines the capital gains, rental and investment-expense
// schedules settle, and builds the adjustments and deductions of lines 276
// to 298 and taxable income (line 299).
#pragma once

#include <cstdint>

// TP-1 lines 276 to 299 of the current person, with results 483, 930, 1226,
// 1903, 496 and 99 (the credit base the tax stage reads), TP-1 line 373 and
// the vow-of-poverty amount lowered to taxable income.
void CalcQueTaxableIncome();

// TP-1 line 293 (deduction for exempt income) of a person with an "Indian"
// value, then line 298; any other person keeps line 293 as it is.  Both
// lines take their override.
void CalcQueExemptIncomeDeduction();

// The exempt income of the current person that line 293 deducts: each of
// the twelve kinds of income up to its exempt amount, plus the exempt
// amounts taken whole.  Computes only; the caller decides who has it.
int64_t QueExemptIncomeAmount();

// True when page A18 (form 26000) computes for the current person: a
// resident of Quebec for the whole return period (residence proration of at
// least 0.001, none of the part-year or non-resident residency bits).  Its
// calculation then recomputes line 293 and applies the line's override.
bool QueA18Computes();
