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

// Lines 6151 to 6154 of the form (the split-income tax and the three
// credits of base): without income in several jurisdictions with any of the
// output flags 0x001, 0x004, 0x008 (line 6153 with 0x001 or 0x004 only),
// and always in the multi-jurisdiction layout (0x400).
void PutTerritoryCreditLines(const TerritoryTaxBase& base, bool multi, uint32_t flags);

// The foreign tax credit page of a resident and the split-income pages that
// close the form of territory code: in the multi-jurisdiction layout
// (printed), then with the output flags.  share is the tax after the share
// of income that the foreign tax credit was computed on, result the tax
// that the split-income minimum raises and beforeMinimum the tax before it.
void WriteTerritoryClosingPages(int32_t code, bool resident, bool multi, int64_t share, int64_t splitTax,
                                int64_t foreignCredit, int64_t beforeMinimum, int64_t* result, uint32_t flags);
