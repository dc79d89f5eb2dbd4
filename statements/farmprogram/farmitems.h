// The farming item tables: the commodity codes of the program statements
// (their income field, line index and purchase category) and the program
// payment codes (their line index on the other farming income).
#pragma once

#include <cstdint>

// Purchase categories of a commodity row (0 for none).
inline constexpr uint32_t kFarmCategoryFeed = 4096;
inline constexpr uint32_t kFarmCategoryLivestock = 8192;
inline constexpr uint32_t kFarmCategorySeed = 16384;

// Table numbers of LookupFarmItem: 2 the program payments, any other value
// the commodities.
inline constexpr int32_t kFarmTableCommodities = 1;
inline constexpr int32_t kFarmTablePayments = 2;

// Looks code up in the chosen table.  Found: a commodity gives its field,
// index and category; a program payment gives field 13658 and its index,
// category 0.  Not found: field, index and category are 0.  Returns whether
// a row was found.
//
// PLACEHOLDER of the farming item tables: no code is found.
bool LookupFarmItem(uint16_t code, int32_t table, uint16_t* field, uint32_t* index, uint32_t* category);
