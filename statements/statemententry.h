// A statement's entry in the person's statement list, its fiscal-period
// reconciliation and the allocation of its income among jurisdictions.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// The index of the statement's entry in the set's list; -1 (internal error
// 505 logged) when there is none.
//
// A statement without fiscal-period code 6 keeps the entry of its position:
// the k-th of them takes entry k, claimed at its first call and found again
// by the statement index at the later ones, whatever its Business-Id (two
// businesses with the same identifier, or none, must not share an entry).
// A code-6 statement (the second fiscal period of a business) takes the
// entry whose identifier equals its Business-Id, compared without regard to
// ASCII case; without one it claims a free entry, and when none is free the
// list grows by one entry, so that its income is filed all the same.
int32_t FindStatementEntry(cStatementSet* set, const StatementFigures& f);

// Files the statement's figures in its entry (f.entryIndex), works out the
// additional income and the reconciliation reserves, writes the
// reconciliation pages ("S61" federal, "A90" and "A89" Quebec), gives the
// caller its out amount (federal view) and, with flag kStmtCount, allocates
// the income among the jurisdictions.  Nothing is done without an entry.
void FileStatementEntry(cStatementSet* set, StatementFigures& f, int64_t* outAmount);

// The days from the end of the fiscal period to 31 December of taxYear (a
// period that ends in the next year: from its start to 31 December, both
// included), limited to 1 ... the year's days; 0 for a calendar period.
int32_t DaysToYearEnd(const StatementFigures& f, uint32_t taxYear);

// The limit of the additional income: X = the share of the class-51 gain
// of the ordinary classes + twice that of CCA types 2, 55 and 56 + that of
// the work space; Y = the capital gains deduction of the view (T1 line 254,
// TP-1 line 292); B = the smaller of the two.
struct AdditionalIncomeLimit {
  int64_t x;
  int64_t y;
  int64_t b;
};
AdditionalIncomeLimit AdditionalIncomeLimitOf(const StatementFigures& f);
