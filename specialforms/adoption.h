// Adoption expenses and the Quebec infertility treatment credit.
//
// Both may be shared between the spouses: each adopted child (section 13)
// and the infertility expenses (section 153) name the part given to the
// other spouse; the owner keeps the rest.
#pragma once

#include <cstdint>

// Bit of CalcAdoptionExpenses' argument: write the pages instead of
// computing the amounts.
inline constexpr int32_t kAdoptionWritePages = 0x1;

// The adoption amounts of the return ReturnJurisdiction names (0 federal,
// 1 Quebec).  Without kAdoptionWritePages: sets the current person's
// federal adoption amount (T1 line 313, prorated for a part-year return)
// or its Quebec adoption credit and expenses total, from the children of
// both spouses.  With it: writes one page per child, "SC2" or "A75".
void CalcAdoptionExpenses(int32_t print);

// The Quebec infertility treatment credit of the current person's expenses:
// computes it, adds each spouse's part to that spouse's credit and writes
// page "A88" for each person of the request.
void CalcInfertilityCredit();

// The parts of one shared amount: the owner keeps the amount less the share
// given away (never below 0), the other spouse gets the rest.  A negative
// share counts as none.
struct SharedParts {
  int64_t owner;
  int64_t other;
};
SharedParts SplitSharedAmount(int64_t amount, int64_t share);
