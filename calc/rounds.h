// The calculation rounds as the request loop drives them: CalcPersons
// prepares a round (input checks, person flags), CalcRound runs it and tells
// whether another is needed, and the family-level state that lives across
// the rounds of a request.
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

// The damped update of the foreign-country entries after a changed round.
inline constexpr double kCarryDamping = 0.28;

// Rounds of one computation: the first and at most 10 repeats.
inline constexpr int32_t kMaxRounds = 11;

// The steps of a round that other modules compute.  CalcRound calls them
// through this table so that tests can put stubs in their place; the table
// starts with the real routines and RestoreRoundSteps puts them back.
struct RoundSteps {
  void (*fedPass)();
  void (*quePass)();
  void (*completeRoundPersons)();
  void (*calcInstalments)();
};
extern RoundSteps RoundStepTable;
void RestoreRoundSteps();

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

// ---- Rounds ----

// Prepares a round for the person slots in use (slot 0, and slot 1 when
// CoupleFlag is set): ends the process with -2 when the watchdog asked to
// quit; shares the couple's identification; reads the spouse data; runs the
// input checks of every slot and, when any refuses, sets *abort and returns
// 0 without calculating; otherwise prepares each slot (person flags,
// sections, statements, the carried employment expenses bases, the first
// federal and Quebec stages), settles the couple's claim designations and
// returns 1.
int32_t CalcPersons(bool* abort);

// Runs one round and returns whether another is needed.  *roundCount counts
// the rounds of the computation (the caller sets it to 0 with the round
// carry table).  rerun is 0 for the couple's rounds and a dependant's first
// computation, 1 for a dependant computed again after the couple's rounds.
// The round that settles (or the 11th) runs the output phase, or under the
// summary option sends the summary frame instead.  Every round ends with the
// round tail: the round's storage is released and each person's print
// queue is stored.  Leaves slot 0 selected.
bool CalcRound(int32_t* roundCount, int32_t rerun);

// The convergence test of a round: fills the entries of the round carry
// table that it computes itself, tells whether any entry changed, moves the
// previous values after a changed round (damped for the foreign-country
// entries) and counts the round.  False once the round limit is reached.
bool CheckRounds(int32_t* roundCount);

// With a spouse present, completes each spouse's identification (country,
// province, address block, phone, fax, language, sex) from the other's
// where its own is missing.
void ShareCoupleIdentification();

// The section dispatch of the selected person: turns its client data,
// section by section and in a fixed order, into figures of the results
// before the passes.  Leaves ReturnJurisdiction at 0.
void CalcSections();
