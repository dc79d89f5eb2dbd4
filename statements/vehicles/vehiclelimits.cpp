/*
 * Looks up the limits that go with the year or month in which a lease began or a vehicle was
 * bought. Lease starts are matched by whole years against one table, chart purchases by month
 * against another, and the other two daily interest limits come from plain date tests. The
 * functions share only constants, so they can be called in any order.
 */
#include "statements/vehicles/vehiclelimits.h"

namespace {

// Lease start years, T, monthly ceiling, capital cost ceiling, Quebec
// dollars a day (the monthly ceiling / 30).
constexpr LeaseLimitRow kLeaseLimits[] = {
    {1991, 1996, 28'235'00, 650'00, 24'000'00, 21.67},
    {1997, 1997, 29'412'00, 550'00, 25'000'00, 18.33},
    {1998, 1999, 30'588'00, 650'00, 26'000'00, 21.67},
    {2000, 2000, 31'765'00, 700'00, 27'000'00, 23.33},
    {2001, 9999, 35'294'00, 800'00, 30'000'00, 26.67},
};

// The interest chart's limits: purchase years (and months), cents a day
// for the employment statement and for the other statements.
struct ChartInterestRow {
  int32_t firstYear, firstMonth, lastYear, lastMonth;
  int64_t employment, other;
};
// The rows join without gap or overlap, so a month finds at most one row; a new row must begin in
// the month after the previous one ends.
constexpr ChartInterestRow kChartInterest[] = {
    {1, 1, 1990, 12, 1000, 1000},    {1991, 1, 1991, 8, 833, 1000},   {1991, 9, 1991, 12, 1000, 1000},
    {1992, 1, 1996, 12, 833, 1000},  {1997, 1, 1998, 12, 1000, 833},  {1999, 1, 2000, 12, 833, 833},
    {2001, 1, 9999, 12, 1000, 1000},
};

// Puts year and month on one scale that keeps calendar order: August 1989 gives 23876, September
// 1989 gives 23877.
int32_t MonthKey(int32_t year, int32_t month) { return year * 12 + month; }

}  // namespace

const LeaseLimitRow* LeaseLimitsForYear(int32_t year) {
  // Both bounds are inclusive, and the caller gets a pointer into the static table, which it must
  // not free.
  for (const LeaseLimitRow& row : kLeaseLimits)
    if (year >= row.firstYear && year <= row.lastYear) return &row;
  return nullptr;
}

int64_t GeneralInterestDailyLimit(bool purchaseDateGiven, int32_t purchaseYear) {
  if (purchaseDateGiven && purchaseYear >= 1998 && purchaseYear <= 2000) return kVehicleInterestLowDaily;
  if (purchaseDateGiven && purchaseYear == 1997) return kVehicleInterest1997Daily;
  return kVehicleInterestDaily;
}

int64_t QuebecEmploymentInterestDailyLimit(bool purchaseDateGiven, const DateValue& purchase) {
  if (!purchaseDateGiven) return kVehicleInterestDaily;
  if (!purchase.IsValid()) return -1;
  const int32_t key = MonthKey(purchase.year, purchase.month);
  if (key < MonthKey(1989, 9)) return -1;
  if (purchase.year <= 1996) return kVehicleInterestDaily;
  if (purchase.year <= 2000) return kVehicleInterestLowDaily;
  return kVehicleInterestDaily;
}

int64_t ChartInterestDailyLimit(bool employment, const DateValue& purchase) {
  if (!purchase.IsValid()) return kVehicleInterestDaily;
  const int32_t key = MonthKey(purchase.year, purchase.month);
  for (const ChartInterestRow& row : kChartInterest)
    if (key >= MonthKey(row.firstYear, row.firstMonth) && key <= MonthKey(row.lastYear, row.lastMonth))
      return employment ? row.employment : row.other;
  return kVehicleInterestDaily;
}
