#include "federal/fedpayable.h"

// PLACEHOLDER bodies.
void CalcFedTotalPayable() {}
void CalcFedRefundOrBalance() {}
