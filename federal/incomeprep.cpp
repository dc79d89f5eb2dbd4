#include "federal/incomeprep.h"

// PLACEHOLDER bodies.
void PrepareFedIncomeLines() {}
void LoadUnionDues() {}
