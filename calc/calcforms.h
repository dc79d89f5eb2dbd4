// Routines of the calculation that the output phase calls: the per-person
// forms the calculation writes in print mode, the Quebec family-income
// credit.
#pragma once

#include <cstdint>

#include "calc/investlines.h"  // CalcFedInvestmentLines
#include "calc/amountenclosed.h"  // GetAmountEnclosed
#include "calc/farmloss.h"  // CalcRestrictedFarmLoss
#include "calc/splitincome.h"  // CalcFedSplitIncomeTax
#include "federal/tuition.h"  // CalcTuitionAmounts

// The Quebec family-income credit of person; with print 1 its page is
// written for a Quebec resident.
//
// PLACEHOLDER of the Quebec family-income credit: 0, nothing written.
int64_t CalcQueFamilyIncomeCredit(int32_t person, int32_t print);

// PLACEHOLDER of the calculation's form pages: the routines below write
// nothing yet.
void CalcDisabilitySupports(int32_t print);

// The GST/HST credit the current person can expect (results 504, 74 and
// 1118), with its worksheet page on the last federal pass.
//
// PLACEHOLDER of the GST credit estimate: leaves the results as they are.
void CalcGstCreditEstimate();

// The Quebec supported-persons amounts of section 18: flag 1 page A44, 4
// the marks and amounts of the return, 8 the e-filing total, 16 the "PAR"
// e-filing group per supported person.
//
// PLACEHOLDER of the Quebec supported persons: writes nothing.
void CalcQueDependants(uint32_t flags);

// 1 while the applicant or the spouse is computed and at least one member
// block is in use, else 0.
//
// PLACEHOLDER of the dependants-present flag: nothing sets it yet, so it
// stays 0.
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
