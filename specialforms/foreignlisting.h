// The foreign business credit carry-forward by country and the foreign
// income listing by country.
#pragma once

#include <cstdint>

// SumForeignCountryBlocks and ForeignCountryBlockDues live with the blocks.
#include "specialforms/foreignblocks.h"

// The business tax of earlier years a country block carries, by age (0 the
// tax year, 1 the year before, ... 7 seven years back): what was available
// and what is left after this year's credits, federal and Quebec.
struct ForeignBusCarryTable {
  int64_t availableFed[8];
  int64_t availableQue[8];
  int64_t remainingFed[8];
  int64_t remainingQue[8];
};

// Builds the table of block index (0 to 12) of the current person from the
// block and the person's section-134 history; false, and the table zero,
// for a missing block.
bool BuildForeignBusCarryTable(int32_t block, ForeignBusCarryTable* table);

// The carry-forward table of foreign business tax of one country block
// (index 0 to 12) of the current person; column 0 federal, 1 Quebec
// (printing only).  print writes the table as a group of the listing,
// history writes the remaining amounts of the last seven years into the
// next-year history (section 134, one instance per country).  Nothing for
// a missing block.
void CarryForeignBusCredit(int32_t block, int32_t column, int32_t print, int32_t history);

// The page listing the foreign income and foreign tax of each country of
// the current person (S30 federal, A38 Quebec), the credit totals and the
// business carry-forward tables.  Sets ReturnJurisdiction to jurisdiction
// (0 federal, 1 Quebec).
void WriteForeignIncomeByCountry(int32_t jurisdiction);
