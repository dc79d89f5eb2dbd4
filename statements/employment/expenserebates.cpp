#include "statements/employment/rebates.h"

// PLACEHOLDER of the GST/HST rebate of employment expenses (see the header).
void CalcGstRebate(int, int, int, int) {}

// PLACEHOLDER of the QST rebate of employment expenses (see the header).
void CalcQstRebate(int, int, int, int) {}
