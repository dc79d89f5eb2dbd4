// Form TP-80.2 (the averaging of a statement's withdrawals) and the Quebec
// limit on meal and entertainment expenses.
#pragma once

#include <cstdint>

class DateValue;

// The TP-80.2 amount of the current statement in cents; flags 0x01 prints
// page A37, 0x08 files the Quebec elements (in the Quebec view only).  The
// amount comes from the statement's Averag-Ice group: the withdrawals of the
// year before and of the tax year, limited by its CurrAdd-Lim; without the
// group it is 0 and nothing is written.
int64_t CalcTp802(uint32_t flags);

// The deductible part of the statement's meal and entertainment amount
// meals, which depends on its gross income and fiscal period; flags 0x08
// prints the computation.  The limit is a rate of the gross income below
// and above the two thresholds and the cap between them, never below 0; a
// fiscal period ending before it starts leaves 0; null dates are not checked.
int64_t LimitQuebecMeals(uint32_t flags, int64_t meals, int64_t grossIncome, const DateValue* start,
                         const DateValue* end);
