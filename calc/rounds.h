// The calculation rounds as the request loop drives them: CalcPersons
// prepares a round (input checks, person flags), CalcRound runs it and tells
// whether another is needed.  The state that lives across the rounds of a
// request is in person/roundstate.h.
#pragma once

#include <cstdint>

#include "person/roundstate.h"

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
