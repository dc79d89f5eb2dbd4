#include "statements/farmprogram/caissections.h"

// PLACEHOLDER of the program other income (see the header).
int64_t WriteCaisOtherIncome(cStatementSet*, uint32_t, int64_t, int64_t) { return 0; }

// PLACEHOLDER of the program farm expenses (see the header).
int64_t WriteCaisFarmExpenses(cStatementSet*, uint32_t) { return 0; }

// PLACEHOLDER of the program other expenses (see the header).
int64_t WriteCaisOtherExpenses(cStatementSet*, uint32_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                               int64_t) {
  return 0;
}
