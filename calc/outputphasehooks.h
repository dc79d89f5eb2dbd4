// Routines of the output phase (outputphase/) that the rounds and the forms
// call: the outputs of a settled round, and one taxpayer form group of the
// Quebec transmission.  The output phase defines the table with its
// routines in it (outputphase/outputphasehooks.cpp), so the calculation
// reaches them without including the layer above it; a null entry does
// nothing.
#pragma once

#include "common/callhook.h"

struct OutputPhaseHookTable {
  // The current person's outputs: print set, e-filing, pages and result
  // variables (OutputPersonReturns).
  void (*outputPersonReturns)();
  // One form group of the Quebec transmission, each segment only when its
  // argument is given (WriteTaxpayerSegments).
  void (*writeTaxpayerSegments)(const char* code, const char* birthDate, const char* lastName,
                                const char* firstName, const char* sin, const char* lastName2,
                                const char* firstName2, const char* sin2, const char* relation, bool fgs);
};
extern OutputPhaseHookTable OutputPhaseHooks;
