// The calculation rounds as the request loop drives them: CalcPersons
// prepares a round (input checks, person flags), CalcRound runs it and tells
// whether another is needed, and the family-level state that lives across
// the rounds of a request.
#pragma once

#include <cstdint>

// ---- Round state ----

// For each person slot, 21 amounts that pass from one round to the next as
// (previous, current) pairs.  The request loop clears the table before the
// couple's first round and before each dependant's first round.
inline constexpr int kConvergenceEntries = 21;
extern int64_t ConvergenceTable[2][kConvergenceEntries][2];

// Rounds of one computation: the first and at most 10 repeats.
inline constexpr int32_t kMaxRounds = 11;

// ---- Family-level state, cleared with the family state of a request ----

// Six values the request loop sets to 0 at the start of every couple round.
inline constexpr int kFamilyRoundValues = 6;
extern int64_t FamilyRoundValues[kFamilyRoundValues];
// Three family index values, -1 when none.
inline constexpr int kFamilyIndexValues = 3;
extern int32_t FamilyIndexValues[kFamilyIndexValues];
// Four further family values of the calculation.
inline constexpr int kFamilyFurtherValues = 4;
extern int64_t FamilyFurtherValues[kFamilyFurtherValues];
// The family child-care table and the number of children it holds.
inline constexpr int kChildCareRows = 64;
inline constexpr int kChildCareColumns = 8;
extern int64_t FamilyChildCareTable[kChildCareRows][kChildCareColumns];
extern int32_t ChildCareRowCount;
// 1 when the federal pass ended at its repeat limit.
extern int32_t LastPass;
// Dependants under 19 with the qualifying amount and flag.
extern int32_t QualifyingDependantCount;
// 1 while the applicant or the spouse is computed and a member block is in use.
extern uint8_t DependantsPresent;
// Kept by the infirmity section routine for the family.
extern uint8_t InfirmityFamilyFlag;
// The engine value that mirrors setup option 3; set with the return lines.
extern int32_t SetupOption3Value;

// ---- Rounds ----

// Prepares a round for the person slots in use (slot 0, and slot 1 when
// CoupleFlag is set): ends the process with -2 when the watchdog asked to
// quit; shares the couple's address; runs the input checks of every slot
// and, when any refuses, sets *abort and returns 0 without calculating;
// otherwise sets up each slot's person flags and returns 1.
//
// PLACEHOLDER of the calculation rounds: the support payments, the section
// calculations and the statements are not built yet.
int32_t CalcPersons(bool* abort);

// Runs one round and returns whether another is needed; *roundCounter
// counts the rounds of the computation.  mode 0: the couple, or a
// dependant's first computation; 1: a dependant's re-run.  When no round
// follows, the outputs are written (in summary mode the summary frame is
// sent instead) and a dependant's first computation is recorded in its
// member block.  Every round ends by storing each person's open print queue.
//
// After the last round (outside summary mode) it writes each person's
// identification page, runs the output phase of the applicant and then of
// the spouse, and writes the checklists, which store the print queues.
//
// PLACEHOLDER of the calculation rounds: the passes and the convergence
// test are not built; the rounds end after the number of rounds the test
// settings ask for (one by default).
bool CalcRound(int32_t* roundCounter, int32_t mode);

// Records the dependant computed in slot 0 in the member block it is linked
// to: its identity, its family entry and the amounts and flags the couple's
// rounds and the re-run selection read.
//
// PLACEHOLDER of the dependant member record: only the fields the request
// loop reads are filled, and the medical file is made empty.
void RecordDependantMember();

// With a spouse present, completes each spouse's address and residence from
// the other's.
//
// PLACEHOLDER of the calculation rounds: nothing is shared yet.
void ShareCoupleAddress();
