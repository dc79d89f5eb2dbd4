#include "provincial/provforms.h"

#include "calc/brackettax.h"
#include "common/money.h"
#include "common/yearparams.h"

// PLACEHOLDER of the provincial forms (see the header).
void OutProvForms(int32_t, int32_t, int32_t) {}

void CalcProvTax(int32_t) {}

// PLACEHOLDER of the provincial forms (see the header).
void RunResidenceProvForms() {}

// PLACEHOLDER of the provincial non-refundable credits (see the header).
int64_t CalcProvSpouseAmount(int32_t, int32_t) { return 0; }

// PLACEHOLDER of the provincial credit lines (see the header).
int64_t CalcProvAgeAmount(int32_t, int32_t) { return 0; }
int64_t CalcProvEligDependant(int32_t, int32_t) { return 0; }
int64_t CalcProvInfirmDependants(int32_t, int32_t, int64_t) { return 0; }
int64_t CalcProvPensionAmount(int32_t, int32_t) { return 0; }
int64_t CalcProvCaregiverAmount(int32_t, int32_t) { return 0; }
int64_t CalcProvDisabilityAmount(int32_t, int32_t) { return 0; }

// PLACEHOLDER of the British Columbia mining exploration credit (see the
// header).
int64_t CalcMiningCreditProv10(int32_t) { return 0; }

// PLACEHOLDER of the provincial spouse transfer (see the header).
void CalcProvSpouseTransfer(int32_t, uint32_t) {}

// PLACEHOLDER of the provincial tuition (see the header).
void CalcProvTuition(int32_t, int32_t, uint32_t) {}

// PLACEHOLDER of the provincial credit lines (see the header).
int64_t CalcProvDisabilityTransfer(int32_t, int32_t) { return 0; }
int64_t CalcProvOtherDependantsMedical(int32_t, int32_t) { return 0; }

// PLACEHOLDER of the shared provincial tax steps (see the header).
void CalcProvBracketTax(int32_t province, int64_t income, int64_t* tax, uint32_t) {
  CalcBracketTaxTotal(static_cast<uint32_t>(province), income, tax, 0);
}
void ProvSplitIncomeTax(int64_t* out, int32_t, uint32_t) {
  if (out) *out = 0;
}
void ProvSplitIncomeMinimum(int64_t*, int32_t, int64_t, int64_t, int64_t, uint32_t) {}

// PLACEHOLDER of the provincial non-refundable credits (see the header).
void CalcProvCredits(int32_t province, int64_t* result, uint32_t) {
  if (!result) return;
  double lowest = 0.0, second = 0.0, top = 0.0;
  GetBracketRates(static_cast<uint32_t>(province), &lowest, &second, &top);
  *result = province >= 0 && province < kJurisdictionSlots ? ApplyRate(YearParams.ProvBasicAmount[province], lowest) : 0;
}
