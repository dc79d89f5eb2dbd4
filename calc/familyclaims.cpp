#include "calc/familyclaims.h"

// PLACEHOLDER of the family claims (see the header).
void CalcFedChildCare() {}
void CalcSpouseNetIncomeLines() {}
void TransferChildTuition(int32_t) {}
void CalcQueChildCare() {}
