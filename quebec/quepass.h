// The Quebec pass of a round and the first Quebec stages of a person that
// the round preparation runs.
#pragma once

#include <cstdint>

// Computes the Quebec return of the person slots of the round that file one;
// runs with ReturnJurisdiction 1 and leaves it 1; returns with slot 0
// selected.  Ends the process with -2 when the watchdog asked to quit.
//
// PLACEHOLDER of the Quebec pass: only the quit test and the jurisdiction.
void QuePass();

// PLACEHOLDER of the Quebec stages: the routines below compute nothing yet.
// Quebec supported persons of the current person, calculation mode.
void CalcQueSupportedPersons();
// First TP-1 stage of the current person (first 1 in the preparation).
void CalcQueIncome(uint8_t first);
// Line detail group of TP-1 lines 370-382; flags 0 calculate only.
void outQueLine378Details(int32_t flags);
