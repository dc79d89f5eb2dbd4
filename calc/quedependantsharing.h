// The Quebec dependant-sharing step: which dependant takes form 21000 lines
// 17 and 19, the family's counts of Quebec children, whether the client gave
// the shares of the dependants' Quebec amounts, and the child of the work
// premium.  Set at each calculation round of the couple from the member
// blocks (calc/quedependants.cpp runs it with the dependants' Quebec
// amounts, calc/familysteps.cpp again after the pass's income test); the
// Quebec schedules, pages and e-file body read the values.
#pragma once

#include <cstdint>

struct MemberBlock;

// The member block made the dependant of form 21000 lines 17 and 19 (-1 for
// none): the student the Quebec amounts chose for them, while it is still
// claimed on line 27.
extern int32_t QueDesignatedDependant;
// The family's children under 18 for whom the Quebec child assistance is
// paid.  While there is one, no student takes lines 17 and 19.
extern int32_t QueDependantCount;
// The family's children of the drug-insurance thresholds and the work
// premium: children living in the family, under 18 or students.
extern int32_t QueChildCount;
// Not 0 when some member block carries a share of its Quebec dependant
// amounts the client gave (a share within 0 and 1).
extern int32_t QueSharesGiven;
// The member block designated for the work premium (-1 for none).
extern int32_t QueWorkPremiumChild;

// Back to no family: nobody designated, nothing counted.
void ResetQueDependantSharing();

// A child of the family for the Quebec return: a child (or a child of the
// family's relations) present in the year, under 18 or a student, whom no
// claim keeps out of the Quebec amounts.
bool IsQueFamilyChild(const MemberBlock& block);

// The counts and the work-premium child, from the member blocks in use.
// Runs before the dependants' Quebec amounts, which read the counts.
void CountQueFamilyChildren();

// The designated dependant and the shares given, after the dependants'
// Quebec amounts (and again after the income test, which may move the
// student that takes lines 17 and 19).
void DesignateQueDependant();
