// The records the business statements share: the flags a caller gives the
// statement routines, the output kinds the per-statement method derives
// from them, the capital cost allowance and vehicle totals a statement
// receives from its schedules, one statement's entry in the person's
// statement list, and the figures of one statement calculation.
//
// Amounts are signed 64-bit cents.  A pair holds the federal figure at
// index 0 and the Quebec figure at index 1.
#pragma once

#include <cstdint>

#include "common/dates.h"

// The flags a caller gives CalcStatements and CalcStatement.
enum StatementCallFlag : uint32_t {
  kStmtCount = 0x1,             // count, check, allocate and add the results lines
  kStmtPrint = 0x4,             // print the statement's pages
  kStmtQuebecSummary = 0x8,     // the Quebec summary of statements (cover page)
  kStmtKeepGoing = 0x10,        // go on without output (the step after the passes)
  kStmtFederalPass = 0x20,      // the federal pass: rebuild the federal totals
  kStmtFile = 0x40,             // file the statement (X12 813)
  kStmtRestriction = 0x100,     // the schedules subtract the CCA restriction share
  kStmtComputeOnly = 0x200,     // the first calculation pass of a statement
  kStmtReread = 0x400,          // the Quebec view re-reads the statement just computed
  kStmtFirstSweep = 0x800,      // statements without fiscal-period code 6
  kStmtSecondSweep = 0x1000,    // only statements with fiscal-period code 6
  kStmtQuebecStage = 0x2000,    // the Quebec net income stage
  kStmtQuebecTotals = 0x4000,   // rebuild the Quebec per-line totals
};

// What a statement routine writes; derived by the per-statement method.
enum StatementOutputKind : uint32_t {
  kStmtOutNone = 0,
  kStmtOutFederalPage = 0x02,
  kStmtOutQuebecPage = 0x08,
  kStmtOutFederalFiling = 0x10,   // X12 813, and the bar-code record when one is open
  kStmtOutQuebecFiling = 0x20,
  kStmtOutQuebecSummary = 0x40,
};

// The capital cost allowance totals one schedule run gives a statement.
enum CcaTotal : int {
  kCcaClaimed = 0,             // capital cost allowance
  kCcaEligibleAllowance = 1,   // eligible capital allowance
  kCcaRecapture = 2,
  kCcaTerminalLoss = 3,
  kCcaRestrictedRental = 4,    // rental CCA subject to the restriction
  kCcaEligibleIncome = 5,      // eligible capital income
  kCcaUnclaimed = 6,           // the maximum less the allowance claimed
  kCcaEligibleGain = 7,        // eligible capital gain
  kCcaClass51Gain = 8,         // the class-51 part of the gain
  kCcaQuebecClass12 = 9,       // the Quebec class 12 deduction
  kCcaTotalCount = 10,
};

struct CcaTotals {
  int64_t amount[kCcaTotalCount];
};

// The motor vehicle totals of one statement.  Amount 0 is the net claim of
// the vehicles other than CCA type 55, amount 1 that of type-55 vehicles;
// the others are the vehicle calculation's own.
inline constexpr int kVehicleTotalCount = 19;
struct VehicleTotals {
  int64_t amount[kVehicleTotalCount];
};

// The amounts of VehicleTotals.  BU is a vehicle's business-use
// proportion, r its allowance share, X4 its interest (kind 4 plus the
// allowed interest), Lease its allowed leasing cost, c1..c11 its expenses
// by kind, A1..A3 its allowances.
enum VehicleTotal : int {
  kVehNetOther = 0,                  // net claim of the vehicles other than CCA type 55
  kVehNetType55 = 1,                 // net claim of the CCA type-55 vehicles
  kVehQuebecOperating = 2,           // employment, Quebec: (c1+c2+c5+c9+c10) x BU + c8 + c7 + Lease + ExpE
  kVehInterestPart = 3,              // X4 x BU
  kVehInterestLeasingPart = 4,       // (X4 + Lease) x BU
  kVehRecapturePart = 5,             // the CCA recapture x BU
  kVehKind1NetOfAllowance = 6,       // c1 x (1 - r)
  kVehKind5NetOfAllowance = 7,       // c5 x (1 - r)
  kVehKinds2And10NetOfAllowance = 8, // c2 x (1 - r) + c10 x (1 - r) + max(X4 - A3, 0)
  kVehLeasingNetOfAllowance = 9,     // Lease x (1 - r)
  kVehKinds7To9NetOfAllowance = 10,  // c9 x (1 - r) + c8 x (1 - r) + c7 x (1 - r)
  kVehPersonalKind1 = 11,            // c1 x (1 - BU)
  kVehPersonalKind5 = 12,            // c5 x (1 - BU)
  kVehPersonalKinds2And10 = 13,      // c2 x (1 - BU) + c10 x (1 - BU) + X4 x (1 - BU)
  kVehPersonalLeasing = 14,          // Lease x (1 - BU)
  kVehAllowances = 15,               // A1 + A2 + A3
  kVehPersonalKind9 = 16,            // c9 x (1 - BU)
  kVehCca = 17,                      // the vehicles' CCA
  kVehPersonalCca = 18,              // CCA x (1 - BU)
};

