// The expense side of a business, professional, farming, fishing or rental
// statement.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cStatementSet;
class DateValue;

// Works out the total expenses of the statement on which the person's
// document stands and writes the expense lines the output kinds ask for.
// accumulator and quebecTotal are added to; rentalBusinessPart is set (the
// business part of a rental statement's code-7 expenses); meals, when not
// null, receives the Quebec meals amount.
//
// PLACEHOLDER of the statement expenses: the total and the rental part are
// 0, nothing is added or written.
void CalcStatementExpenses(cStatementSet* set, uint32_t output, int64_t* total, int64_t* accumulator,
                           int64_t* rentalBusinessPart, int64_t vehicle, const CcaTotals* totals, int64_t labour,
                           int64_t labourPersonal, int64_t j1, int64_t j2, int64_t* quebecTotal, int64_t gross,
                           const DateValue* start, const DateValue* end, bool scheduleOnly, int64_t* meals);
