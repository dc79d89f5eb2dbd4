/*
 * Defines the family state shared between layers.
 */
#include "person/familystate.h"

// Static zero-initialisation starts every entry empty (clientNumber 0).
PersDBRec FamilyTable[kFamilyEntries];
uint32_t DependantCount = 0;
char PlanLetter = 0;

MemberBlock* MemberBlocks = nullptr;
int32_t MemberCount = 0;
uint8_t SingleWithDependants = 0;
bool PreparerFlag = false;
