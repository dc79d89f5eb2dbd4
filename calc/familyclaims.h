// The family claims the federal pass settles between the spouses and the
// dependants on every repeat: the eligible-dependant amount of a family
// member, the spouse amount, the child care deduction, the spouse's net
// income lines, the medical expenses, the tuition transferred by the
// children and the donations credit.
#pragma once

#include <cstdint>

// PLACEHOLDER of the family claims: the routines below compute nothing yet,
// so the amounts they settle keep the values the sections gave them.

// The eligible-dependant amount (line 305) claimed for a family member.
void CalcMemberEligibleDependant();
// The spouse or common-law partner amount (line 303) of the current person
// (person slot), from the other spouse's net income.
void CalcSpouseAmount(int32_t person, int32_t flags);
// The child care deduction (line 214) of the couple.
void CalcFedChildCare();
// Each spouse's net income on the lines of the other spouse.
void CalcSpouseNetIncomeLines();
// The medical expenses of the family (lines 330 and 331), of the
// jurisdiction of ReturnJurisdiction; restores the current person.
void CalcMedicalExpenses();
// The tuition and education amounts the children transfer (kind 0 federal,
// 2 provincial).
void TransferChildTuition(int32_t kind);
// The donations credit of both persons (jurisdiction 0 or 1); restores the
// current person.
void CalcDonationCredit(int32_t jurisdiction);

struct BufferPair;

// PLACEHOLDER of the dependants' steps of the Quebec pass and the Quebec
// child care credit: nothing is marked, tested, shared or computed yet.
// Marks each member block with a positive Quebec medical amount.
void SumPositiveMemberAmounts();
// The income test of the dependants in the two ordered member lists.
void CheckQueMemberIncome(const BufferPair* lists);
// Shares the dependants' Quebec amounts (form 21000 lines 27 and 45, the
// person amount) between the spouses.
void ShareQueMemberAmounts();
// The Quebec child care credit of the couple (form 23000, TP-1 line 455).
void CalcQueChildCare();

// PLACEHOLDER of the dependants' amounts of the member order: the routines
// below compute nothing yet.
// The federal amounts for infirm dependants (T1 line 306) of every member,
// kept in its block; flags bit 0x80 writes the detail rows.
void CalcDependantAmounts(uint8_t flags);
// The Quebec amounts the parents may claim for each member (form 21000).
void CalcQueChildAmounts();
// The Quebec amount of a student member (form 21000 line 27); first: the
// member is the first student counted.  0 for now.
int64_t CalcQueStudentTransfer(int32_t member, bool first);

// PLACEHOLDER of the medical period sums: adds nothing yet.
// Adds to *total the current person's dated "Medical" and "Medical.m"
// amounts of its medical period (the first amounts when federal is 1, the
// second ones otherwise).
void SumMedicalExpensesInPeriod(int64_t* total, uint8_t federal);
