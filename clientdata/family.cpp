#include "clientdata/family.h"

PersDBRec FamilyTable[kFamilyEntries];
uint32_t DependantCount = 0;
char PlanLetter = 0;

// Documents are made by the request loop once the client document exists;
// until then no entry holds one.
void DeleteClientDocument(cClientDoc*) {}
