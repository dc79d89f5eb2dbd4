// The client-data variables of a vehicle and the reading helpers the
// vehicle routines share.  A vehicle is a marker item of its statement
// (Vehicle-Exp on a business statement, Vehicle-Exp. on the employment
// expenses statement) followed by a group that holds its own fields.
#pragma once

#include <cstdint>

#include "clientdata/clientdoc.h"
#include "common/dates.h"

inline constexpr uint16_t kVarVehicleExp = 13608;            // marker on a business statement; the CCA type
inline constexpr uint16_t kVarVehicleExpEmployment = 14195;  // marker on the employment expenses statement
inline constexpr uint16_t kVarPurchDate = 13427;
inline constexpr uint16_t kVarKilometres = 13428;            // companion 1 business, 2 total
inline constexpr uint16_t kVarExpensesCar = 13431;           // companion: the expense kind
inline constexpr uint16_t kVarDaysInt = 13432;
inline constexpr uint16_t kVarAllowanceCar = 13433;          // companion 1, 2 or 3
inline constexpr uint16_t kVarLeasingCost = 14204;           // companion 1 this year, 2 earlier years
inline constexpr uint16_t kVarLeasingDate = 14205;           // companion 1 start, 2 end
inline constexpr uint16_t kVarListPrice = 14206;
inline constexpr uint16_t kVarDeemedInt = 14471;             // companion 1, 2
inline constexpr uint16_t kVarLeasingReimb = 14472;          // companion 1, 2
inline constexpr uint16_t kVarTypeVehicle = 14473;
inline constexpr uint16_t kVarLeasingOv = 14474;
inline constexpr uint16_t kVarExpensesEmployment = 14191;    // Expenses.e, companion: the category
inline constexpr uint16_t kVarExpClaimEmployment = 14194;    // Exp-%Claim.e, companion: the category

inline constexpr int32_t kVehicleCcaType55 = 55;  // CCA computed; its own total
inline constexpr int32_t kVehicleCcaType56 = 56;  // CCA computed
inline constexpr int32_t kTypeVehicleUnlimitedLease = 2;  // Type-Vehicle: lease allowed without limit
inline constexpr int32_t kEmploymentStatementType = 6;
inline constexpr int32_t kEmploymentVehicleCategory = 35;  // the vehicle category of Expenses.e

// Calls each(item) for every item of code inside the group the document
// has open (after IsGroupStart); nothing when no group is open.
template <typename F>
void ForEachInVehicleGroup(cClientDocBase* doc, uint16_t code, F each) {
  for (int32_t mode = kFindRestart | kFindInGroup; doc->FindField(code, mode); mode = kFindNext | kFindInGroup)
    each(*doc->CurrentItem());
}

// Opens the group of the marker item at markerPosition; false when the
// marker has no group.
inline bool EnterVehicleGroup(cClientDocBase* doc, uint32_t markerPosition) {
  return doc->Seek(markerPosition) && doc->IsGroupStart();
}

// The interest days of a vehicle: Days-Int when given; else, for a vehicle
// bought in the tax year or later, the days from the purchase date to
// 31 December of the tax year, both counted; else the year's days.  Always
// within 0 to the year's days.
inline int32_t VehicleInterestDays(bool daysGiven, int32_t daysInt, bool purchaseGiven, const DateValue& purchase,
                                   int32_t taxYear, int32_t daysInYear) {
  int64_t days = daysInYear;
  if (daysGiven) {
    days = daysInt;
  } else if (purchaseGiven && purchase.IsValid() && purchase.year >= taxYear) {
    const DateValue yearEnd = DateValue::FromParts(31, 12, static_cast<uint16_t>(taxYear));
    days = static_cast<int64_t>(yearEnd.dayNumber) - static_cast<int64_t>(purchase.dayNumber) + 1;
  }
  if (days < 0) days = 0;
  if (days > daysInYear) days = daysInYear;
  return static_cast<int32_t>(days);
}
