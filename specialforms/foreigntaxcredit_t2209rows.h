// The T2209 diagnostics page ("N29"): the foreign income entries and slips
// behind each group of income kinds of a country, and the income and tax
// bases of the credit.
#pragma once

#include <cstdint>

#include "specialforms/foreignblocks.h"

// The running totals of the rows: income, tax, limit, excess, credit.
inline constexpr int kT2209RowTotals = 5;

// Writes group (one instance per source) with the foreign income entries
// and slips of block index whose kind belongs to mask: each row its
// description (field group - 8100), income, tax and limit, the excess for
// kinds 2 and 12 in blocks 7 to 12 (excessField 0: none) and the credit;
// every value is added to totals.  Nothing when the block's net income and
// tax of the mask are both 0.  Returns the sum of the rows' credits.
int64_t WriteT2209KindRows(int32_t block, uint32_t mask, uint16_t group, uint16_t incomeField, uint16_t taxField,
                           uint16_t limitField, uint16_t excessField, uint16_t creditField,
                           int64_t totals[kT2209RowTotals]);

// The figures of the T2209 calculation of a block the page shows.
struct T2209DiagFigures {
  int64_t NBTaxPaid;
  int64_t NBIncome;
  int64_t TaxBase;
  int64_t TaxBase2;
};

// Page "N29" of block index.
void WriteT2209Diagnostics(int32_t block, const ForeignCountryBlock& b, const T2209DiagFigures& f);
