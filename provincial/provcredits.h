// The provincial and territorial non-refundable tax credits (form lines
// 5804 to 6150) of provinces 2 to 12 and 18, with the coordination of the
// two spouses: both persons' base credits, tuition schedules and amounts
// transferred from the spouse, the tuition the dependants transfer, then
// the current person's total.
#pragma once

#include <cstdint>

// The current person's credits of province: line 6150 is stored through
// result.  flags 0 calculates; 0x001 writes the worksheet fields, mask 0x00d
// the form lines (0x008 with the e-filing marks), 0x400 the province's
// column on the multi-jurisdiction pages.  A code outside 2 to 12 and 18
// does nothing.  Leaves the current person and both persons' credit room
// as it found them.
void CalcProvCredits(int32_t province, int64_t* result, uint32_t flags);
// The same with flags 0 and no result, for a caller that wants only what
// the calculation stores: both persons' entries, the spouse transfer carry,
// the dependants' tuition and the counters.  Line 6150 and the second
// pass's other lines are not worked out: apart from the tuition warning,
// which is counted the same, they store nothing.
void CalcProvCreditEntries(int32_t province);

// One pass of the current person's credits: pass 0 forms the base credits
// (results entry kResBaseProvCredits) and returns; pass 1 forms every line,
// stores line 6150 through result and writes what flags ask for.  Meant
// for CalcProvCredits, which selects both persons again around each pass:
// a pass reads the other person's line overrides without selecting them.
void ProvCreditsPass(int32_t province, int64_t* result, int32_t pass, uint32_t flags);

// The Nova Scotia sport and recreation amount of the current person (line
// 5849): the members' amounts assigned to this person, plus those assigned
// to neither parent when this person has the larger credit room.
int64_t ProvSportRecreationAmount();
// The same amount of person slot current, selected or not.
int64_t ProvSportRecreationAmountOf(int32_t current);
