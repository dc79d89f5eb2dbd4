// Investment income, capital gains and principal residence pages that the
// output phase calls.  Print arguments: 1 writes the pages in print mode.
#pragma once

#include <cstdint>

#include "investments/stockoption.h"

// PLACEHOLDER of the investment and capital gains pages: every routine below
// writes nothing yet, and QueCapGainsMarker stays 0.
void CalcQuebecCapitalGains(int32_t print);
// Copies the capital-gains dispositions to the next-year history.
void CopyCapGainsToHist();
void outCapHist();
void outFedS04(int32_t print);
void outFedS22(int32_t print);
void outFedS78(int32_t print);
void outQueA11(int32_t print);
void outQueA58();
// jurisdiction 0 federal, 1 Quebec.
void WritePrincipalResidencePages(int32_t jurisdiction, int32_t print);

// The slip rows of a line in the group that is open: for each income slip
// of the person (and the spouse's jointly held slips at their share) that
// feeds the line, field 121 its source code, 902 a marker, 903 the payer's
// name and 130 the person's share; Quebec lines (jurisdiction 1) use
// fields 702, 9031 and 703.
//
// PLACEHOLDER of the slip listing: writes no row until the income slips
// are listed.
void ListLineSlips(int32_t line, int32_t jurisdiction);
// The instalment estimate worksheet; mode 0 kind 2 writes its detail rows
// of the current person on the line-detail statement.
//
// PLACEHOLDER of the instalment estimate: leaves both amounts at 0 and
// writes nothing.
void CalcInstalmentEstimate(int32_t mode, int64_t* amount, int64_t* second, int32_t kind);
// The slip listing of one slip kind: the current person's slips of that
// kind (and the spouse's shared slips) with the return lines they feed;
// province is the person's province of residence code.  Before its first
// record it opens the listing page with BeginSlipListPage(province).
//
// PLACEHOLDER of the slip listing: lists no slip, so no page is opened.
void ListSlipSources(int32_t kind, int32_t province);

// Quebec page A74.  Flags 0 computes TP-1 line 234, TP-1 line 233 (kept in
// the person record) and form 27000 line 28 (QueCapGainLines) only.
//
// PLACEHOLDER of page A74: with flags 0 the three amounts are set to 0, so
// that the overrides the income stage applies to them start from a fresh
// amount in every repeat; nothing is written.
void outQueA74(int32_t flags);
