#include "calc/roundsteps.h"

#include "person/personslots.h"

// PLACEHOLDER of the calculation steps (see the header).
void LoadRelatedPartySect() {}
void CheckEligibleDependantClaims() {}
void OrderFamilyMembers() {}
void LoadAmtCarryForward() {}
void CalcPartnershipSlip(int32_t) {}
void CalcMovingExpenses(int32_t) {}
void AddInterestEntry() {}
void AddDonationEntry() {}
void LoadMedicalPeriod() {}
void CompleteRoundPersons() { SelectPerson(0); }
