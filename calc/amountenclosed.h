// The amount enclosed with the return (T1 line 486, TP-1 line 481): what the
// person's answer of section 131 makes of the balance owing.
#pragma once

#include <cstdint>

inline constexpr int32_t kEnclosedSideFederal = 0;
inline constexpr int32_t kEnclosedSideQuebec = 1;

// The amount enclosed for side (0 federal, 1 Quebec) of the current person,
// in cents, from balance, the balance owing of that return: 0 without a
// section 131, the balance when the answer is that it is enclosed (never
// under 2.00), the stated amount of the side when the answer is a stated
// amount (a negative one counts as 0).  A return with a payment is counted
// in the person's situation counters.  The caller stores the amount in its
// line and applies the line's override.
int64_t GetAmountEnclosed(int32_t side, int64_t balance);
