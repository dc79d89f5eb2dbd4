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

// The marital-status class of person: 2 for a person who lives as a
// couple or whose marital status changed during the tax year (status-change
// timing 2), else 1.  Living as a couple is the couple category the
// person's year setup of the round settles (married or common-law, widowed
// in the year with the spouse known, or a spouse of relationship 15).
int32_t MaritalStatusClass(int32_t person);

// The Return-Type value of the person's status-change section (section 51),
// as its section routine kept it; 0 when the person has none.
int32_t StatusChangeReturnType(int32_t person);

// The status-change timing of person: 0 none, 1 a change before the tax
// year, 2 a change during it (set by the status-change section routine).
int32_t StatusChangeTiming(int32_t person);
