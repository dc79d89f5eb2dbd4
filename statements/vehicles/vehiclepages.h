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
};

// Writes sequence through the context's output writer.
//
// PLACEHOLDER of the vehicle charts and pages: writes nothing.
void WriteVehiclePages(cClientCtx* ctx, VehiclePageSequence sequence, const VehiclePageValues& values);
