// The capital gains schedule pages of both returns, the gift pages and the
// business investment loss pages.
#pragma once

#include <cstdint>

// Flag bits of the page routines.
inline constexpr int32_t kCapPagePrint = 0x1;       // page start and detail groups
inline constexpr int32_t kCapPageHighFields = 0x4;  // Quebec schedule lines in fields 7000 + n
inline constexpr int32_t kCapPageEfile = 0x8;       // the e-filing pass

// ---- Federal capital gains schedule (page "S04") ----

// The federal capital gains schedule of the current person as
// CalcTaxableCapGains last closed it: with kCapPagePrint the page and its
// detail rows, in every mode the schedule's lines.  Computes nothing that
// another routine reads.
void outFedS04(int32_t flags);
// The body of page S04.
void WriteFedCapGainsLines(int32_t flags);
// One gain/proceeds line pair (a field of 0: the line has no such field):
// the gain with negatives shown, then the proceeds.  In the e-filing pass a
// line whose other member is at least 1.00 while its own is below 1.00 goes
// out as 1.00 instead, so that the line is not dropped.
void PutCapGainLinePair(int32_t flags, uint16_t proceedsField, int64_t proceeds, uint16_t gainField, int64_t gain);
// Lists the Cap-Gains entries of category code of the current person's
// slips and, in a couple, of the other person's slips that the current
// person shares: the issuer's name in textField and the person's part of
// the amount in amountField.
void PutSlipCapGainEntries(uint16_t textField, uint16_t amountField, int32_t code);

// ---- Gifts of capital property (pages "S78" and "A58") ----

void outFedS78(int32_t flags);
void outQueA58();

// ---- Quebec capital gains schedule (page "A11") ----

// Page A11: kCapPagePrint prints, kCapPageHighFields moves the lines to
// fields 7000 + n, kCapPageEfile is the e-filing pass (lines under the code
// prefix "G", the proceeds under "GA0", "GB0" and "GC0"; the prefix is empty
// afterwards).  Runs page A74 when the business investment loss has amounts.
void outQueA11(int32_t flags);
// The body of page A11.
void WriteQueCapGainsSchedule(int32_t flags);

// ---- Quebec business investment loss (page "A74") ----

// Flags 0 computes and stores, for the current person: TP-1 line 233 (the
// loss total, PersonRecord::QueLine233), form 27000 line 28 (the reduction
// by the capital gains deductions of earlier years, QueCapGainLines) and
// TP-1 line 234 (the allowable loss, results).  kCapPagePrint writes page
// A74 and stores nothing.
void outQueA74(int32_t flags);

// ---- Business investment loss details (pages "S56" and "A86") ----

// One page per capital property record of a business investment loss kind
// that carries details: "S56" for jurisdiction 0, "A86" otherwise.  Always
// written as printed pages.
void WriteABILDetails(int32_t jurisdiction);
