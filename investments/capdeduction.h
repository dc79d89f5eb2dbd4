// The capital gains deduction with its lifetime history (section 132).
#pragma once

#include <cstdint>

// The capital gains deduction with its lifetime history (section 132).
//
// PLACEHOLDER of the capital gains deduction: computes nothing.
void CalcCapGainsDeduction(int32_t flags);

// The Quebec net income of the person's residential-rental business
// statements (section 35): their income less their expenses, Quebec
// values; 0 when the person has no business statement.
//
// PLACEHOLDER of the rental net income: 0 until the business statements
// are read here.
int64_t GetRentalNetIncome();
