// TP-1 stages from the tax after credits to line 450 and the refundable
// credits of line 462: the line 424 switch of a person aged 55 to 64, lines
// 424 to 430 with the form 25000 lines that reduce the tax, line 431 taken
// over from the spouse, lines 432 to 462, and line 460 shared between the
// spouses.  Each works on the current person and reads the other one
// through OtherResults; CalcQueLines460To583 runs once with slot 0 current
// and writes both persons.
#pragma once

#include <cstdint>

// Results 630, 405 and the round's tracked flag of a person aged 55 to 64
// whose only income is the listed retirement income with a kind-21 slip.
void FlagQueAge55To64Income();
// TP-1 lines 424, 425 and 430, form 25000 lines 10, 12, 13 and 441.
void CalcQueLines424To430();
// TP-1 line 431 of the current person and, mirrored, of the spouse.
void CalcQueLine431();
// TP-1 lines 432 to 450 with lines 354, 442, 443 and 462 (and code list 5).
void CalcQueLines432To462();
// TP-1 line 460 (form 22000 line 69, lines 581 and 583) of both persons.
void CalcQueLines460To583();
