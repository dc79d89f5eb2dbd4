// The person's capital cost allowance class list: one entry per class
// record of the client data (business statements and employment expenses),
// built at the start of each round, filled by the schedule's collecting
// pass, shared out when a rental CCA restriction is spread over the
// classes, and freed at the end of the round.  The list and its entries,
// which the person slot holds, are in person/ccaclassentries.h.
#pragma once

#include <cstdint>

#include "person/ccaclassentries.h"

// The markers of the class records and the fields of their groups.
enum CcaField : uint16_t {
  kCcaFieldClass = 13572,             // CCA-Class, business statements
  kCcaFieldVehicle = 13608,           // Vehicle-Exp, business statements
  kCcaFieldPartXVII = 13768,          // CCA-PartXVII, business statements
  kCcaFieldVehicleEmployment = 14195, // Vehicle-Exp., employment expenses
  kCcaFieldClassEmployment = 14196,   // CCA-Class.e, employment expenses
  kCcaFieldType = 13573,
  kCcaFieldFactor = 13574,
  kCcaFieldUccOpen = 13575,
  kCcaFieldAdditions = 13576,
  kCcaFieldAdditionsStraight = 13577,
  kCcaFieldAdjustUcc = 13578,
  kCcaFieldProceeds = 13579,
  kCcaFieldEligibleCapital = 13582,
  kCcaFieldDispositionCosts = 13583,
  kCcaFieldAnnualCca = 13584,
  kCcaFieldLimit = 13585,
  kCcaFieldRecaptureOverride = 13587,
  kCcaFieldTerminalLossOverride = 13588,
  kCcaFieldDescription = 13599,
  kCcaFieldVehicleClass = 13607,
  kCcaFieldCostDisposed = 13759,
  kCcaFieldLiquidate = 13761,
  kCcaFieldExemptGains = 13762,
  kCcaFieldRate = 13764,
  kCcaFieldCost = 13765,
  kCcaFieldDisposalDate = 13766,
  kCcaFieldPriorCca = 13767,
  kCcaFieldAdjustCurrent = 13770,
  kCcaFieldQuebecClass12 = 13771,
  kCcaFieldOverride = 13781,
  kCcaFieldRestrict = 13797,
  kCcaFieldHalfYearOverride = 14035,
  kCcaFieldQuebecClass12Deduction = 14318,
  kCcaFieldPurchaseDate = 13427,
  kCcaFieldKilometres = 13428,
};

// Internal errors of the class list.
inline constexpr int32_t kCcaSpreadLeftOverError = 580;
inline constexpr int32_t kCcaEntryMissingError = 592;

// Builds the list from the client document of list->context (frees what
// the list held first).  0 on success, also without class records; 1 when
// the entries cannot be allocated (the list is then empty).
int32_t CollectCcaClasses(CcaClassList* list);
// Reorders the entries in place (selection sort, not stable): mode 0 by
// class code; mode 1 the restricted classes first, then the higher class
// rate, then the smaller opening UCC of jurisdiction.
void SortCcaClasses(CcaClassList* list, int32_t jurisdiction, int32_t mode);
// Shares amount out over the rental (mode 0) or farming (mode 1) entries as
// their restriction shares.  0, or internal error 580 (logged and returned)
// when some of the amount cannot be placed.
int32_t SpreadCcaLimit(CcaClassList* list, int32_t jurisdiction, int64_t amount, int32_t mode);
// Releases the entries; the list is empty afterwards (safe to repeat).
void FreeCcaClasses(CcaClassList* list);

// The round's forms: the current person's list (its context taken from the
// person slot), and the list of person slot 0 or 1.
CcaClassList* CurrentCcaClassList();
void CollectCcaClasses();
int32_t SpreadCcaLimit(int32_t jurisdiction, int64_t amount, int32_t mode);
void FreeCcaClasses(int32_t slot);
