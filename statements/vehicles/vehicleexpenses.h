// Motor vehicle expenses of a business statement or of the employment
// expenses statement.
#pragma once

#include <cstdint>

#include "common/dates.h"
#include "clientdata/statementdata.h"

class cClientCtx;
struct CcaClassList;

// Expense kinds (companion of Expenses.car): the sums c0..c11.
inline constexpr int kVehicleExpenseKinds = 12;
// Allowance kinds (companion of Allowance.c): A1..A3 at 1..3.
inline constexpr int kVehicleAllowanceKinds = 4;

// What the calculation of one vehicle found: its inputs, its working
// amounts and its results, for the totals and the charts.
struct VehicleFigures {
  uint32_t markerPosition;  // the marker's position in the stream: the vehicle's key
  int32_t ccaType;          // the marker's value: 55 and 56 compute CCA
  int64_t kind[kVehicleExpenseKinds];           // c0..c11, each item times the caller's rate
  int64_t allowance[kVehicleAllowanceKinds];    // A1..A3
  int64_t businessKm, totalKm;
  bool purchaseGiven;
  DateValue purchase;
  bool daysGiven;
  int32_t daysInt;
  int32_t interestDays;
  int64_t dailyInterestLimit;  // cents a day
  int64_t interestLimit;       // interest days x daily limit
  int64_t allowedInterest;     // the smaller of the limit and c3
  double businessUse;          // BU
  double allowanceShare;       // r
  CcaTotals cca;
  int64_t ccaAmount;           // CCA
  int64_t lease;               // Lease
  int64_t x4;                  // c4 + the allowed interest (the Quebec employment one after the net)
  int64_t operating;           // P = c1 + c2 + c5 + c9 + c10
  int64_t base;                // T
  int64_t businessPart;        // round(T x BU)
  int64_t net;
  int64_t statementAmount;     // ExpE
  // The Quebec employment interest: the limits and minima at 1000 and at
  // 833 cents a day, and the daily limit that applies (-1: no interest).
  int64_t quebecInterestLimit[2];
  int64_t quebecInterestMinimum[2];
  int64_t quebecDailyLimit;
  int64_t quebecInterestCounted;
};

// Business kilometres over total kilometres rounded to four decimals
// (half up), within 0 to 1; 1 when the total is 0.
double VehicleBusinessUse(int64_t businessKm, int64_t totalKm);

// Walks the vehicles of the current section and adds each one's amounts to
// totals (the caller zeroes it); federal 1 computes for the federal return,
// 0 for the Quebec one; flags 0 only computes.
void CalcVehicleExpenses(cClientCtx* ctx, bool federal, bool inclusiveBase, bool statementLines, uint32_t flags,
                         int32_t fieldBase, bool employment, VehicleTotals* totals, double rate, uint32_t passFlags,
                         int32_t passNumber, CcaClassList* ccaList, int32_t periodDays);
