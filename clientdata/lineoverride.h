// Form line overrides: each person's list of the amounts the user set for
// lines of the forms (the Override variable, whose companion choice names
// the form and line, and the custom schedules that send their totals to
// lines), and the pre-bankruptcy amounts carried from the return before a
// bankruptcy to the return after it.
//
// A line's key is its form base plus the line number modulo 1000; a base
// plus 100000 reads the same line with the amount divided by 100.
#pragma once

#include <cstdint>

#include "person/personslots.h"

inline constexpr int32_t kMaxLineOverrides = 1000;

struct LineOverrideEntry {
  int32_t key;     // |key| the line key; > 0 replaces, < 0 adds, 0 the Quebec amount of the entry before
  int64_t amount;  // cents
};

// operation 1 builds the person's list from the current person's data (the
// caller has selected the person); 0 frees it; other operations do nothing.
void SetupLineOV(int32_t person, int32_t operation);

// Bit s is set while person slot s holds a list (SetupLineOV keeps it).
// Most returns have no override while their lines are looked up thousands
// of times, so the lookups below test it inline before calling the scan.
extern uint8_t LineOverrideSlotsHeld;

// The scan behind the lookups below; replacingOnly as for
// GetReplacingLineOverride.
bool ScanLineOverrides(int32_t form, int32_t line, int64_t* amount, int32_t person, bool replacingOnly);

// Applies the override of (form, line) of person (-1: the current person)
// to *amount; false, and the amount untouched, when there is none.
inline bool GetLineOverride(int32_t form, int32_t line, int64_t* amount, int32_t person = -1) {
  return LineOverrideSlotsHeld != 0 && ScanLineOverrides(form, line, amount, person, false);
}

// The same, but only a replacing override (positive key) is applied; an
// additive one leaves the amount untouched and gives false.  For a step
// that applies a line's override again to an amount that already holds it:
// an addition is made once, to the freshly computed amount.
inline bool GetReplacingLineOverride(int32_t form, int32_t line, int64_t* amount, int32_t person = -1) {
  return LineOverrideSlotsHeld != 0 && ScanLineOverrides(form, line, amount, person, true);
}

// The same for the other person of the couple.
bool GetOtherLineOverride(int32_t form, int32_t line, int64_t* amount);

// GetLineOverride on the federal return's lines for the current person.
inline bool HasT1LineOverride(int32_t line, int64_t* amount) { return GetLineOverride(0, line, amount, -1); }

// PreBankruptAmount of a current person with a bankruptcy value of 1 or 2
// and a mode other than 1 (amount may be null).
int64_t PreBankruptAmountOf(int32_t mode, int32_t operation, int32_t information, int32_t line, int64_t* amount,
                            int32_t write);

// Pre-bankruptcy amounts.  In the return after a bankruptcy (Bankruptcy 2)
// with mode 0, the amount kept for (information, line) by the return before
// it is applied to *amount by operation (1 add, 2 subtract, 3 subtract and
// floor at 0, 4 replace).  In the return before it (Bankruptcy 1), a
// non-zero amount is written, with write set, to the next-year history
// (buffer 2) for the return after; information -1 closes the record.
// Returns the resulting amount (0 after the closing call); mode 1 and any
// other bankruptcy value leave the amount untouched.
// Inline: the calculation asks for it hundreds of times a return, nearly
// always for a person without a bankruptcy, whose amount is given back.
inline int64_t PreBankruptAmount(int32_t mode, int32_t operation, int32_t information, int32_t line, int64_t* amount,
                                 int32_t write) {
  const uint32_t bankruptcy = CurrentRecord().IdNumbers[kIdValueBankruptcy];
  if (mode == 1 || (bankruptcy != 1 && bankruptcy != 2)) return amount ? *amount : 0;
  return PreBankruptAmountOf(mode, operation, information, line, amount, write);
}

// The entries of a person's list, for tests and listings.
int32_t LineOverrideCount(int32_t person);
const LineOverrideEntry* LineOverrideEntries(int32_t person);
