// Child care expenses: the federal deduction (form 19000 lines 6795-6801,
// T1 line 214) and the Quebec refundable credit (form 23000, TP-1 line 455)
// of the couple, from the care providers the family paid and the situation
// weeks ("Child-Weeks") during which the higher-income spouse may claim.
//
// CalcFedChildCare and CalcQueChildCare are declared with the other family
// claims (calc/familyclaims.h), LoadChildCareSect with the section routines
// (calc/sectionroutines.h), ApplicantHasLargerChildCare in calc/calcforms.h
// and IsHigherIncomeSpouse in federal/fedforms.h.
#pragma once

#include <cstdint>

// The provider table of the family, loaded once per request from section 23
// in the first round.  The amounts, the client number, the weeks and the
// kind of care live in FamilyChildCareTable (calc/rounds.h, columns in
// calc/memberorder.h); the texts of the same row live here.  ChildCareRowCount
// counts every section read, so it may pass the rows kept.
inline constexpr int32_t kChildCareProviderRows = 30;
inline constexpr int kProviderNameSize = 25;  // 24 characters and the NUL
inline constexpr int kProviderSinSize = 13;   // 12
inline constexpr int kProviderIdSize = 32;    // 31
struct ChildCareProviderTexts {
  char name[kProviderNameSize];
  char sin[kProviderSinSize];
  char id[kProviderIdSize];
};
extern ChildCareProviderTexts ChildCareProviderTable[kChildCareProviderRows];
// Sections read with a Quebec amount (Amount-Que.cc not 0).
extern int32_t ChildCareQuebecRowCount;

// The second-part limits of the federal deduction of the current person
// (form 19000 line 6801 and results 908, 945, 991, 995, 999).
void CalcFedChildCareClaim();

// The Quebec weeks amount (result 1214, form 23000 line 88) of the current
// person; flags not 0 write the detail groups 4455 and 1455 (2455 in the
// variant of situations 12 and 13) of TP-1 line 455 instead, showing the
// amount the calculation kept.  The result is always 0.
int32_t WriteQueChildCareLine(uint32_t flags);

// The situation weeks of "Child-Weeks" of a person: the item's companion
// code is the situation, its value the weeks.  weeks[c] sums the weeks of
// code c (0 to 13), weeks[kSituationOther] those of any other code, largest
// keeps per code the largest single item; a negative week count counts as 0.
inline constexpr int kSituationCodes = 14;
inline constexpr int kSituationOther = kSituationCodes;
struct SituationWeeks {
  int64_t weeks[kSituationCodes + 1];
  int32_t lastCode;     // code of the last item read, -1 when none
  uint32_t seenCodes;   // bit c: an item of code c (below 32) was read
};
SituationWeeks ReadSituationWeeks(int32_t person);
