#include "federal/taxableincome.h"

// PLACEHOLDER body.
void CalcFedTaxableIncome() {}
