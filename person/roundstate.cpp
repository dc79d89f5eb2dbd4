/*
 * Storage for the amounts and family values shared across rounds, all zero at program start except
 * the three index values.
 */
#include "person/roundstate.h"

int64_t RoundCarryTable[2][kRoundCarryEntries][2];
int64_t FamilyRoundValues[kFamilyRoundValues];
int32_t FamilyIndexValues[kFamilyIndexValues] = {-1, -1, -1};
// A reference into the array, so resetting the array resets this too.
int32_t& EligibleDependantIndex = FamilyIndexValues[kFamilyIndexEligibleDependant];
int64_t FamilyFurtherValues[kFamilyFurtherValues];
int64_t FamilyChildCareTable[kChildCareRows][kChildCareColumns];
int32_t ChildCareRowCount = 0;
int32_t LastPass = 0;
int32_t QualifyingDependantCount = 0;
uint8_t HasFamilyMembers = 0;
uint8_t InfirmityFamilyFlag = 0;
int32_t SetupOption3Value = 0;
