// The business investment loss (T1 lines 228 and 217) and its worksheet
// page "S51".
#pragma once

#include <cstdint>

// The current person's business investment loss: the losses of the capital
// property records of the business investment loss kinds (section 25) and
// of the slips' Bus-Inv-Loss entries (section 92), reduced by the capital
// gains deductions of earlier years not yet used for that purpose, and the
// allowable part at the person's inclusion rate.
//
// flags 0 computes and stores: the gross loss (T1 line 228,
// PersonRecord::CapitalPropertyAmounts[0]), T1 line 217 and the reduction
// the capital gains schedule reads as its line 178
// (PersonRecord::FedCapGainsIn.line178).  Bit 0 writes page "S51", its
// rows and totals, then the list of the loss details; nothing is stored.
// ReturnJurisdiction is 0 while it runs and restored on return.
void outFedS51(int32_t flags);

// An amount of an earlier year grossed up to the full gain of its own
// inclusion rate; 0 for a rate that cannot be divided by (not a finite
// number above 0).  The Quebec business investment loss uses it too.
int64_t GrossUp(int64_t amount, double rate);
