// The net income of one statement in one pass: capital cost allowance,
// income, inventory adjustments, expenses, the person's share, partnership
// amounts, the work space in the home and the net income, in that order.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"
#include "statements/sectionreads.h"

class cClientDocBase;
class cStatementSet;

// Works out the figures of pass f.pass of the statement on which the
// person's document stands: reads the view, type, share, marks, days and
// dates that f holds and the kind flags and own-use share of set->work, and
// fills the net income figures of f.  After pass 0 it keeps in f what pass
// 1 reuses (the net income, the work-space claim and the optional net
// income excess).  In pass 1 it takes the inventory adjustment of a first
// variant farming statement off the person's balance (results 274 in the
// federal view, 275 in the Quebec view).
void CalcStatementNetIncome(cStatementSet* set, StatementFigures& f);

// The income and expense steps of the net income.  They are the statement
// income and expense routines; tests may point them elsewhere.
using StatementIncomeStep = void (*)(cStatementSet* set, uint32_t output, int64_t* gross, int64_t* profit,
                                     const CcaTotals* totals);
using StatementExpenseStep = void (*)(cStatementSet* set, uint32_t output, int64_t* total, int64_t* accumulator,
                                      int64_t* rentalBusinessPart, int64_t vehicle, const CcaTotals* totals,
                                      int64_t labour, int64_t labourPersonal, int64_t j1, int64_t j2,
                                      int64_t* quebecTotal, int64_t gross, const DateValue* start,
                                      const DateValue* end, bool scheduleOnly, int64_t* meals);
extern StatementIncomeStep StatementIncomeHook;
extern StatementExpenseStep StatementExpenseHook;
