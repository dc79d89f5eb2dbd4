// Meals and lodging of transport employees (section 24): the federal claim
// (form TL2, page "S80", the statement of the federal electronic return)
// and the Quebec claim (pages "A80" and "A81").
#pragma once

#include <cstdint>

// Flags of both routines.
inline constexpr int32_t kMealsPrint = 0x1;  // print the pages
inline constexpr int32_t kMealsFile = 0x8;   // the electronic statement and its bar-code section

// The claim of one record: half of the meals less their repayment, plus the
// lodging less its repayment; each part floored at zero.
int64_t MealsLodgingClaim(int64_t meals, int64_t mealsRepaid, int64_t lodging, int64_t lodgingRepaid);

// Walks every section-24 record of the current person.  With store, sets
// MealsLodgingClaimTotal and raises the person's federal statement count
// once per claim that is filed (1.00 or more).  With kMealsFile, writes one
// statement group per filed claim; a non-null counter numbers them (it is
// raised once per group, and the number written is its new value).  One
// call handles every claim of the person: the electronic body writer calls
// it once.
void CalcMealsLodgingTL2(int32_t store, int32_t flags, uint32_t* counter);

// The Quebec claim of every section-24 record: sets ReturnJurisdiction to 1
// (and leaves it so); with store, sets QcMealsLodgingClaimTotal and adds code
// 2 to the person's code list 0 when it is not zero.  Records itemised by
// trips count only when printed (kMealsPrint).
void CalcMealsLodgingQc(int32_t store, int32_t flags);
