// The Quebec pass of a round: the TP-1 return of the person slots of the
// round computed as a fixed point, in the manner of the federal pass.
//
// The chain of Quebec stages runs again and again from the results the pass
// started with, while the optimiser's change tests move the share of the
// dependant amounts and the deduction claims; the pass ends after the
// repeat in which no test moved anything.  Unlike the federal pass there is
// no forced final repeat: when the tests never agree, the pass ends after
// the repeat with PassCount 500.
#pragma once

#include <cstdint>

#include "quebec/schedules/form22000.h"
#include "quebec/stages/queincome.h"
#include "quebec/stages/quenetincome.h"
#include "quebec/stages/quetax.h"
#include "quebec/stages/quetaxable.h"
#include "quebec/stages/quecredits.h"
#include "quebec/stages/querefund.h"
#include "quebec/stages/quelinedetails.h"

// Computes the Quebec return of slot 0 and, for a couple, slot 1; runs with
// ReturnJurisdiction 1 and leaves it 1; returns with slot 0 selected.  Ends
// the process with -2 when the watchdog asked to quit, at the start or at
// the top of a repeat.
void QuePass();

// The couple steps of the pass.  Each works on both slots and returns with
// the slot selected on entry.
// Quebec net income (TP-1 line 275) of a partner outside Quebec, income
// taken as entered, each spouse's Quebec net income entered for the other,
// the overrides of lines 274 and 275, and the net income floored at 0.
void SettleQueNetIncome();
// Form 21000 line 52 from the partner's figures and TP-1 line 386 of a
// couple living together.
void CalcQueLine386Couple();
// TP-1 line 361 (form 22000 line 34): the shareable amount split between
// the spouses, by the amounts they entered or so that their credit rooms
// come out equal.
void SplitQueLine361();

// The steps the pass calls, as a table so that tests can put stubs in their
// place; the table starts with the real routines and RestoreQuePassSteps
// puts them back.  Per-person stages run for the selected slot; family
// stages run once with slot 0 selected.
struct QuePassSteps {
  // The optimiser.
  int32_t (*prepareOptimiser)();
  void (*readOptimiserControls)();
  bool (*dependantShare)();
  bool (*deductionClaim)(int32_t jurisdiction);
  bool (*secondClaim)(int32_t jurisdiction);
  // Per-person stages.
  void (*income)();              // CalcQueIncome(0)
  void (*netIncome)();           // CalcQueNetIncome
  void (*a03FamilyIncome)();     // CalcQueA03FamilyIncome(0, 1)
  void (*taxableIncome)();       // CalcQueTaxableIncome
  int32_t (*a03Eligible)();      // IsQueA03Eligible
  void (*a03Lines33To34)();      // CalcQueA03Lines33To34(0, 0)
  void (*taxOnIncome)();         // CalcQueTaxOnIncome
  void (*form21000Line52)();     // CalcQueForm21000Line52
  void (*lines358To386)();       // CalcQueLines358To386
  void (*storeA03Line34)();      // StoreQueA03Line34
  void (*residency)();           // outQueResidency(0)
  void (*a03Lines36To40)();      // CalcQueA03Lines36To40(0, 0)
  void (*lines355To430)();       // CalcQueLines355To430
  void (*a03A04)();              // CalcQueA03A04(0)
  void (*age55To64Income)();     // FlagQueAge55To64Income
  void (*lines424To430)();       // CalcQueLines424To430
  void (*line431)();             // CalcQueLine431
  void (*lines432To462)();       // CalcQueLines432To462
  void (*refund)();              // CalcQueRefund
  void (*lines476To480)();       // CalcQueLines476To480
  void (*lines477To481)();       // CalcQueLines477To481
  // Family stages.
  void (*familyIncomeCredit)(int32_t slot);  // CalcQueFamilyIncomeCredit(slot, 0)
  void (*sumMemberAmounts)();    // SumPositiveMemberAmounts
  void (*checkMemberIncome)();   // CheckQueMemberIncome with the request's member lists
  void (*shareMemberAmounts)();  // ShareQueMemberAmounts
  void (*medicalExpenses)();     // CalcMedicalExpenses
  void (*donationCredit)();      // CalcDonationCredit(1)
  void (*childCare)();           // CalcQueChildCare
  void (*lines460To583)();       // CalcQueLines460To583
};
extern QuePassSteps QuePassStepTable;
void RestoreQuePassSteps();

// Quebec supported persons of the current person, calculation mode
// (CalcQueDependants with flags 0) when its data has section 18.
void CalcQueSupportedPersons();
