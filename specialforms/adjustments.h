// Adjustment requests, income averaging and the non-resident trust forms
// (sections 103, 111, 153 and 125 of the current person).
#pragma once

// PLACEHOLDER of the adjustment and trust forms: write nothing.
void WriteAdjustmentRequest();
void WriteIncomeAveraging();
void WriteT1142();
void WriteT1141();
