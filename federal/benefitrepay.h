// Repayment of employment insurance benefits and of old age security, net
// income (line 236) and the age amount (line 301) of the current person.
//
// flags 0 computes and stores; 1 writes the detail groups of the federal
// line-detail page instead and stores nothing.
#pragma once

#include <cstdint>

void CalcEIBenefitRepayment(int32_t flags);
// Any flags other than 0 and 1 compute without storing or writing.
void CalcSocialBenefitsRepayment(int32_t flags);
// CalcSocialBenefitsRepayment(0): the step of the federal pass after the
// credit amounts.
void RecalcSocialBenefitsRepayment();
