#include "specialforms/mintax.h"

// PLACEHOLDER of the minimum tax worksheet and the overseas employment
// credit (see the header).
void CalcOverseasCredits() {}
void CalcMinTaxForeignCredit(int32_t) {}
void CalcMinTaxRows96To107(int32_t) {}
void CalcMinTaxRows108To129(int32_t) {}

// PLACEHOLDER of the minimum tax worksheet (see the header).
void CalcMinTaxBase(int32_t) {}
void CalcMinTaxAmount(int32_t) {}
