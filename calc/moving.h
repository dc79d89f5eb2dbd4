// Moving expenses (T1 line 219, TP-1 line 228): the moves of the person's
// moving-expense section, one instance per move, federal and, for a person
// who files a Quebec return, Quebec.
#pragma once

#include <cstdint>

// The client-data section of the moves.
inline constexpr int32_t kMovingSection = 95;

// Computes the moving expense deductions of the current person.  With print
// 0 (the calculation) it adds each move's deduction to T1 line 219 and TP-1
// line 228, sets the distance-under-40-km mark and stores the unused
// expenses of the qualifying moves (federal, Quebec).  With print set (the
// output phase) it leaves the results as they are and writes pages "S32"
// and "S33" (federal), "A70" and "A71" (Quebec) for each move (a move
// under 40 km carries the mark in its pages' second instance byte; the
// others count in MovingPageCount), and the next-year carry-forward of each
// qualifying move whose expenses were not all deducted.  ReturnJurisdiction
// is the same on return.
void CalcMovingExpenses(int32_t print);
