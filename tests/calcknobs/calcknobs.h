// Knobs that steer the engine's calculation in tests, through the hooks of
// calc/calchooks.h.
//
// In-process tests set them with SetCalcKnobs().  The test build of the
// engine program (calcengine_knobs, main plus knobs_from_env.cpp) sets them
// once, at start-up, from the environment variable CALCENGINE_TEST_CALC;
// the harness starts that program whenever a test gives the variable.  The
// shipped engine reads neither.
//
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

// The settings in use.
CalcTestKnobs& CalcKnobs();

// Replaces the settings by those of text (null: the defaults), restarts the
// round count of the quit setting and sets the calculation's hooks to
// follow them.
void SetCalcKnobs(const char* text);

// Rounds run since the settings were last set.
int32_t CalcRoundsRun();
