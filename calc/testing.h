// Settings of the stand-in calculation, for tests only.
//
// Until the passes and the input checks compute real figures, tests of the
// request loop steer the rounds through these settings: in-process with
// CalcKnobs(), and for an engine started as the web server would start it
// through the environment variable CALCENGINE_TEST_CALC, which is read once,
// at the first use, and nothing else reads.
// The text is a list of settings separated by ';':
//   rounds=N                 every computation runs at least N rounds (1..11)
//   refuse=PLAN:CLIENT       the input checks refuse that member of that plan
//   refuse-rerun=PLAN:CLIENT the same, only when the member is computed again
//                            after the couple's rounds
//   quit=N                   the watchdog's quit request appears after the
//                            N-th round of the process
//   block=CLIENT:A:B:C:QA:QB:FC
//                            the member block of that dependant gets amounts
//                            A, B, C and flags QA, QB, FC (up to 8 settings)
// A malformed setting is ignored.
#pragma once

#include <cstdint>

struct CalcTestKnobs {
  int32_t rounds = 1;
  int32_t refusePlan = -1;
  uint32_t refuseClient = 0;  // 0: nobody is refused
  bool refuseRerunOnly = false;
  int32_t quitAfterRound = 0;  // 0: never
  struct BlockValues {
    uint32_t client;
    int64_t amountA, amountB, amountC;
    uint8_t quebecFlagA, quebecFlagB, flagC;
  };
  static constexpr int kMaxBlocks = 8;
  BlockValues blocks[kMaxBlocks] = {};
  int32_t blockCount = 0;
};

// The settings in use (read from the environment on first use).
CalcTestKnobs& CalcKnobs();

// Replaces the settings by those of text (null: the defaults) and restarts
// the round count of the quit setting.
void SetCalcKnobs(const char* text);

// Rounds run since the settings were last set.
int32_t CalcRoundsRun();

struct MemberBlock;

// Used by the rounds only.
// True when the settings ask for another round after roundCount rounds.
bool TestSettingsHoldRound(int32_t roundCount);
// Counts a round and raises the quit request the settings ask for.
void TestSettingsAfterRound();
// Puts the amounts and flags the settings give for client into block.
void ApplyTestMemberBlock(MemberBlock& block, uint32_t client);
