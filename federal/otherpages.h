// Small federal pages the print driver of the federal return writes in the
// output phase: the retroactive lump-sum payments (SA5), the minimum tax
// pages (S15, SA2), the investment tax credit pages, the royalty credit
// (S93, S94) and the foreign property verification (S99), with the tests
// the driver makes before it calls them.
#pragma once

#include <cstdint>

// Page "SA5" per record of the retroactive payments section (flags bit
// 0x01); a total of kind 4 of 3,000.00 or more also raises the e-filing
// reason of a qualifying retroactive payment.
void outRetroLumpSum(int32_t flags);

// The minimum tax fields on the page CalcMinTaxBase leaves, page "S15" with
// the minimum tax worksheet, and page "SA2", the carry-over applied by year.
// SA2 leaves the seven carry-over results cut by the carry-over applied
// (result kResMinTaxCarryOverApplied), which becomes their sum: the summary
// pages and the next-year history read them as it leaves them.
void outFedMinTax();

// The investment tax credit pages: the credit and its refundable part,
// each with flags 1.
void outFedITC();

// Pages "S93" and "S94" of the royalty credit (flags bit 0x01, and a
// Royalty-Cr amount in the first royalty record).
void outFedS93S94(int32_t flags);

// The royalty credit rate of the fiscal period [first, last] (dd-mm-yyyy):
// the quarterly rates of the year before and of the tax year, weighted by
// the days of the period in each quarter; 0 when no day falls in the eight
// quarters.  With print, the days and weighted rates go on the current page.
double RoyaltyQuarterShare(const char* first, const char* last, bool print);

// Page "S99" of the foreign property verification (flags bit 0x01).
void outForeignProperty(int32_t flags);

// True when a record of the foreign property section (125) is of kind 2.
bool HasForeignProperty();

// True when the first record of the royalty section (108) has a Royalty-Cr
// amount.
bool HasSection108Flag();
