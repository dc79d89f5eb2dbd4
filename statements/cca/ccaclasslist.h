// The person's capital cost allowance class list: one entry per class
// record of the client data (business statements and employment expenses),
// built at the start of each round, filled by the schedule's collecting
// pass, shared out when a rental CCA restriction is spread over the
// classes, and freed at the end of the round.
//
// Amounts are signed 64-bit cents; a pair holds the federal figure at index
// 0 and the Quebec figure at index 1.
#pragma once

#include <cstdint>

class cClientCtx;

struct CcaClassEntry {
  int64_t openingUcc[2];          // UCC-Open (Cost of a pre-1972 farm property record) times the class factor
  int64_t closingUcc[2];          // the opening UCC until the collecting pass sets it
  int64_t cca[2];                 // the allowance of the collecting pass, before the business factor
  int64_t eligibleZero[2];        // eligible capital classes: 0
  int64_t eligibleBalance[2];     // eligible capital classes: CECA companion 2
  int64_t eligibleTotal[2];       // eligible capital classes: allowance plus CECA companion 1
  int64_t restrictionShare[2];    // the part of the rental restriction given to the class
  double shareFactor;             // (1 - personal share) x business use for CCA type 1, else 1
  double classFactor;             // CCA-Factor, 1 when absent
  double partXVIIRate;            // Rate of a pre-1972 farm property record; -1 for an ordinary class
  const char* description;        // Descript.ca (into the client document)
  const char* purchaseDate;       // Purch-Date (into the client document)
  uint32_t key;                   // stream position of the record's marker
  int32_t classCode;              // class choice code; 10 when absent
  uint32_t quebecClass12;         // 1 when the Quebec pass treated the record as class 12
  int32_t halfYearOverride;       // 0 absent, 1 the half-year rule applies, 2 it does not
  int32_t ccaType;                // CCA-Type, or the vehicle marker's value
  uint32_t groupFlag;             // given by the collecting pass's caller
  int32_t statementType;          // type of the statement that computed the entry
  int32_t restricted;             // RestrictCCA: 1 yes, 2 no, 0 absent
  uint32_t liquidated;            // 1 when Liquidate is yes
};

// Kept in the person slot and reset by zero fill: no entries, count 0.
struct CcaClassList {
  CcaClassEntry* entries;  // owned (malloc family); null when empty
  int32_t count;
  cClientCtx* context;     // the person's client context (not owned)
};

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
