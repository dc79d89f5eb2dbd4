#include "clientdata/family.h"

#include "clientdata/clientdoc.h"

PersDBRec FamilyTable[kFamilyEntries];
uint32_t DependantCount = 0;
char PlanLetter = 0;

void DeleteClientDocument(cClientDoc* document) { delete document; }
