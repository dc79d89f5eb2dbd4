// The pages and field groups of the vehicle routines: the vehicle count,
// the vehicle charts of the business and employment statements, the
// leasing and interest charts, the Quebec leasing page "A32" and the
// Quebec leasing group 9000.
#pragma once

#include <cstdint>

class cClientCtx;
struct VehicleFigures;
struct LeaseFigures;

// Which writing sequence a vehicle routine asks for.
enum VehiclePageSequence : int32_t {
  kVehiclePageCount = 1,           // group 1499: the number of vehicles
  kVehiclePageChart = 2,           // the charts of one vehicle (groups 2400, 1500/1600, 3500/4000/6000)
  kVehiclePageEmptyGroups = 3,     // a statement without vehicles
  kVehiclePageLeasingChart = 4,    // the federal leasing and interest charts of one vehicle
  kVehiclePageQuebecA32 = 5,       // page "A32" of one employment vehicle
  kVehiclePageQuebecGroup = 6,     // group 9000 of one business vehicle
};

// What a sequence writes from.  Pointers not used by a sequence are null.
struct VehiclePageValues {
  const VehicleFigures* vehicle;
  const LeaseFigures* lease;
  uint32_t flags;        // the caller's output requests
  int32_t fieldBase;     // added to the business statement field numbers
  int32_t count;         // vehicle count, or the vehicle's ordinal on A32
  int32_t statementType;
  bool federal;
  bool employment;
  bool statementLines;
  double rate;              // the caller's rate on each expense item (kind-9 rows)
  int64_t statementAmount;  // ExpE of the employment statement (also without vehicles)
};

// The figures the charts show beyond the vehicle's own: computed once from
// the vehicle's calculation, so that a print call and a calculation call
// of the same vehicle show the same amounts.
struct VehicleChart {
  int64_t interestLeasingPart;    // round((X4 + Lease) x BU)
  int64_t netAfterInterestLeasing;  // max(net - that, 0)
  int64_t allowances;             // A1 + A2 + A3
  // The Quebec employment chart.
  int64_t quebecOperating;        // c1 + c2 + c5 + c9 + c10
  int64_t quebecOperatingPart;    // round(that x BU)
  int64_t quebecOther;            // c8 + ExpE
  int64_t quebecLeasing;          // c7 + Lease
  int64_t quebecTotal;            // the three above
  int64_t quebecInterestPart;     // round(X4 x BU)
  int64_t quebecCcaPart;          // round(CCA x BU)
  int64_t quebecCapitalTotal;     // the two above
  // The class of the Quebec interest limit by purchase date: 0 none (bought
  // before 1 September 1989, or a date that is not one), 1 to the end of
  // 1996, 2 from 1997 to 2000, 3 from 2001 or without a purchase date.
  int32_t quebecInterestClass;
  int32_t quebecInterestDays;
  int64_t quebecInterestLimit;    // days x the class's daily limit
};

VehicleChart ComputeVehicleChart(const VehicleFigures& v, int32_t daysInYear);

// Writes sequence through the context's output writer (print records or
// X12 elements, whichever the context has in use); nothing without one.
// The chart sequence writes group 2400 when the flags hold 0x02, and the
// business statement or Quebec employment chart for 0x08, 0x20 and 0x40.
void WriteVehiclePages(cClientCtx* ctx, VehiclePageSequence sequence, const VehiclePageValues& values);
