// The Quebec amount for relatives the person supported and lived with
// (section 18): a fixed amount for each of at most two relatives aged 70 or
// more (60 to 69 and infirm) who lived with the person for 365 consecutive
// days of which at least 183 fall in the tax year.
#pragma once

#include <cstdint>

// Flags of CalcQueDependants.  0 computes only (the calculation).
inline constexpr uint32_t kQueDependantsPrint = 0x1;        // page "A44"
inline constexpr uint32_t kQueDependantsEfileReturn = 0x4;  // marks and amounts of the e-filed return
inline constexpr uint32_t kQueDependantsEfileTotal = 0x8;   // the e-filed total
inline constexpr uint32_t kQueDependantsEfileGroups = 0x10; // the "PAR" group per supported person

// Computes the amount of the current person's supported persons: result
// 996 (the total) and the counts of results 1861 (relatives that do not
// qualify by age), 1862 (periods not complete) and 216 (periods with fewer
// than 183 days in the tax year), and writes what flags ask for.  Only for
// a person without a status change, or whose change is of kind 1 or 5.
// Reads the client data with ReturnJurisdiction 1 and puts the value it
// found back on return.  The run date (RunDateText) decides whether a
// period is completed after the run.
void CalcQueDependants(uint32_t flags);

// One part of a period cut by SplitPeriodByYear: its first and last days
// as dd-mm-yyyy texts, and its days.
struct PeriodPart {
  char start[11];
  char end[11];
  int32_t days;
};

// Cuts the period from start to end (dd-mm-yyyy texts, both included) into
// the parts before the tax year, in it and after it, after clamping it to
// 1 January of the year before to 31 December of the year after.  Returns
// the days of the clamped period; 0 when a date text is not a valid
// dd-mm-yyyy date or the period is empty (the parts then hold empty texts
// and 0 days).  A part the period covers from its first to its last day
// keeps the texts "01-01-0000" and "31-12-0000".
int32_t SplitPeriodByYear(const char* start, const char* end, PeriodPart* before, PeriodPart* in, PeriodPart* after);
