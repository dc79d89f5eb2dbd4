// The foreign business credit carry-forward by country and the foreign
// income listing by country.
#pragma once

#include <cstdint>

// The carry-forward table of foreign business tax of one country block
// (index 0 to 12); column 0 federal, 1 Quebec (printing only).  print
// writes the group of the listing, history the next-year records.
//
// PLACEHOLDER of the foreign business carry-forward: writes nothing.
void CarryForeignBusCredit(int32_t block, int32_t column, int32_t print, int32_t history);

// PLACEHOLDER of the foreign income listing: writes nothing.
void WriteForeignIncomeByCountry(int32_t jurisdiction);

// Totals the current person's foreign-country blocks into the person's
// foreign income and foreign tax totals, and adds code 13 to code list 3
// when any total is not zero.
//
// PLACEHOLDER of the foreign-country block totals: totals nothing.
void SumForeignCountryBlocks();

// The union or professional dues paid abroad that foreign-country block
// index (0 to 12) of person slot keeps for TP-1 line 373; 0 when the block
// does not exist.
//
// PLACEHOLDER of the foreign-country blocks: 0.
int64_t ForeignCountryBlockDues(int32_t slot, int32_t index);
