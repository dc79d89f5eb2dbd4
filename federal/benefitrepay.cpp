#include "federal/benefitrepay.h"

// PLACEHOLDER bodies.
void CalcEIBenefitRepayment(int32_t) {}
void CalcSocialBenefitsRepayment(int32_t) {}
void RecalcSocialBenefitsRepayment() { CalcSocialBenefitsRepayment(0); }
