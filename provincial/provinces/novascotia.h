// The Nova Scotia tax form (pages P25 and P27; SD5 in the
// multi-jurisdiction layout) and its credit form (page P05: the
// labour-sponsored, political contribution, equity and home ownership
// savings plan credits of T1 line 479).
#pragma once

#include <cstdint>

// The Nova Scotia tax of the current person into *result.  Flags 0
// calculate; 0x001 print; 0x400 the multi-jurisdiction layout; 0x004 and
// 0x008 the line outputs.
void CalcNovaScotiaTax(int64_t* result, double share, uint32_t flags);

// The Nova Scotia credits of a resident into T1 line 479 (results 242).
// Flags 0 calculate (and keep the equity credit left for next year); any
// other value is an output call, 0x001 printing page P05.
void CalcNovaScotiaCredits(uint32_t flags);
