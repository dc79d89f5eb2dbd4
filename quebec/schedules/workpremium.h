// Form 36000 (pages AB0 and AB1): the Quebec work premium, TP-1 line 456.
// Each adult of the couple has a block of work-income lines; the family
// gets a premium at a rate on the work income above a threshold, reduced by
// a rate on the family income above the work maximum.  A couple may split
// the premium by the share kept in result 803 (999,999,999,999 for none).
#pragma once

#include <cstdint>

// Flags: 0 computes (results 801 and 1121); 1 prints; 4 the cover summary
// (fields 16000 + ...); 8 the e-filed items of the person (prefix "P");
// 0x40 the spouse's e-filed lines; 0x20 the pre-bankruptcy history only.
void outQueAB0AB1(uint32_t flags);
