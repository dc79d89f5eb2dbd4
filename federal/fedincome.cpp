#include "federal/fedincome.h"

// PLACEHOLDER bodies, replaced by the income side of the return.
void CalcFedNetIncome() {}
void CalcFedTotalIncome() {}
void CalcFedTotalDeductions() {}
void CalcFedNetIncomeBeforeAdj() {}
void CalcOtherEmploymentIncome() {}
void CalcFedBenefitLines(int32_t) {}
