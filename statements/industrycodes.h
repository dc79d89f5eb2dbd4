// The industry codes (NAICS) a business statement may carry.
#pragma once

#include <cstdint>

// True when code is one of the industry codes the federal filing accepts.
// Codes outside 0 to 999999 are never accepted.
bool IsKnownIndustryCode(int64_t code);

// The number of industry codes in the table.
inline constexpr int32_t kIndustryCodeCount = 239;
