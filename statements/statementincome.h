// The income side of a business, professional, farming, fishing or rental
// statement: gross sales, cost of goods sold, gross income and gross profit,
// and the other-income detail lines.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cStatementSet;

// Works out the gross income and gross profit of the statement on which the
// person's document stands and writes the income lines the output kinds
// ask for.  Both outputs are set on every call.
//
// PLACEHOLDER of the statement income: both outputs 0, nothing written.
void CalcStatementIncome(cStatementSet* set, uint32_t output, int64_t* gross, int64_t* profit,
                         const CcaTotals* totals);

// The detail lines of a statement's other income (a code and an amount a
// line), added up.
//
// PLACEHOLDER of the other-income lines: writes nothing.
void outOtherIncomeLines(cStatementSet* set, uint32_t flags, int32_t code, uint16_t field, uint16_t codeField,
                         uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e);
// PLACEHOLDER of the farm other-income lines: writes nothing.
void outFarmOtherIncomeLines(cStatementSet* set, uint32_t flags, uint16_t field, uint16_t codeField,
                             uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e);
