// Routines of the calculation that the output phase calls: the per-person
// forms the calculation writes in print mode, the Quebec family-income
// credit.
#pragma once

#include <cstdint>

#include "calc/investlines.h"  // CalcFedInvestmentLines
#include "calc/amountenclosed.h"  // GetAmountEnclosed
#include "calc/farmloss.h"  // CalcRestrictedFarmLoss
#include "calc/splitincome.h"  // CalcFedSplitIncomeTax
#include "calc/gstcredit.h"  // CalcGstCreditEstimate
#include "calc/quefamilycredit.h"  // CalcQueFamilyIncomeCredit
#include "calc/quesupported.h"  // CalcQueDependants
#include "federal/tuition.h"  // CalcTuitionAmounts
#include "calc/disabilitysupports.h"  // CalcDisabilitySupports


// 1 while the applicant or the spouse is computed and at least one member
// block is in use, else 0: CalcRound sets it at the start of the round
// (outputs included) and puts it back to 0 at its end.
extern int32_t DependantsPresent;

// True when there is a spouse and the applicant's Quebec child-care figure
// (form 23000 line 18) is larger than the spouse's, or equal while the
// applicant's Sex is not 2 (calc/childcare.cpp).
bool ApplicantHasLargerChildCare();

// The marital-status class of person: 2 when the status-change kind is 2
// or the Relation of the person or of the other person is 15, else 1.
//
// PLACEHOLDER of the marital-status class: from the status and the
// Relation values as they stand in the slots.
int32_t MaritalStatusClass(int32_t person);

// The Return-Type value of the person's status-change section (section 51).
//
// PLACEHOLDER of the status-change return type: the value of the first
// section-51 instance that holds one, else 0; the reading context is kept.
int32_t StatusChangeReturnType(int32_t person);
