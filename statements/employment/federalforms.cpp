#include "statements/employment/emplexpenses.h"

// PLACEHOLDER of the federal employment expenses forms (see the header).
void WriteFederalEmplForms(const EmplExpenseWork&, int, int, int*) {}
