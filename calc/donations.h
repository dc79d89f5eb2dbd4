// The donations and gifts credit: the gift entries of section 101 collected
// into the person's donation blocks (PersonRecord::Donations), and the
// credit that decides, jurisdiction by jurisdiction, how much of the
// couple's gifts each spouse claims this year (T1 lines 340 to 349, the
// Quebec donation lines).
#pragma once

#include <cstdint>

// Returned by FoldDonationKind for a code that names no gift kind.
inline constexpr int32_t kNoDonationKind = -1;

// One instance of section 101 (a gift entry), in SectionValues: adds its
// gifts into the current person's donation blocks of each jurisdiction the
// person files in.  ReturnJurisdiction is left at the last one.
void AddDonationEntry();
// The donation kind of a "Donations" code less 1: codes 6 and 8 (5 and 7)
// fold to kind 0, codes 1 to 9 otherwise keep the argument; a code outside
// 1 to 9 gives kNoDonationKind (the gift is ignored).
int32_t FoldDonationKind(int32_t codeLess1);
// The claiming order of the kinds: for i = 0 to 6 sets *kind to 2, 0, 7, 1,
// 3, 4, 6 and returns 1; any other i returns 0.
int32_t GetDonationKindInOrder(int32_t i, int32_t* kind);
// Shares *pool between the spouses: the one with the larger room (the
// applicant on a tie) claims first, each the least of his room, the pool
// and his limit; the pool and the rooms are reduced by the claims.
void ClaimFromPair(int64_t* pool, int64_t room[2], int64_t claim[2], const int64_t limit[2]);
// The donations credit of the couple for the jurisdiction (0 federal, 1
// Quebec); restores the current person.
void CalcDonationCredit(int32_t jurisdiction);