// One business of the person's statement list.  The dates start as all
// zero (not as any day), the identifier as null while the entry is free.
struct StatementEntry {
  DateValue startDate;
  DateValue endDate;
  // Business-Id (or fishing vessel) of the statement that claimed the
  // entry: a text of the person's record stream, not owned.
  const char* identifier;
  double share;                   // 0.000001 to 1.0
  int64_t netIncome[2];
  int64_t secondNetIncome[2];     // a code-6 statement's net income, or the additional income
  int64_t grossIncome[2];
  int64_t reconciliationBase[2];
  int64_t working[2];
  int64_t lineDeduction[2];
  int64_t reconciliationAddition[2];
  int64_t reconciliationDeduction[2];
  int64_t reserveSum[2];
  int64_t earlierBase[2];
  // The type block: for rental the total expenses and the property's
  // address (texts of the person's record stream, which outlive the
  // statement set; not owned); for program farming the 22 program amounts;
  // else zero.
  int64_t rentalExpenses;
  const char* rentalStreet;
  const char* rentalCity;
  const char* rentalPostalCode;
  int32_t rentalProvince;
  int64_t programAmounts[22];
  int16_t type;
  int32_t fiscalPeriodKind;       // 0 calendar, 1 non-calendar, 2 fiscal-period code 5 or 6
  int32_t ownershipKind;
  int32_t scheduleOnly;
  // Kept by the statement entry step: 1 + the caller's index of the
  // statement that claimed the entry, 0 while the entry is free.
  int32_t claimedBy;
};

// The figures of one calculation of one statement in one view: what the
// per-statement method reads and the net income steps work out, handed to
// the entry, reconciliation and results-line steps.
struct StatementFigures {
  int32_t view;                   // 0 federal, 1 Quebec
  int32_t pass;                   // 0 compute only, 1 the caller's flags
  uint32_t flags;                 // the working flags of the pass
  uint32_t output;                // StatementOutputKind bits of the pass
  uint32_t reconciliationOutput;  // the output kinds of the reconciliation pages
  int32_t reconciliationFieldBase;  // Quebec reconciliation field base
  int32_t index;                  // the caller's statement index
  int32_t type;
  const char* identifier;         // Business-Id (or the fishing vessel)
  int32_t scheduleOnly;
  double share;                   // S
  int32_t ownershipKind;
  DateValue start;
  DateValue end;
  char startText[11];
  char endText[11];
  int32_t days;                   // the proration days D
  int32_t periodDays;             // the period's days, 1 to the year's days
  // Fiscal-period marks.
  bool nonCalendar, code5, code6, code9, lastPeriod, firstYear, nextYearEnd, harmonized;
  bool class49or51;               // a CCA-Class entry of class 49 or 51
  // Net income steps.
  CcaTotals t1, t2, t3;
  VehicleTotals vehicles;
  int64_t grossIncome;            // G
  int64_t grossProfit;            // P
  int64_t closingInventory;       // I (kEmptyAmount when none)
  int64_t adjustment[5];          // A1 to A4 at 1..4 (A4 kEmptyAmount when none)
  int64_t inventoryAdjustment;    // V
  int64_t labourTotal, labourPersonal;
  int64_t expenses;               // E
  int64_t expenseAccumulator;     // the expense routine's third argument
  int64_t rentalBusinessPart;     // the expense routine's fourth argument
  int64_t quebecExpenseTotal;     // the expense routine's Quebec accumulator
  int64_t incomeBeforeAdjustments;  // N1
  int64_t programAdjustments;     // K
  int64_t shareOfIncome;          // N2
  int64_t partnershipIncome, partnershipExpenses, partnershipAdjustments;
  int64_t partnershipAmount;      // Q
  int64_t beforeWorkSpace;        // N3
  int64_t workSpaceClaim;         // W (the business-mode claim)
  int64_t homeOfficeClaim;        // the program farming claim
  int64_t tp802;                  // M
  int64_t netIncome;              // N
  // Kept from pass 0 for pass 1.
  int64_t pass0NetIncome;
  int64_t pass0WorkSpace;
  int64_t optionalExcess;         // X0
  bool hasOptionalExcess;
  int32_t entryIndex;             // -1 when the statement has no entry
};

// The working fields of the per-statement method, kept in the person's
// statement set: set at each pass from the statement being computed and
// read by the income, expense and page routines of that statement.
struct StatementWork {
  int64_t workInProgress[2];      // list 72 codes 7 and 8, filled by the income step
  int64_t vehicleAmount;          // filled by the expense step
  // The work space in the home left to carry forward, by view: set by the
  // net income step of the statement's last calculation in that view, read
  // by the statement's next-year record.
  int64_t workSpaceCarryForward[2];
  uint32_t vehicleWord;
  uint32_t rentalCounter;         // rental statements computed since index 0
  // Kind flags, set from the statement type at each pass.
  uint32_t farmingSecond;         // types 8, 18, 24
  uint32_t farmingFirst;          // types 5, 17, 23
  uint32_t farming;               // 5, 8, 17, 18, 23, 24
  uint32_t fishing;               // 4
  uint32_t professional;          // 2
  uint32_t other;                 // every type not named here
  uint32_t rental;                // 7
  uint32_t commission;            // 3
  uint32_t programFarming;        // 17, 18, 23, 24
  uint8_t programFarmingFederal;  // program farming read in the federal view
  int32_t quebecFieldBase;        // 0, 1000 (rental) or 2000 on Quebec pages
  int32_t provinceCode;           // Province.bu
  int32_t units;                  // Num-Units
  const char* mainProduct;        // the Product.bus text of the largest share; "" when none
  char addressLine[61];
  // The statement's address, or the person's when it gives none: texts of
  // the person's record stream, not owned.
  const char* apartment;
  const char* street;
  const char* city;
  const char* postalCode;
  const char* pinFederal;         // Bus-PIN
  const char* pinQuebec;          // Bus-PINQ
  const char* businessNumber;     // printed on the reconciliation page
  double ownUseShare;             // Own-Use-%, 0 to 1
  // Kept by the per-statement method: copies of the statement's numbers and
  // main product that the text pointers above point into, each cut at 127
  // characters; the next statement overwrites them.
  char textStore[10][128];
};
