// The first stage of the Quebec return: the income lines of the TP-1 that
// the slips, the statements and the person's own entries give (lines 101 to
// 122, 142, 231 to 241, 378, 381) and the business lines of form 32000.
#pragma once

#include <cstdint>

// The income lines of the current person.  first is 0 inside the Quebec
// pass and 1 in the round preparation, which runs once before the passes:
// the farming result is then reduced by the computed inventory adjustment
// instead of the optimiser's claim, and the overrides of the lines this
// stage does not compute are applied whole (in the pass, only a replacing
// one, since every repeat starts from the results the preparation left).
void CalcQueIncome(uint8_t first);

// TP-1 lines 101, 105 and 107 (employment income) of the current person,
// with the employment income codes (code list 1).
void CalcQueEmploymentIncome();
