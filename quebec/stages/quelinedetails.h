// Quebec line-detail calculations: amounts of the Quebec return computed
// from the person's client data and results.  Called once with printing off
// by the TP-1 stages (the amount is stored or returned), and again by the
// line-detail statement with printing on (the steps are written as a detail
// group on the page the statement has begun).
#pragma once

#include <cstdint>

// Security options of TP-1 line 297 (employment slips, section 1, and the
// stock-option section 154).  Flags 0 computes: results 578 and 593 are
// ADDED to (the caller clears them before each computation) and result 1201
// receives the total.  Bit 0 writes detail group 2971.
void outQueLine378Details(int32_t flags);

// TP-1 line 358 (replacement income, line 402 detail).  Print 0: returns the
// lesser of the year's maximum and result 95 plus the computed amount.
// Print non-zero: writes group 402 (when there are days and income) and
// returns 0.
int64_t CalcQueLine402(int32_t print);

// The limit of the TP-1 line 250 amount of an annuity averaging claim: the
// copyright deduction (result 340) above the reduced copyright amount (result
// 1778) plus the year's allowance, at most the claim (result 342).  Print
// writes group 2500.
int64_t CalcQueLine250Limit(int32_t print);

// The base of the Quebec gifts credit (TP-1 line 389): the claimed gifts
// (result 90) up to the first tier, then the rest raised by the upper
// factor.  Flags bit 0 writes group 389.
int64_t outQueLine440Details(uint32_t flags);

// The investment-expense amount of TP-1 line 252: form 34000 line 36 less
// lines 18 and 54, floored, at most result 293.  Print writes group 2520.
int64_t CalcQueLine252(int32_t print);

// TP-1 line 424 of the current person.  Every call computes and stores the
// line (with its override); bit 0 writes detail group 424; bit 5 (0x20)
// writes the three unused amounts in fields 30 to 32 of the caller's page
// and, when one is not zero, their next-year history record.
void outQueLine424Details(uint8_t flags);
