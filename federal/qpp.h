// Quebec Pension Plan contributions on the Quebec return (form 20000) of
// the current person: the contributions deducted on the slips (TP-1 line
// 98), the contributions allowed as a credit (line 351), the contributions
// payable on self-employment and other earnings (line 445), the QPP
// overpayment (line 452) and the deductible half of the self-employment
// contributions, with the worksheet pages A77 and A78.
//
// The Quebec credit is based on the contributions that should have been
// deducted from the employment earnings, not on those that were deducted.
#pragma once

#include <cstdint>

// Print flag of CalcQppContributions: also write page A77 (and A78 for the
// return after a bankruptcy); also the write flag of the pre-bankruptcy
// amounts kept for that return.
inline constexpr int32_t kQppPrint = 0x1;

// Computes and stores the QPP figures of the current person; with
// kQppPrint also writes the worksheet pages.
void CalcQppContributions(int32_t flags);
