// Points where a program that links the engine can steer a computation.
//
// The engine sets none of them: each is null, and a null hook changes
// nothing.  The test programs set them to give a computation more rounds, a
// quit request after a round, a refused member or member-block values that
// no input of theirs produces.
#pragma once

#include <cstdint>

struct MemberBlock;

struct CalcHookTable {
  // True when another round must follow after roundCount rounds, though the
  // carried amounts no longer change.  Asked only when no round would
  // follow otherwise.
  bool (*holdRound)(int32_t roundCount);
  // Called at the end of every round, after the print queues are stored.
  void (*roundEnded)();
  // True when the input checks must refuse that member of that plan; rerun
  // tells whether the member is computed again after the couple's rounds.
  bool (*refuseMember)(uint32_t client, int32_t plan, bool rerun);
  // Called when a dependant's member block is complete, before the request
  // loop reads it.
  void (*memberBlockBuilt)(MemberBlock& block, uint32_t client);
};

extern CalcHookTable CalcHooks;
