// Routines of the layers above the client data that the person load, the
// person reset, the line overrides and the client context call.
//
// Each table is defined, with its routines in it, by the layer that gives
// them: the calculation and its forms (calc/loadhooks.cpp), the output
// writers (output/loadhooks.cpp) and the engine (engine/loadhooks.cpp).  So
// the client data reaches them without including a layer above it, and the
// tables are filled before any code runs.  A null entry does nothing and
// gives 0 or none; tests may put stubs in an entry.
#pragma once

#include <cstdint>

#include "common/callhook.h"

class cFormWriter;
class cValueList;
struct CcaClassList;

struct CalcLoadHookTable {
  // The routine of a section instance, called at the instance's end in the
  // walk of the record stream; first is true in the first round.
  void (*sectionRoutine)(int32_t section, bool first);
  // The items outside the identification areas that have a routine of
  // their own: RepaidAmount, IndianExempt, and each First-Year item.
  void (*repaidAmount)();
  void (*indianExemptIncome)();
  void (*firstYearField)();
  // Completes each spouse's identification from the other's where its own
  // is missing (the household snapshot).
  void (*shareCoupleIdentification)();
  // The person reset: the slot's foreign-country blocks and CCA class
  // list, and the family member values of the family state.
  void (*freeForeignCountryBlocks)(int32_t slot, bool release);
  void (*freeCcaClasses)(CcaClassList* list);
  void (*resetFamilyMemberValues)();
  // The next-year history writers (investments/history.h).
  void (*selectHistBuffer)(int32_t index);
  int32_t (*addHistRecord)(int32_t person, uint16_t code, const char* text);
  int32_t (*addHistInt)(int32_t person, uint16_t code, int32_t value);
  int32_t (*addHistAmountInt)(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                              int32_t value);
  int32_t (*addHistGroup)(int32_t person, int32_t number);
  int32_t (*addHistSubGroup)(int32_t person, int32_t number);
};
extern CalcLoadHookTable CalcLoadHooks;

struct OutputLoadHookTable {
  // Opens the output slot of a person's file (the print queue at the load);
  // -1 when it cannot be had, and while the entry is null.
  int32_t (*openOutputSlot)(uint32_t clientNumber, uint32_t kind, uint32_t fileId);
  // The writers and value lists a client context owns.
  void (*deleteFormWriter)(cFormWriter* writer);
  void (*deleteValueList)(cValueList* list);
  cValueList* (*newValueList)();
};
extern OutputLoadHookTable OutputLoadHooks;

struct EngineLoadHookTable {
  // Links person slot (0 or 1) to the family entry holding clientNumber and
  // makes the slot's client context (the family load's ReadDB).
  void (*readDB)(int32_t slot, uint32_t clientNumber);
};
extern EngineLoadHookTable EngineLoadHooks;
