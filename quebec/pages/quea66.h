// Page A66: the Quebec deduction for disability supports of a person with
// the Quebec disability flag and attendant-care entries (section 139).
#pragma once

#include <cstdint>

// Computes the deduction into form 22000 line 41
// (kQueForm22000Line41PageA66Deduction) and, with flags bit 0, writes page
// A66.  The amount is not used; the result is always 0.
int64_t outQueA66(int64_t amount, uint32_t flags);

// TP-1 line 199 less lines 225, 231, 241, 236, 228, 234, 214 and 205 and the
// other and employment deductions, floored at 0.
int64_t CalcQueA66NetBase();
