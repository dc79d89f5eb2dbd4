// Medical expenses of the family: who of the couple claims the couple's and
// the dependants' expenses against a threshold that depends on net income
// (T1 lines 330 to 332 and 452, the Quebec medical expense entries), the
// allowable expenses of the other dependants (T1 line 331), and the dated
// expense items of the twelve-month medical period.
#pragma once

#include <cstdint>

// The medical expenses of both persons for the jurisdiction of
// ReturnJurisdiction: picks who claims what, writes the medical expense
// lines of each person and lowers each federal tax figure (CreditRoom) by
// the credit.  Restores the current person.
void CalcMedicalExpenses();
// The allowable medical expenses of family member m (its expenses less its
// threshold, at most DependantMedicalMax); 0 for an index outside the
// member blocks.
int64_t GetDependantMedical(int32_t member);
// Gives the other dependants to the spouses by their tax figures: the
// applicant takes the first qualifying members until his tax is used up,
// the spouse (couple not 0) the next ones.  T1 line 331 of each person with
// a tax figure is rebuilt.
void AllocateDependantMedical(const int64_t tax[2], uint8_t couple);
// Gives every qualifying member to person p: T1 line 331 of p, returned.
int64_t CalcOtherDependantsMedical(int32_t person);
// Who claims member m's medical expenses as an other dependant: 0 nobody,
// 1 the applicant, 2 the spouse (set by the two routines above).
uint8_t MedicalClaimedBy(int32_t member);
// Adds to *total the current person's dated "Medical" and "Medical.m"
// amounts of its medical period (the first amounts when federal is 1, the
// second ones otherwise).
void SumMedicalExpensesInPeriod(int64_t* total, uint8_t federal);
// The end of the current person's medical period, from "Med-LastDate" or
// the latest dated expense item, and its drug insurance carried forward.
void LoadMedicalPeriod();
