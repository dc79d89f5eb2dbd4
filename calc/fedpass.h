// The federal pass of a round: the T1 return of the person slots of the
// round computed as a fixed point.
//
// The whole chain of federal steps runs again and again from the results
// the pass started with, while the optimiser's change tests move claims
// between the spouses; when no test moves anything, one more repeat with
// LastPass set fixes the final figures.
#pragma once

#include <cstdint>

// Ordinary repeats of a pass run with PassCount 0 to kMaxPassCount; the
// repeat after them is the final one whatever the change tests say.
inline constexpr int32_t kMaxPassCount = 500;

// True while FedPass runs.  A step that runs both in the round preparation
// and on every repeat of the pass applies an additive override of an input
// line only outside the pass: every repeat starts from the results saved
// after the preparation, which already hold it.
extern bool FedPassRunning;

// Computes the federal return of slot 0 and, for a couple, slot 1; returns
// with slot 0 selected and ReturnJurisdiction 0.  Ends the process with -2
// when the watchdog asked to quit, at the start or at the top of a repeat.
void FedPass();

// The optimiser steps the pass calls.  The pass calls them through this
// table so that tests can put stubs in their place; the table starts with
// the real routines and RestoreFedPassOptimiser puts them back.
struct FedPassOptimiser {
  int32_t (*prepare)();
  bool (*dividendElection)();
  bool (*dependantShare)();
  bool (*deductionClaim)(int32_t jurisdiction);
  bool (*secondClaim)(int32_t jurisdiction);
};
extern FedPassOptimiser FedPassOptimiserTable;
void RestoreFedPassOptimiser();
