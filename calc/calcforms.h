// Routines of the calculation that the output phase calls: the per-person
// forms the calculation writes in print mode, the Quebec family-income
// credit.
#pragma once

#include <cstdint>

#include "calc/gstcredit.h"  // CalcGstCreditEstimate
#include "calc/quefamilycredit.h"  // CalcQueFamilyIncomeCredit
#include "calc/quesupported.h"  // CalcQueDependants
#include "federal/tuition.h"  // CalcTuitionAmounts

// PLACEHOLDER of the calculation's form pages: the routines below write
// nothing yet.
void CalcDisabilitySupports(int32_t print);
void CalcFedSplitIncomeTax(int32_t calculate, int32_t print);
void CalcResourceDeductions(int32_t a, int32_t b, int32_t c, int32_t print, int32_t e);

// T1 lines 120 (taxable amount of dividends), 425 (dividend tax credit),
// 121 (interest and other investment income) and 221 (carrying charges).
//
// PLACEHOLDER of the investment income lines: leaves the four lines as the
// slips and sections left them.
void CalcFedInvestmentLines();

// The restricted farm loss of a year's net farming amount (negative for a
// loss) against the restricted farm losses of earlier years carried
// forward.  All three outputs are always written: the restricted part of
// the loss, the amount for the farming line, and the carried-forward losses
// claimed.  print 1 writes the worksheet fields of the restricted case.
//
// PLACEHOLDER of the restricted farm loss: no loss is restricted and no
// carry-forward is claimed; the farming line is the farming amount.
void CalcRestrictedFarmLoss(int64_t carryForward, int64_t farming, int64_t* restricted, int64_t* farmingLine,
                            int64_t* claimed, int32_t print);

// The amount enclosed with the return: side 0 federal, 1 Quebec; balance
// is the balance owing.
//
// PLACEHOLDER of the amount enclosed: 0.
int64_t GetAmountEnclosed(int32_t side, int64_t balance);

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
