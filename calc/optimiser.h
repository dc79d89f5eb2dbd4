// The optimiser: it shares claims between the two spouses so that the
// couple's combined result is as good as possible.  The pass drivers
// prepare it before each pass sequence, run the whole return again and
// again, and after each repeat ask its change tests, one after the other,
// whether they want to move a claim; the first test that moves something
// asks for another repeat.
#pragma once

#include <cstdint>

// The state of the optimiser: one per engine, cleared at the start of every
// pass sequence; nothing survives from one request to the next.
struct OptimiserState {
  double shareRatio;                // share of the shared family amounts of the person being computed
  double previousRatio;             // ratio of the best result so far
  int64_t sharedDependantSum1;      // family sums of dependants' amounts to share
  int64_t sharedDependantSum2;
  int64_t personSums[2];            // per spouse: dependants' disability amounts (federal pass)
  int64_t familyResult;             // the couple's combined result after the last repeat
  int64_t bestResult;               // best family result so far
  int64_t taxLeft[2];               // per spouse, the person's result after the last repeat
  int64_t available[2][2];          // [claim test][spouse]
  int64_t claim[2][2];
  int64_t previousClaim[2][2];
  int64_t targetAmount[4];          // [spouse * 2 + jurisdiction]
  uint8_t claimMode[4];             // 0 optimise, 1 user target, 2 claim all, 3 claim none
  int32_t stepCounter;
  int32_t PassCount;                // repeats of the running pass
  uint8_t testStates[4];
  uint8_t dividendTestOff;          // 255 when the user fixed the dividend election
};
extern OptimiserState Optimiser;


// The states of a change test (testStates, by test).
inline constexpr uint8_t kTestNotStarted = 0;
inline constexpr uint8_t kTestSearching = 1;
inline constexpr uint8_t kTestLastPassAsked = 99;
inline constexpr uint8_t kTestDone = 100;
inline constexpr uint8_t kTestNotApplicable = 101;
inline constexpr int kTestDividendElection = 0;
inline constexpr int kTestDependantShare = 1;
inline constexpr int kTestDeductionClaim = 2;
inline constexpr int kTestSecondClaim = 3;

// Claim modes of the deduction claim test (claimMode).
inline constexpr uint8_t kClaimOptimise = 0;
inline constexpr uint8_t kClaimUserTarget = 1;
inline constexpr uint8_t kClaimAll = 2;
inline constexpr uint8_t kClaimNone = 3;
// claimMode and targetAmount index of a spouse and a jurisdiction.
inline constexpr int ClaimIndex(int32_t spouse, int32_t jurisdiction) { return spouse * 2 + jurisdiction; }

// Clears the state, reads the user's optimiser controls of both spouses and
// totals the dependants' amounts the spouses share, by ReturnJurisdiction:
// on the Quebec return the members' Quebec dependant and person amounts, on
// the federal return the infirm dependants' amounts and the dependants'
// disability amounts.  The share ratio is 1.0 afterwards.  Returns 0.
int32_t PrepareOptimiser();
// Reads section 149 of each spouse, the applicant first, record by record
// (a later record of an item wins), into the optimiser state, the person
// records and the results the modules that share those claims read.
void ReadOptimiserControls();

// The change tests: each returns true when it moved a claim and wants
// another repeat.  jurisdiction is 0 for the federal pass, 1 for the Quebec
// pass.  OptimiseSecondClaim moves nothing any module reads, so it only
// answers "no change".
bool OptimiseDividendElection();
bool OptimiseDependantShare();
bool OptimiseDeductionClaim(int32_t jurisdiction);
bool OptimiseSecondClaim(int32_t jurisdiction);

// The deduction claim OptimiseDeductionClaim left for a person slot (0 or
// 1) in the running pass.
int64_t OptimiserDeductionClaim(int32_t slot);
