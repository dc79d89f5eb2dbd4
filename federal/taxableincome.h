// Federal taxable income (lines 249 to 260 and 400) of the current person
// and the tax on it by the graduated brackets.
#pragma once

void CalcFedTaxableIncome();
