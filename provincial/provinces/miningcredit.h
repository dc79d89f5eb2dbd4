// What the Manitoba and British Columbia mining exploration credits read of
// the client data: the exploration expenses of the slips and the credits
// carried forward and back in the carry-forward section.
#pragma once

#include <cstdint>

namespace miningcredit {

// Year codes of the carry-forward entries: 0 to kCodes - 1.
inline constexpr int32_t kCodes = 8;

struct Entries {
  int64_t expenses = 0;              // Prov-Res-Exp of the province, all slips
  int64_t carriedForward = 0;        // every Mine-expl-CF amount
  int64_t forwardByCode[kCodes] = {};  // Mine-expl-CF summed by year code
  int64_t backByCode[kCodes] = {};     // Mine-expl-CB summed by year code
  int32_t lastSeparateResMark = 0;   // the last entry's Separate-Res test
};

// Reads the current person's entries for province.
Entries ReadEntries(int32_t province);

// The next-year history of the carry-forwards: the entries of the codes in
// order (oldest first) are used up by consumed, what is left of each is
// kept under its code, and what is left of the year's credit goes under
// number 6.
void WriteCarryForwardHistory(const Entries& e, int32_t firstCode, int32_t lastCode, int64_t consumed,
                              int64_t yearCredit);

}  // namespace miningcredit
