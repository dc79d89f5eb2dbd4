// One row of the jurisdiction rate table: how a jurisdiction's tax follows
// from federal tax.  The table has one row per province code slot (0 federal,
// 1 Quebec, ... 18 Nunavut); the tax-year parameter set fills it.
#pragma once

#include <cstdint>

inline constexpr int kJurisdictionSlots = 19;

struct JurisdictionRateRow {
  double factor;              // of federal tax (negative for Quebec: the abatement)
  double surtaxRate1;
  int64_t surtaxThreshold1;   // cents
  double surtaxRate2;
  int64_t surtaxThreshold2;   // cents
  double addedRate;
};
