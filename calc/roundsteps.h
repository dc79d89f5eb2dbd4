// Per-person and family steps of the calculation that the rounds call and
// that live with the calculation: the donation and medical section routines
// run from the round preparation, the person year setup, the dependant claims, the first
// federal stages and the completion of a round.
#pragma once

#include <cstdint>

#include "calc/donations.h"  // AddDonationEntry
#include "calc/familyclaims.h"  // CheckEligibleDependantClaims
#include "calc/medical.h"  // LoadMedicalPeriod
#include "calc/memberorder.h"  // OrderFamilyMembers, run with these steps
#include "calc/moving.h"  // CalcMovingExpenses

// Completes each person slot in use after the passes: the statements and
// the pension contributions with the final figures (the optimiser's claims
// kept), the capital cost allowance records, the child benefit pages and
// the person's notices.  Ends with slot 0 selected.
void CompleteRoundPersons();

