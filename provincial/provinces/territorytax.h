// The steps the tax forms of the Northwest Territories and Nunavut share,
// from the tax on taxable income to the tax before the share of income.
#pragma once

#include <cstdint>

// What the shared steps give: the bracket tax, the non-refundable credits,
// the tax on split income and the tax with it, the dividend, overseas
// employment and minimum tax carry-over credits and their total with the
// credits, the tax after them, the minimum tax base and its added tax, and
// the tax before the share of income.
struct TerritoryTaxBase {
  int64_t bracketTax, credits, splitTax, taxWithSplit;
  int64_t dividendCredit, overseasCredit, carryOverCredit, totalCredits;
  int64_t taxAfterCredits, minTaxBase, addedMinTax, taxBeforeShare;
};

// Begins printPage (counting the person's provincial tax form) with flag
// 0x001, or layoutPage with 0x400; computes the steps for territory code
// with the overrides of formBase lines 6151 to 6154, beginning secondPage
// after the credits when printing.
TerritoryTaxBase CalcTerritoryTaxBase(int32_t code, int32_t formBase, const char* printPage, const char* secondPage,
                                      const char* layoutPage, uint32_t flags);
