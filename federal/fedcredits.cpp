#include "federal/fedcredits.h"

// PLACEHOLDER bodies.
void CalcDependantDisabilityTransfer() {}
void CalcFedCreditsTotal() {}
void CalcFedCreditsLimit() { CalcFedCreditsTotal(); }
void CalcFedNetTax() {}
