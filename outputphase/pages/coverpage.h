// The cover page "N30" of a return: the run header, the user's line
// overrides, and one group for every note, warning or e-filing reason that
// applies to the person.  Most notes are empty groups whose number the
// print layout turns into its wording.
#pragma once

#include <cstdint>

inline constexpr int kEfileReasonCodeCount = 167;

// The two-character code of each e-filing reason, indexed like the rows of
// EfileReasons; two blanks for a reason that has no code (never written).
extern const char EfileReasonCodes[kEfileReasonCodeCount][3];

// The code written for reason index of the current person: the table's
// code, except that index 40 gives "G9" in place of "G8" when the person's
// federal counter of that reason is set and the setup's e-filing channel is
// 1 or 4.  Null for an index outside the table.
const char* EfileReasonCodeOf(int32_t index);

// Writes page N30 for the current person in the current output slot.  Its
// only change to person data: warning counter 0 goes up by one when the
// tax year is not supported.
void WriteCoverPageN30();

// Groups 5901 and 5903: the amounts behind a negative capital gains
// schedule line (results entry 494) and a negative Quebec line (results
// entry 449).  The groups are left open; the next group start ends them.
void WriteNegativeAmountGroups();

// Groups 5236 and 5275: the net incomes of 2002 to 2004 from the income
// history when the net income, federal or Quebec, is negative.  The groups
// are left open.
void WriteNetIncomeHistoryGroups();
