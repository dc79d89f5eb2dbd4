#include "statements/employment/emplexpenses.h"

// PLACEHOLDER of the Quebec employment expenses forms (see the header).
void WriteQuebecEmplForms(const EmplExpenseWork&, int, int, int*) {}
