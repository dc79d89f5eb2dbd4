// The employment expenses statement (section 141): the deduction of T1 line
// 229 and TP-1 line 207, the tools deduction, the allowance ratios, and the
// working state of one pass that the T777, TP-59 and TP-78 writers read.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"
#include "statements/workspace/emplworkspace.h"

inline constexpr int kEmplCategoryCount = 38;   // expense categories 0..37
inline constexpr int kEmplHomeCategoryCount = 70;  // home expense categories 0..69
inline constexpr int kEmplAllowanceCodes = 9;   // allowance codes 1..8 (index 0 unused)
inline constexpr int kEmplVehicleAllowanceCodes = 4;  // vehicle allowance codes 1..3
inline constexpr int kEmplToolYears = 2;        // index 0 the tax year, 1 the year before

// Bits of the flags argument of EmplExpenses.
inline constexpr int kEmplPrint = 0x01;
inline constexpr int kEmplFile = 0x08;
inline constexpr int kEmplLineDetail = 0x80;

// The disposed tools of one year (index 0 the tax year, 1 the year before).
struct EmplToolYear {
  bool isToolYear = false;        // a disposal of code 1 above 0
  int32_t year = 0;               // 2005 or 2004
  int64_t cost = 0;               // cost of all the year's tools (C4 for the year before)
  int64_t disposedCost = 0;       // DC
  int64_t proceeds = 0;           // PR
  int64_t adjustedCost = 0;       // AC (entered for the year before, computed for the tax year)
  int64_t deductionPart = 0;      // P (tax year)
  int64_t costLessAdjusted = 0;   // D4 (year before)
  int64_t share = 0;              // SH4 (year before)
  int64_t income = 0;             // I5 / I4
};

// The working state of one pass (one instance, one jurisdiction) of
// EmplExpenses.  Cleared at the start of every pass; the Quebec pass
// overwrites the federal figures.  Amounts are signed cents.
struct EmplExpenseWork {
  int32_t jurisdiction = 0;       // 0 federal pass, 1 Quebec pass
  int32_t kind = 0;               // Employment-Exp
  int32_t duties = 0;             // Empl-Duties (the section value)
  uint8_t instance = 0;           // instance number of the call (1, 2, ...)

  int64_t categoryTotals[kEmplCategoryCount] = {};
  int64_t categoryPersonal[kEmplCategoryCount] = {};
  int64_t instrumentTotals[kEmplCategoryCount] = {};
  int64_t homeTotals[kEmplHomeCategoryCount] = {};
  double homeOwnUse = 0.0;        // Home-Own_Use, 0..1
  bool expensesEntered = false;   // any Expenses.e entry

  int64_t allowance[kEmplAllowanceCodes] = {};                 // A1..A8 by code
  int64_t vehicleAllowance[kEmplVehicleAllowanceCodes] = {};   // VA1..VA3 by code
  int64_t groupTotal[kEmplAllowanceCodes] = {};                // G1, G2, G3, G6, G7, G8 by code
  double ratio[kEmplAllowanceCodes] = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // R1..R8 by code (1.0 when not computed)

  int64_t otherExpenses = 0;      // sum of Oth-Expenses (federal pass only)
  int64_t otherExpRes = 0;        // sum of Oth-Exp-Res
  int64_t resaleValue = 0;        // Resale-Value
  int64_t incomeEmpl = 0;         // Income.empl
  bool commissionEntered = false; // Commission.e was entered
  int64_t commission = 0;         // its value of the pass (first federal, second Quebec; below 0 is 0)

  VehicleTotals vehicle = {};
  CcaTotals cca = {};             // classes of filter 0x8c01
  CcaTotals ccaSecond = {};       // classes of filter 0xa001
  EmplHomeBlock home[2] = {};     // per jurisdiction; survives to the history record
  int64_t quebecWorkSpaceExcess = 0;  // step 15, kind 1: the work space above the limit

  // Tools deduction.
  int64_t toolCost = 0;           // C5, cost of the tax year's tools
  int64_t toolThreshold = 0;      // T
  int64_t toolExcess = 0;         // E
  int64_t toolTotal = 0;          // D (federal) / TT (Quebec)
  int64_t toolCap = 0;            // L / CP
  int64_t toolClaim = 0;          // federal claim, or the Quebec X of kind 6
  int64_t toolCarryForward = 0;   // federal or Quebec carry-forward out
  int64_t toolCarryForwardIn = 0; // Tools-Exp-CF of the pass (first federal, second Quebec)
  int64_t toolLimit = 0;          // Tool-Ded-limit, the empty-amount marker when absent
  bool toolLimitGiven = false;
  EmplToolYear toolYears[kEmplToolYears] = {};
  int32_t toolYearCount = 0;
  int64_t toolIncome = 0;         // income from disposed tools
  const char* lastToolText = nullptr;  // description of the last tax-year Tool-Cost entry

  // The steps' figures (names of the forms).
  int64_t categoryClaim = 0;      // S
  int64_t quebecBase = 0;         // Q
  int64_t vehicleCcaPart = 0;     // V = max(vehicle CCA - its personal part, 0)
  int64_t quebecQ1 = 0;           // Q1
  int64_t special = 0;            // X: instruments, power saw or tools (Quebec)
  int64_t instrumentRoom = 0;     // max(Income.empl - Q1, 0)
  int64_t instruments = 0;        // IN
  int64_t claimBefore = 0;        // CL
  int64_t incomeBase = 0;         // B
  int64_t room = 0;               // max(B - CL, 0)
  int64_t restricted = 0;         // RX
  int64_t total = 0;              // TOT
  int64_t limited = 0;            // LIM
  int64_t unlimited = 0;          // UNL
  int64_t finalClaim = 0;         // F (or the Quebec result)
  int64_t sixPercent = 0;         // min(M', six) of step 15
  int64_t sixPercentRest = 0;     // M' - min(M', six)
};

// The working state of the pass that runs (engine-wide, one per process).
EmplExpenseWork& EmplWork();

// The employment expenses of every instance of section 141 of the current
// person.  calc non-zero posts the results, starts the rebates and writes
// the history; flags: kEmplPrint pages, kEmplFile e-file records,
// kEmplLineDetail the line 229 detail; channel 1 federal e-file, 2 Quebec
// e-file, 0 otherwise; exhibitCounter (may be null) numbers the federal
// exhibits.  Returns the instances walked (saturating at 255).
uint8_t EmplExpenses(int calc, int flags, int channel, int* exhibitCounter);

// The allowance ratio of category for employment kind (1.0 outside 1..37),
// from the ratios of the pass that runs.
double EmplAllowanceRatio(int kind, int category);

// The federal forms of the pass: T777 (kEmplPrint), the exhibit (kEmplFile
// with channel 1), the line 229 detail (kEmplLineDetail, commission
// employees only).  Nothing for kind 5.  The charts of T777 are computed
// into blocks of their own: the pass's working state is left as it is.
void WriteFederalEmplForms(const EmplExpenseWork& w, int flags, int channel, int* exhibitCounter);

// The Quebec forms of the pass: TP-59, then TP-78 where the kind asks for it.
// tp78KindSixPages counts the TP-78 pages of kind 6 begun during the call.
void WriteQuebecEmplForms(const EmplExpenseWork& w, int flags, int channel, int* tp78KindSixPages);
