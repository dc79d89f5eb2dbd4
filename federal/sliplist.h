// Three small routines of the federal return: the listing of the person's
// income slips by the return lines they feed (page "N10", with the Quebec
// columns, for a resident of Quebec; "N11" for anyone else), the pension
// income amount (T1 line 314) with its line-detail group, and the netting
// of two amounts against each other.
#pragma once

#include <cstdint>

// 1 once the slip listing page of the listing being written is begun, else
// 0; outSlipList clears it.
extern int32_t SlipListPageBegun;

// The slip listing of the current person: every listed slip kind in the
// listing's order, for the person's province of residence.
void outSlipList();

// Begins the slip listing page once per listing: "N10" when province is 1
// (Quebec), else "N11".  Does nothing once the page is begun.
void BeginSlipListPage(int32_t province);

// T1 line 314, the pension income amount, and the eligible pension income;
// print non-zero also writes group 314 of the line-detail statement.
void outFedLine314Details(int32_t print);

// Nets two amounts against each other: the part both hold (each floored at
// 0) is taken off both, and neither goes below 0.
void OffsetAmounts(int64_t* a, int64_t* b);
