// Form TP-80.2 (the averaging of a statement's withdrawals) and the Quebec
// limit on meal and entertainment expenses.
#pragma once

#include <cstdint>

class cClientDoc;
class DateValue;

// CalcTp802 flag: keep the part of the tax year's withdrawal that the
// averaging has not taken in next year's history record.
inline constexpr uint32_t kTp802History = 0x20;

// The TP-80.2 amount of the current statement in cents; flags 0x01 prints
// page A37, 0x08 files the Quebec elements (in the Quebec view only).  The
// amount comes from the statement's Averag-Ice group: the withdrawals of the
// year before and of the tax year, limited by its CurrAdd-Lim; without the
// group it is 0 and nothing is written.  With kTp802History and a
// remainder R (the tax year's withdrawal less the increase taken in), the
// statement's next-year record gets Averag-Ice 1 and, in its group 140, R
// as the withdrawal of the tax year (Hist-Withd.b with the year's code),
// which next year reads as the withdrawal of the year before.
int64_t CalcTp802(uint32_t flags);

// The leasing figures of the vehicle record whose group doc stands in,
// added to the group of its next-year record (opened by the caller): the
// first ACB.cca, Type-Vehicle, every Leasing-Date, List-Price and the sums
// of the Deemed-Int and Leasing-Reimb entries of codes 1 and 2 (each with
// the number 2, the code next year's leasing limits read as earlier
// years').  Nothing when the list price and both sums are 0.
void AddVehicleLeasingHistory(cClientDoc* doc);

// The deductible part of the statement's meal and entertainment amount
// meals, which depends on its gross income and fiscal period; flags 0x08
// prints the computation.  The limit is a rate of the gross income below
// and above the two thresholds and the cap between them, never below 0; a
// fiscal period ending before it starts leaves 0; null dates are not checked.
int64_t LimitQuebecMeals(uint32_t flags, int64_t meals, int64_t grossIncome, const DateValue* start,
                         const DateValue* end);
