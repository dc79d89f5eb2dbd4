// The British Columbia forms: the tax form (T1 line 428's British Columbia
// part), the credit form of a British Columbia resident (T1 line 479) and
// the mining exploration tax credit.
#pragma once

#include <cstdint>

// The British Columbia tax of the current person into *result: flags 0
// calculates, 0x001 prints pages P21 and P23, 0x400 lays out page SE7,
// 0x008 writes the e-file lines.
void CalcBritishColumbiaTax(int64_t* result, double share, uint32_t flags);

// The British Columbia credit form (page P11): the sales tax credit, the
// venture capital credits and the mining credits of the carry-forward
// section, into T1 line 479.  Flags 0 calculates; 0x005, or 0x008 with a
// credit, writes.
void CalcBritishColumbiaCreditForm(uint32_t flags);

// The British Columbia mining exploration tax credit used by the current
// person (form 19000 lines 6880 to 6884): flags 0x001 write page P41, any
// of 0x00d the lines, 0x020 (when nothing is written) the next-year
// history.
int64_t CalcMiningCreditProv10(int32_t flags);
