// The farming item tables: the commodity codes of the program statements
// (their income field, line index and purchase category) and the program
// payment codes (their line index on the other farming income).
#pragma once

#include <cstddef>
#include <cstdint>

// Purchase categories of a commodity row (0 for none).
inline constexpr uint32_t kFarmCategoryFeed = 4096;
inline constexpr uint32_t kFarmCategoryLivestock = 8192;
inline constexpr uint32_t kFarmCategorySeed = 16384;

// Table numbers of LookupFarmItem: 2 the program payments, any other value
// the commodities.
inline constexpr int32_t kFarmTableCommodities = 1;
inline constexpr int32_t kFarmTablePayments = 2;

// One commodity row: the income variable the code's sales belong to
// (12720 Crop-Income, 12721 LiveStockInc, 12722 Commod-Inc, 0 none), the
// detail line index within it and the purchase category (0 none).
struct FarmCommodityRow {
  uint16_t code;
  uint16_t field;
  uint16_t index;
  uint32_t category;
};

// One program payment row: its detail line index on Oth-FarmInc (13658).
struct FarmPaymentRow {
  uint16_t code;
  uint16_t index;
};

inline constexpr uint16_t kFarmPaymentField = 13658;  // Oth-FarmInc

// The two tables, in their fixed order (not sorted by code; no code occurs
// twice in a table).
extern const FarmCommodityRow kFarmCommodityRows[];
extern const size_t kFarmCommodityRowCount;
extern const FarmPaymentRow kFarmPaymentRows[];
extern const size_t kFarmPaymentRowCount;

// Looks code up in the chosen table.  Found: a commodity gives its field,
// index and category; a program payment gives field 13658 and its index,
// category 0.  Not found (any code outside 0..65535 included): field, index
// and category are 0.  Returns whether a row was found.  Each out pointer
// may be null.
bool LookupFarmItem(int32_t code, int32_t table, uint16_t* field, uint32_t* index, uint32_t* category);
