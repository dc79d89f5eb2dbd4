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

// PLACEHOLDER of the dependants' amounts of the member order (see the header).
void CalcDependantAmounts(uint8_t) {}
void CalcQueChildAmounts() {}
int64_t CalcQueStudentTransfer(int32_t, bool) { return 0; }

// PLACEHOLDER of the medical period sums (see the header).
void SumMedicalExpensesInPeriod(int64_t*, uint8_t) {}
