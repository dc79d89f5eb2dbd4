#include "quebec/queforms.h"

// PLACEHOLDER of the Quebec return forms (see the header).
void CalcQueA03A04(int32_t) {}
void CalcQueLines476To480() {}
void CalcQueRefund() {}
void CalcQueTaxOnIncome() {}
void CalcResidencePeriodDeduction(int32_t, int32_t) {}
void outQueA01A02(int32_t) {}
void outQueA05A06(int32_t) {}
void outQueA08(int32_t) {}
void outQueA09A10(int32_t) {}
void outQueA21A33(int32_t) {}
void outQueA35(int32_t) {}
void outQueA39(int32_t) {}
void outQueA40(int32_t) {}
void outQueA41A42(int32_t) {}
void outQueA52(int32_t) {}
void outQueA68(int32_t) {}
void outQueA87(int32_t) {}
void outQueAB0AB1(uint32_t) {}
void outQueCover(uint32_t) {}
void outQueLineDetails() {}
void outQueResidency(uint32_t) {}
void outQueReturnDetail(uint32_t) {}
