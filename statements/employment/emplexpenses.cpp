#include "statements/employment/emplexpenses.h"

EmplExpenseWork& EmplWork() {
  static EmplExpenseWork work;
  return work;
}

// PLACEHOLDER of the employment expenses statement (see the header).
uint8_t EmplExpenses(int, int, int, int*) { return 0; }

// PLACEHOLDER of the allowance ratios (see the header).
double EmplAllowanceRatio(int, int) { return 1.0; }
