// The federal pass of a round: the T1 return of the person slots of the
// round computed as a fixed point.
#pragma once

// Computes the federal return of slot 0 and, for a couple, slot 1; returns
// with slot 0 selected and ReturnJurisdiction 0.  Ends the process with -2
// when the watchdog asked to quit.
//
// PLACEHOLDER of the federal pass: only the quit test and the jurisdiction.
void FedPass();
