// The second stage of the Quebec return: the rest of the income lines
// (TP-1 lines 136 to 164), total income (line 199), the deductions (lines
// 205 to 254, with the line 297 deductions) and net income (lines 256 and
// 275) of the current person.
#pragma once

#include <cstdint>

// Runs once per Quebec repeat for each person, after CalcQueIncome; leaves
// ReturnJurisdiction at 1.
void CalcQueNetIncome();

// The statements routine the stage runs for the provisional net income
// (CalcStatements); tests put a stub in its place.
extern void (*QueNetIncomeStatements)(uint32_t flags, uint32_t reconciliation);
