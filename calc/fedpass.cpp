#include "calc/fedpass.h"

#include "engine/settings.h"
#include "engine/start.h"
#include "person/personslots.h"

// PLACEHOLDER of the federal pass (see the header).
void FedPass() {
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  ReturnJurisdiction = 0;
  SelectPerson(0);
}
