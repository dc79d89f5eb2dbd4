// The capital gains schedule pages of both returns, the gift pages and the
// business investment loss pages.
#pragma once

#include <cstdint>

// PLACEHOLDER of the capital gains schedule pages: the routines below write
// nothing.
void outFedS04(int32_t print);
void outFedS78(int32_t print);
void outQueA11(int32_t print);
void outQueA58();

// Quebec page A74.  Flags 0 computes TP-1 line 234, TP-1 line 233 (kept in
// the person record) and form 27000 line 28 (QueCapGainLines) only.
//
// PLACEHOLDER of page A74: with flags 0 the three amounts are set to 0, so
// that the overrides the income stage applies to them start from a fresh
// amount in every repeat; nothing is written.
void outQueA74(int32_t flags);

// The list of the business investment loss details of the current
// person's capital property records (page "S56" for jurisdiction 0, "A86"
// otherwise).
//
// PLACEHOLDER of the business investment loss details: writes nothing.
void WriteABILDetails(int32_t jurisdiction);
