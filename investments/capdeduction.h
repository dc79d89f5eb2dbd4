// The capital gains deduction with its lifetime history (section 132).
#pragma once

#include <cstdint>

// Modes of CalcCapGainsDeduction.
inline constexpr int32_t kCapDedStore = 1;       // history pages and results
inline constexpr int32_t kCapDedQueSummary = 2;  // Quebec summary on the open page

// Reads the person's capital gains history (section 132) into a grid of net
// gains and a grid of exemptions claimed, by year since 1985, once with the
// federal values and, for a person who files in Quebec, once more with the
// Quebec values.  flags 1 writes the history pages ("N87"/"N86" and the
// yearly lists "N75"/"N78") and stores the period amounts among the
// results; flags 2 only writes the Quebec period summary on the page that
// is open (nothing for a person who does not file in Quebec) and stores
// nothing.
void CalcCapGainsDeduction(int32_t flags);

// The year index (0 for 1985 to 19 for 2004) of a history year code: codes
// 1 and 2 give 0, code n from 3 to 20 gives n - 2, any other code 19.
int32_t HistYearIndex(int32_t code);

// The page line of a row of the gain grid (pass 0 federal, 1 Quebec) and of
// the exemption grid: rows 0 to 19 are the years 1985 to 2004, rows 20 to
// 22 the period subtotals and row 23 the total.  0 for a row outside 0 to
// 23.
int32_t HistGainLine(int32_t row, int32_t pass);
int32_t HistExemptionLine(int32_t row);

// The Quebec net income of the person's residential-rental business
// statements (section 35 of statement type 1, with a business id and the
// industry code 531111): their income less their expenses, Quebec values;
// 0 when the person has no such statement.
int64_t GetRentalNetIncome();
