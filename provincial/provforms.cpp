#include "provincial/provforms.h"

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
