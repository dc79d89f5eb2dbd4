#include "specialforms/adjustments.h"

// PLACEHOLDER of the adjustment and trust forms (see the header).
void WriteAdjustmentRequest() {}
void WriteIncomeAveraging() {}
void WriteT1142() {}
void WriteT1141() {}
