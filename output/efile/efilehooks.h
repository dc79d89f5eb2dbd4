// Routines of the forms that the e-filing records call: the jurisdiction of
// the allocated income and the name line of a statement.  The calculation
// defines the table with the routines in it (calc/efilehooks.cpp), so the
// records reach them without including the forms; a null entry does
// nothing.
#pragma once

#include <cstdint>

#include "common/callhook.h"

class cClientDocBase;
class cTextLines;

struct EfileFormHookTable {
  // The one jurisdiction recorded for the current person's allocated
  // income; -1 when none or more than one is recorded (and while the entry
  // is null).
  int32_t (*allocatedIncomeJurisdiction)();
  // Appends to lines the name line of the statement doc is positioned on
  // (the vessel and licence of a fishing statement, else its name), every
  // character outside the kept set replaced.
  void (*statementNameLine)(cClientDocBase* doc, int32_t statementType, cTextLines& lines, char replacement);
};
extern EfileFormHookTable EfileFormHooks;
