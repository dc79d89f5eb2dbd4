// Quebec schedule E (form 25000, page A08) with the woodlot property-tax
// part, and schedule D (form 24000, pages A09 and A10).
#pragma once

#include <cstdint>

// One woodlot (an instance of client-data section 102).
struct WoodlotRecord {
  int64_t propertyTax;
  int64_t landValue;
  int64_t unitValue;
  int64_t expensesKind2;  // the last "WoodlotExp" of code 2 of the instance
  int64_t expensesKind3;  // the last of code 3
  double share;           // land value / unit value, 0 without a unit value
};

// The sort order of the woodlot table, largest property tax first: below 0
// when a comes before b, 0 when they are equal, above 0 after.  The amounts
// are compared whole (64 bits), so that the order is the same for every
// pair whatever the size of the taxes.
int32_t WoodlotRecordOrder(const WoodlotRecord& a, const WoodlotRecord& b);

// The eligible property tax of the current person's woodlots (result 632)
// and the two expense totals (results 1343 and 1345).  Flags: 0 computes;
// 1 prints the detail on the open page A08; 2 writes it as line-detail
// groups; 4 on the open cover page; 8 e-files the first two woodlots.
void CalcWoodlotPropertyTax(int32_t flags);

// Page A08 (form 25000).  Flags: 1 prints; 4 the summary on the open cover
// page (fields offset by 5000); 8 e-files under the prefix "E".
void outQueA08(int32_t flags);

// Pages A09 and A10 (form 24000).  Flags: 1 prints; 4 the summary on the
// open cover page (fields offset by 400); 8 e-files under the prefix "D".
void outQueA09A10(int32_t flags);
