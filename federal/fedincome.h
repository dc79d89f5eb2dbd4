// The income side of the federal return of the current person: the income
// lines 101 to 150, the deductions 207 to 233, net income before
// adjustments (line 234) and the first credit amounts (lines 300 to 306),
// built from what the input sections, slips and statements left in the
// person's results.
#pragma once

#include <cstdint>

// The whole sequence for the current person, run on every repeat of the
// federal pass after PrepareFedIncomeLines.
void CalcFedNetIncome();
// Line 150 (and 200).
void CalcFedTotalIncome();
// Lines 231 to 233.
void CalcFedTotalDeductions();
// Line 234.
void CalcFedNetIncomeBeforeAdj();
// The same for the person in slot (0 or 1), selected or not; selects nobody.
void CalcFedNetIncomeBeforeAdj(int32_t slot);
// Lines 101 and 104 and their total.
void CalcOtherEmploymentIncome();
// Lines 144 to 147 and 250 of both persons of the couple, with the social
// assistance of a couple reported by the spouse with the higher net income
// (mode 1).  Mode 1 also recomputes lines 150, 233 and 234 of each person.
// Selects each person in turn and the previously current one at the end.
void CalcFedBenefitLines(int32_t mode);
