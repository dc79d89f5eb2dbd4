// The Yukon tax form (pages P12 and P40, SE8 and SE9 in the
// multi-jurisdiction layout) and the Yukon credit form (page P29).
#pragma once

#include <cstdint>

// The Yukon tax of the current person into *result: bracket tax, Yukon
// credits, split income, the dividend, overseas employment and minimum tax
// carry-over credits, the additional tax for minimum tax purposes, the
// share of a multi-jurisdiction person, surtax, foreign tax credit and the
// low-income family tax reduction.  Flags 0 calculate; 0x001 print; 0x400
// the multi-jurisdiction layout; 0x004 and 0x008 the other channels.
void CalcYukonTax(int64_t* result, double share, uint32_t flags);

// The Yukon credits of a Yukon resident against the Yukon tax: political
// contribution, small business investment and labour-sponsored credits with
// their carry-backs, the carry-forward credits and the First Nations
// credit; sets T1 line 479.  Flags 0 calculate; any other flags also write
// (0x001 prints page P29).
void CalcYukonCredits(uint32_t flags);
