// The family's dependants before the couple's rounds: their member blocks
// in a fixed order (oldest first), the family's counts of young children
// and Quebec dependants, the one dependant the eligible-dependant amount is
// claimed for, and each dependant's share of the family's child care.
#pragma once

#include <cstdint>

#include "calc/rounds.h"

struct MemberBlock;

// Counts of the member order, among the family values the request loop
// clears at the start of every couple round (calc/rounds.h): members living
// at the family address (with a residence factor above 0.001) under 7 and
// under 19, and members with the Quebec dependant flag.
extern int64_t& ChildrenUnder7Count;
extern int64_t& ChildrenUnder19Count;
extern int64_t& QueDependantFlagCount;

// The family child-care table (FamilyChildCareTable, ChildCareRowCount): one
// row per child-care entry of section 23, at most this many read.
inline constexpr int32_t kChildCareEntriesRead = 30;
inline constexpr int kChildCareFedAmount = 0;  // Amount.cc
inline constexpr int kChildCareQueAmount = 1;  // Amount-Que.cc
inline constexpr int kChildCareClient = 2;     // client number of the child
inline constexpr int kChildCareWeeks = 3;      // Weeks.cc
inline constexpr int kChildCareKind = 4;       // Child-Care: the kind of care

// Orders the member blocks oldest first (members of the same age in months
// keep the order they were computed in, so that the choices that follow are
// the same in every round), sets their relationship flags and the family's
// counts, runs the dependant amounts, chooses the eligible dependant and
// allocates the child care.  Leaves slot 0 selected.
void OrderFamilyMembers();

// The order of the member blocks: AgeMonths of b minus AgeMonths of a, so
// that the oldest comes first.
int32_t CompareMemberAge(const MemberBlock& a, const MemberBlock& b);

// The eligible-dependant amount of a member for a person whose proration
// factor is factor: the designated member counts as 999,999,999,999.
int64_t EligibleDependantAmount(const MemberBlock& member, double factor);

// Sets EligibleDependantIndex to the member with the largest
// eligible-dependant amount net of its other dependant amount; a member
// designated for it counts as the largest; a tie goes to the later member.
void ChooseEligibleDependant();

// The child-care entries of member (its client number), capped by the
// weekly limits where the kind of care has them (the capped amounts replace
// those of the entries), totalled in its block.
void AllocateChildCareToMember(int32_t member);
