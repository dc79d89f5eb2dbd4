// The federal capital gains schedule totals (form 3000, T1 line 127) and
// the capital gains deduction (T1 line 254, pages S17, S18, S07 and S58).
#pragma once

#include <cstdint>

// Closes the current person's federal capital gains schedule: the listed
// personal property losses of other years, the schedule's subtotals and
// total, T1 line 127 and the working amounts the deduction reads.  The
// per-slot totals and the filled schedule amounts of the person record are
// only read: every call rebuilds the schedule (PersonRecord::FedCapGains)
// from them, with the user's overrides applied once to the fresh copy.
void CalcTaxableCapGains();

// The capital gains deduction, T1 line 254.  print 0 computes: it stores the
// farm and share deductions and takes them out of the shared room
// (kResDeductionRoom), which the caller gives line 254 back to before a
// second call.  print 1 recomputes with the stored deductions and writes
// pages S17, S18, S07 and S58.
void CalcFedLine254(int32_t print);

struct PersonRecord;

// The person's federal inclusion rate of the year 2000 as the history gave
// it; one that is not a usable fraction (not finite, or outside (0, 1])
// counts as the year's rate, so no conversion divides by zero or NaN.
double Year2000Rate(const PersonRecord& p);
