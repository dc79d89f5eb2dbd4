// The statements driver: runs every business, professional, commission,
// farming, fishing and rental statement of the current person through the
// per-statement method and turns the entries of the statement list into the
// person's results: the totals by kind of income of both returns, the type
// totals, the line sources of the line-detail statements and, when asked,
// the reconciliation page of fiscal periods (form T1139, page "S74").
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// Runs the statements of set for the current person (CurResults,
// CurrentPerson) with flags (StatementCallFlag bits; the driver reads
// kStmtCount, kStmtFederalPass, kStmtQuebecStage and kStmtQuebecTotals, each
// selecting a group of totals that the call clears and rebuilds).  Each
// statement is computed in a first sweep (flags | kStmtFirstSweep) and a
// second one (flags | kStmtSecondSweep), in the federal view and, for a
// person who files a Quebec return, again in the Quebec view.  printFlag not
// 0 writes the reconciliation page, records the line sources and writes the
// pages that follow the statements.  The document's view is restored on
// return.
void CalcStatements(cStatementSet* set, uint32_t flags, uint32_t printFlag);
// The same on the current person's statement set (nothing without one).
void CalcStatements(uint32_t flags, uint32_t printFlag);

// The per-statement method the driver runs for statement index of set with
// flags, its amount to *amount (CalcStatement without a filing counter);
// tests put a recording one in its place.
using StatementMethod = int32_t (*)(cStatementSet* set, uint32_t flags, int32_t index, int64_t* amount);
extern StatementMethod RunStatementMethod;

// Records, for the federal return and, when the person files one, the
// Quebec return, a line source of every entry of set that has an identifier
// and is not schedule-only: the entry's net income on its type's line.
void RecordLineSources(cStatementSet* set);

// Writes page "S74" (T1139) through the record writer of set's context:
// two entries a page, each entry whose fiscal-period kind is not 0 or whose
// federal reconciliation addition is not 0.  Sets the document to its
// first (federal) values first.
void WriteReconciliationPage(cStatementSet* set);
