#include "statements/statementincome.h"

// PLACEHOLDER of the statement income (see the header).
void CalcStatementIncome(cStatementSet*, uint32_t, int64_t* gross, int64_t* profit, const CcaTotals*) {
  if (gross) *gross = 0;
  if (profit) *profit = 0;
}

// PLACEHOLDER of the other-income lines (see the header).
void outOtherIncomeLines(cStatementSet*, uint32_t, int32_t, uint16_t, uint16_t, uint16_t, int64_t, int64_t,
                         int64_t, int64_t, int64_t) {}

// PLACEHOLDER of the farm other-income lines (see the header).
void outFarmOtherIncomeLines(cStatementSet*, uint32_t, uint16_t, uint16_t, uint16_t, int64_t, int64_t, int64_t,
                             int64_t, int64_t) {}
