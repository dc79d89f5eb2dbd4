// The output phase of a converged calculation: which returns the current
// person files, the notes, warnings and optimisation counters that describe
// the result, and the form pages, end pages and web pages written through
// the one set of page and field writers into the person's print queue.
#pragma once

#include <cstdint>

// Output phase of the current person (made current with SelectPerson):
// decides FederalReturnDue and QuebecReturnDue, sets the status bits 3 to 7
// and 25, and writes either the end pages ("F99", "Q99") of a person who
// files nothing or the forms, transmissions, cover page and web pages.
void OutputPersonReturns();

// The federal forms in print mode (ReturnJurisdiction 0).
void OutputFederalForms();
// The Quebec forms in print mode (ReturnJurisdiction 1, left at 1).
void OutputQuebecForms();
// Investment, capital gains and principal residence pages of the returns
// asked for; ReturnJurisdiction is 0 afterwards.
void OutputInvestmentPages(bool federal, bool quebec);
// Notes, warnings and optimisation counters (and their arguments) of the
// output.
void CountOutputNotes();
// Warnings about status changes, jurisdictions and the Quebec filing
// authorisation.
void CheckStatusChangeWarnings();
// A Quebec resident of 18 or more without prescription drug insurance gets
// warning 5.
void CheckQuebecDrugInsurance();
// One page "LFI" per value of the person's field Print-File, the value as a
// text under field 1.
void WritePrintFilePages();

// Status bits (bit 0 the most significant) that the output phase keeps in
// the person's state word.
inline constexpr int kStatusOutputDone = 3;
inline constexpr int kStatusFederalDue = 4;
inline constexpr int kStatusQuebecDue = 5;
inline constexpr int kStatusBit6 = 6;
inline constexpr int kStatusBit7 = 7;
inline constexpr int kStatusBit25 = 25;
