#include "specialforms/foreigntaxcredit.h"

// PLACEHOLDER of the foreign tax credits (see the header).
void CalcOverseasCredits() {}
void CalcFedForeignTaxCredit(int32_t) {}
int64_t CalcProvForeignTaxCredit(int64_t, uint32_t) { return 0; }
