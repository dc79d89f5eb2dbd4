// The limits of passenger vehicle costs, by the year the lease started or
// the vehicle was bought: lease ceilings (federal and Quebec), capital cost
// ceilings, list-price thresholds and daily interest limits.  Each set
// applies to the leases or purchases of its years for as long as they run,
// whatever the tax year; a new set for later years is a new row.
#pragma once

#include <cstdint>

#include "common/dates.h"

// One row of the leasing limits: the lease start years it covers and the
// limits of those leases.
struct LeaseLimitRow {
  int32_t firstYear;
  int32_t lastYear;
  int64_t listPriceThreshold;   // T: the capital cost ceiling / 0.85, before taxes
  int64_t monthlyCeiling;       // federal lease ceiling a month, before taxes
  int64_t capitalCostCeiling;   // federal capital cost ceiling, before taxes
  double quebecDollarsPerDay;   // Quebec lease ceiling a day, in dollars before taxes
};

// The limits of a lease that started in year; none for 1990 or earlier
// (such a lease has no limit row, so its ceilings are 0).
const LeaseLimitRow* LeaseLimitsForYear(int32_t year);

// Daily interest limit of the general computation, in cents: 833 for a
// vehicle bought in 1998, 1999 or 2000, else 1000.  A vehicle bought in
// 1997 keeps the 1000 cents a day of the general computation
// (kVehicleInterest1997Daily); only the Quebec employment computation
// limits it to 833.
inline constexpr int64_t kVehicleInterestDaily = 1000;
inline constexpr int64_t kVehicleInterestLowDaily = 833;
inline constexpr int64_t kVehicleInterest1997Daily = kVehicleInterestDaily;
int64_t GeneralInterestDailyLimit(bool purchaseDateGiven, int32_t purchaseYear);

// Daily interest limit of the Quebec employment computation, in cents, by
// purchase date: -1 (no interest counted) for a vehicle bought before
// 1 September 1989 or with a purchase date that is not a date; 1000 to the
// end of 1996; 833 from 1997 to 2000; 1000 from 2001 or without a purchase
// date.
int64_t QuebecEmploymentInterestDailyLimit(bool purchaseDateGiven, const DateValue& purchase);

// Daily interest limit the interest chart shows, in cents, by purchase date
// and statement type (6: employment); 1000 without a valid purchase date.
int64_t ChartInterestDailyLimit(bool employment, const DateValue& purchase);
