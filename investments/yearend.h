// The year-end steps of the investment and capital gains subsystem that the
// calculation rounds run: instalments, carry-forwards, the capital gains
// deduction and the emigrant's property page.
#pragma once

#include <cstdint>

// PLACEHOLDER of the year-end steps: the routines below compute and write
// nothing yet.

// Instalments of each person slot in use; leaves the last slot selected.
void CalcInstalments();
// The next-year history record of the current person's carry-forwards.
void BuildCarryForwards();
// The next-year history records of the minimum-tax carry-forward.
void BuildMinTaxCarryForward();
// The capital gains deduction with its lifetime history (section 132).
void CalcCapGainsDeduction(int32_t flags);
// The page of the properties of an emigrant (section 161).
void outEmigrantProperty();

// The Quebec net income of the person's residential-rental business
// statements (section 35): their income less their expenses, Quebec
// values; 0 when the person has no business statement.
//
// PLACEHOLDER of the rental net income: 0 until the business statements
// are read here.
int64_t GetRentalNetIncome();
