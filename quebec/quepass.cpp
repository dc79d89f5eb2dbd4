#include "quebec/quepass.h"

#include "engine/settings.h"
#include "engine/start.h"
#include "person/personslots.h"

// PLACEHOLDER of the Quebec pass (see the header).
void QuePass() {
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  ReturnJurisdiction = 1;
  SelectPerson(0);
}

// PLACEHOLDER of the Quebec stages (see the header).
void CalcQueSupportedPersons() {}
void CalcQueIncome(uint8_t) {}
void outQueLine378Details(int32_t) {}
