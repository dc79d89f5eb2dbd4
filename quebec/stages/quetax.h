// TP-1 tax on income and the non-refundable credits: the stages of the
// Quebec pass from taxable income to the tax left after the credits.
#pragma once

#include <cstdint>

// TP-1 line 350 (basic personal amount) and line 401 (tax on taxable
// income, by the Quebec brackets) of the current person, with the marginal
// rate (result 248); a person with only the short Quebec set gets it from
// the output phase too.
void CalcQueTaxOnIncome();

// TP-1 line 386 (the person amounts, results 1306 and 1230) with its
// overrides, and line 358.
void CalcQueLines358To386();

// The Quebec tax left after the non-refundable credits of the current
// person, floored at 0; applies a replacing override of form 22000 line 34
// to TP-1 line 361.
int64_t CalcQueTaxAfterCredits();

// Keeps CalcQueTaxAfterCredits in the person's TaxAfterCredits.
void StoreQueA03Line34();

// TP-1 lines 355 to 359, 395, 399 (406), 413, 419 and, for a person taxed
// in several jurisdictions, 430; form 25000 lines 411 to 413.
void CalcQueLines355To430();
