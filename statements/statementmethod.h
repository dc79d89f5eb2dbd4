// One business, professional, commission, farming, fishing or rental
// statement of the current person, computed, printed and filed in the view
// the caller chose (the federal view, or the Quebec view of the person's
// client context).
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cClientDoc;
class cStatementSet;

// While one lives, the per-statement method keeps the first item of each
// code it reads from a statement's section (by document generation, section
// instance, Quebec mode and code), so that the passes, the sweeps, the views
// and the later scopes on the document read each such item from it once.
// The document's stream never changes under it, so a kept item stays what a
// search would find for as long as the document lives.  A scope
// opened for the document of an open scope adds nothing; a null document
// opens none.  The statements driver opens one for all its calls; the method
// opens its own for a call made outside one.
class StatementReadScope {
 public:
  explicit StatementReadScope(cClientDoc* doc);
  ~StatementReadScope();
  StatementReadScope(const StatementReadScope&) = delete;
  StatementReadScope& operator=(const StatementReadScope&) = delete;

 private:
  cClientDoc* previousDoc_;
  uint32_t previousScope_;
};
// Tests turn the keeping off to compare the method's outcomes without it.
extern bool KeepStatementReads;
// Inside a scope the method also keeps what a statement's identification
// and fiscal period gave each view (the figures, working fields, diagnostics
// and results they add), for the later passes of the scope that read them
// with the same inputs; tests turn that part off alone.
extern bool KeepStatementHeads;

// Inside a StatementReadScope on doc: notes what a search for code from the
// start of the section the document stands in found (the search was just
// made, found telling whether it found an entry, which is the current item),
// for the method's kept reads.  Outside a scope nothing is noted.
void NoteStatementSearch(cClientDoc* doc, uint16_t code, bool found);

// Computes statement index of the set in two passes (compute only, then
// with flags; StatementCallFlag bits), writes what the flags ask for and
// files its figures.  index 0 takes the first statement of the person's
// record stream and restarts the rental counter; any other index the next
// statement after the one the previous call took (callers count 0, 1, 2
// ...).  Statements of type 6 are not statements of the set and are passed
// over.  counter is the filing body's statement counter: without one
// (null) the statement is not filed.  outAmount (set to 0 by the caller)
// receives the reconciliation's amount in the federal view.  Returns 0
// when there is no such statement, else 1.
int32_t CalcStatement(cStatementSet* set, uint32_t flags, uint32_t index, uint32_t* counter, int64_t* outAmount);

// Called, when set, with the figures of each statement the method computed
// (after its second pass, before the checks and the writing); the tests
// read the figures through it.
extern void (*StatementComputedHook)(const StatementFigures& f);

// The kind flags and marks of a statement type (the Business code).
struct StatementKinds {
  bool farmingFirst, farmingSecond, farming, fishing, professional, other, rental, commission, programFarming,
      harmonized;
};
StatementKinds StatementKindsOf(int32_t type);

// The proration days of a period of days days in a year of yearDays days:
// at least 1, the year's days for a period of a whole year or longer (a
// period of 365 days in a year of 366 days and one of 366 days in a year of
// 365 days are whole years).
int32_t ProrationDays(int32_t days, int32_t yearDays);
