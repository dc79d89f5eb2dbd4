// The income side of a business, professional, farming, fishing or rental
// statement: gross sales, cost of goods sold, gross income and gross profit,
// and the other-income detail lines.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// Works out the gross income and gross profit of the statement on which the
// person's document stands and writes the income lines the output kinds
// ask for.  Both outputs are set on every call.
void CalcStatementIncome(cStatementSet* set, uint32_t output, int64_t* gross, int64_t* profit,
                         const CcaTotals* totals);

// The detail lines of a statement's other income (a code and an amount a
// line), added up: the entries of field whose code is code, then the
// amounts a (recapture), b (eligible capital income), c (eligible capital
// gain), d (reserves) and e (the TP-80.2 amount, only when above 0).  With
// output bit 0x20 only the total is written.
void outOtherIncomeLines(cStatementSet* set, uint32_t flags, int32_t code, uint16_t field, uint16_t codeField,
                         uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e);
// The same for a program farming statement's other income: the entries of
// codes 3, 12, 14, 16 and 20, each named by its coded value.
void outFarmOtherIncomeLines(cStatementSet* set, uint32_t flags, uint16_t field, uint16_t codeField,
                             uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e);

// True when code is one of the farming program payment codes.
bool IsProgramPaymentCode(int32_t code);
