// The family claims the passes settle between the spouses and the
// dependants on every repeat: the eligible-dependant amount of a family
// member, the spouse amount, the child care deduction, the spouse's net
// income lines, the medical expenses, the tuition transferred by the
// children, the donations credit and the dependants' Quebec amounts; and
// the dependants' amounts the member ordering works out before the passes
// (calc/familysteps.cpp, calc/dependantamounts.cpp, calc/quedependants.cpp).
#pragma once

#include <cstdint>

#include "calc/childtuition.h"  // TransferChildTuition, TransferredChildTuition
#include "calc/donations.h"  // CalcDonationCredit
#include "calc/medical.h"  // CalcMedicalExpenses, SumMedicalExpensesInPeriod
#include "calc/rounds.h"  // EligibleDependantIndex
#include "calc/spouselines.h"  // CalcSpouseNetIncomeLines

// The eligible-dependant amount (line 305) claimed for the family member
// EligibleDependantIndex, and the total of the medical expenses the young
// children leave to the family (MedicalCandidatesTotal).  Slot 0 selected.
void CalcMemberEligibleDependant();
// The spouse or common-law partner amount (line 303) of the current person
// from the other spouse's net income; flags not 0 write the schedule fields
// (bit 0 the prorated limit, the income and the amount).
void CalcSpouseAmount(int32_t person, int32_t flags);

// The child care deduction (line 214) of the couple (calc/childcare.cpp).
void CalcFedChildCare();

struct BufferPair;

// ---- The dependants' steps of the Quebec pass (slot 0 selected) ----
// Marks each member block with a positive Quebec medical amount.
void SumPositiveMemberAmounts();
// The income test of the dependants in the two ordered member lists (list
// A in the first buffer, list B in the second; bytes that are no member
// index below MemberCount are free places).  Only before the change tests
// start in the pass.
void CheckQueMemberIncome(const BufferPair* lists);
// Shares the dependants' Quebec amounts (form 21000 lines 27 and 45, the
// person amount) between the spouses.
void ShareQueMemberAmounts();

// The Quebec child care credit of the couple (form 23000, TP-1 line 455;
// calc/childcare.cpp).
void CalcQueChildCare();

// ---- The family values the member steps share ----
// Set before every round by ResetFamilyMemberValues (from ResetFamilyState).
//
// EligibleDependantIndex (calc/rounds.h) is reset with the family index
// values.
// The medical expenses of the members that the family's medical expense
// step may claim (young children whose own income cannot use them).
extern int64_t MedicalCandidatesTotal;
// The members the Quebec income test looks at first: the head of list A
// and the student who takes form 21000 lines 17 and 19; -1 for none.
extern int32_t QueListCursorA;
extern int32_t QueListCursorB;
// Members counted as students for the Quebec dependant amounts.
extern int32_t QueStudentCount;
// How the spouses share the Quebec dependant amounts and person amounts:
// 0 by the optimiser's ratio, 1 member by member.
extern uint8_t QueDependantShareMode;
extern uint8_t QuePersonShareMode;
// Members with a Quebec amount in the shared sums.
extern int32_t QueAmountMemberCount;
// A free place of the member lists.
inline constexpr uint8_t kNoMemberIndex = 0xFF;
void ResetFamilyMemberValues();

// ---- Federal dependant and spouse amounts ----
// Each infirm adult member's amount for infirm dependants (T1 line 306):
// what its AmountPair2 does not settle is left in DependantAmountClaimed for
// the optimiser.  Flag 0x80 writes the detail rows.
void CalcDependantAmounts(uint8_t flags);
// Applies the status changes to both persons' eligible-dependant and
// single-parent marks and keeps the eligible-dependant claim to one spouse
// and one member.
void CheckEligibleDependantClaims();

// ---- Quebec dependant amounts (form 21000) ----
// Each member's Quebec dependant amount (line 27 or 45) and person amount,
// the heads of the member lists and the lists themselves (in ScratchPair),
// the share modes, and lines 17 and 19 of the current person.
void CalcQueChildAmounts();
// The line 27 amount of a student member; first: the member takes lines 17
// and 19 of the current person.
int64_t CalcQueStudentTransfer(int32_t member, bool first);
// The line 45 amount of another adult member.
int64_t CalcQueOtherDependantAmount(int32_t member);
// The member's transferable person amount (QuePersonAmount); flag bit 0
// writes its column (0 to 2) of the Quebec page, bit 2 only the amount.
void CalcQueMemberAmount(int32_t member, uint32_t flags, int32_t column);
