#include "calc/familyclaims.h"

// PLACEHOLDER of the family claims (see the header).
void CalcMemberEligibleDependant() {}
void CalcSpouseAmount(int32_t, int32_t) {}
void CalcFedChildCare() {}
void CalcSpouseNetIncomeLines() {}
void CalcMedicalExpenses() {}
void TransferChildTuition(int32_t) {}
void CalcDonationCredit(int32_t) {}
void SumPositiveMemberAmounts() {}
void CheckQueMemberIncome(const BufferPair*) {}
void ShareQueMemberAmounts() {}
void CalcQueChildCare() {}
