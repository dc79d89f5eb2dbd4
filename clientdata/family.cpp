#include "clientdata/family.h"

PersDBRec FamilyTable[kFamilyEntries];
uint32_t DependantCount = 0;
char PlanLetter = 0;
