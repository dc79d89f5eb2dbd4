// The state that lives across the rounds of a request: the amounts that
// pass from one round to the next and the family-level values of the
// calculation, cleared with the family state of a request.  The rounds
// (calc/rounds.h) drive them; the person load, the output writers and the
// forms read them.
#pragma once

#include <cstdint>

// ---- Round state ----

// For each person slot, 21 amounts that pass from one round to the next as
// {previous, current} pairs: the previous value is what the modules of the
// next round read, the current value is this round's.  The request loop
// clears the table, with the round counter, before the couple's first round
// and before each dependant's first round.
inline constexpr int kRoundCarryEntries = 21;
inline constexpr int kCarryPrevious = 0;
inline constexpr int kCarryCurrent = 1;
extern int64_t RoundCarryTable[2][kRoundCarryEntries][2];

// The entries of the table.
inline constexpr int kCarryForeignFirst = 0;        // 0-12: foreign-country blocks 1-13
inline constexpr int kCarryForeignLast = 12;
inline constexpr int kCarryStatementBalance = 13;   // for the pension contribution modules
inline constexpr int kCarryEmplExpensesBase = 14;   // copied into the employment expenses base
inline constexpr int kCarryEmplExpensesQueBase = 15;
inline constexpr int kCarryProvCredits = 16;        // provincial non-refundable credits
inline constexpr int kCarryQueCapitalGains = 17;
inline constexpr int kCarryQueAge55To64 = 18;       // a flag; its previous value stays 0
inline constexpr int kCarryResourceCredits = 19;
inline constexpr int kCarryReserved = 20;

// ---- Family-level state, cleared with the family state of a request ----

// Six values the request loop sets to 0 at the start of every couple round.
inline constexpr int kFamilyRoundValues = 6;
extern int64_t FamilyRoundValues[kFamilyRoundValues];
// What they hold: counts of the member order (members living at the family
// address under 7 and under 19, members with the Quebec dependant flag) and
// the family's round flags (kRoundFlag... bits, read by the input checks
// and the provincial forms).
inline constexpr int kRoundChildrenUnder7 = 0;
inline constexpr int kRoundChildrenUnder19 = 1;
inline constexpr int kRoundQueDependantFlags = 2;
inline constexpr int kFamilyRoundFlags = 3;
inline constexpr int64_t kRoundFlagSeparateResidences = 0x08;  // the spouses live apart
// Three family index values, -1 when none.
inline constexpr int kFamilyIndexValues = 3;
extern int32_t FamilyIndexValues[kFamilyIndexValues];
// The member block chosen for the eligible-dependant amount (T1 line 305),
// -1 for none: the first of the family index values.
inline constexpr int kFamilyIndexEligibleDependant = 0;
extern int32_t& EligibleDependantIndex;
// Four further family values of the calculation.
inline constexpr int kFamilyFurtherValues = 4;
extern int64_t FamilyFurtherValues[kFamilyFurtherValues];
// The family child-care table and the number of children it holds.
inline constexpr int kChildCareRows = 64;
inline constexpr int kChildCareColumns = 8;
extern int64_t FamilyChildCareTable[kChildCareRows][kChildCareColumns];
extern int32_t ChildCareRowCount;
// 1 while the final repeat of a pass runs: the modules write their final
// figures (warnings, pages) then.
extern int32_t LastPass;
// Clears LastPass while a routine that must run as an ordinary repeat is
// called from inside the final one; puts the saved value back on every way
// out.
class LastPassCleared {
 public:
  LastPassCleared() : saved_(LastPass) { LastPass = 0; }
  ~LastPassCleared() { LastPass = saved_; }
  LastPassCleared(const LastPassCleared&) = delete;
  LastPassCleared& operator=(const LastPassCleared&) = delete;

 private:
  int32_t saved_;
};
// Dependants under 19 with the qualifying amount and flag.
extern int32_t QualifyingDependantCount;
// 1 when slot 0 is the applicant or the spouse and the family has at least
// one dependant in a member block; the passes run their family-member steps
// only then.
extern uint8_t HasFamilyMembers;
// Kept by the infirmity section routine for the family.
extern uint8_t InfirmityFamilyFlag;
// The engine value that mirrors setup option 3; set with the return lines.
extern int32_t SetupOption3Value;
