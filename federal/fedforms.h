// The federal return's form routines that the output phase calls, and the
// tests it makes on the person's federal data.  Flags and print arguments:
// 1 writes the pages in print mode.
#pragma once

#include <cstdint>

#include "federal/creditcalcs.h"  // the federal credit calculations
#include "federal/qpp.h"          // CalcQppContributions
#include "federal/sliplist.h"  // slip listing, line 314, OffsetAmounts
#include "federal/rrsp.h"         // the RRSP and pension plan deductions
#include "federal/netcaploss.h"  // outFedS34S67, CalcMinTaxForm
#include "federal/itc.h"         // the investment tax credit
#include "federal/aiptax.h"      // CalcRespAipTax

// PLACEHOLDER of the federal return forms: every routine below writes
// nothing yet and leaves MinTaxMarker at 0 (outT1General apart, which is
// built: federal/t1general.cpp).
void CalcDonations(int32_t print);
void outChildCare();
void outDependants();
// The family summary pages (one column per member).
void outFamilySummary();
void outFedITC();
void outFedMinTax();
void outFedS93S94(int32_t print);
// Schedule 1 (federal/schedule1.cpp): flags 0x01 its print pages, 0x02 its
// web results entries, 0x08 its e-filing elements.
void outFedSchedule1(uint32_t flags);
void outForeignProperty(int32_t print);
void outOasReturn(int32_t print);
// The plan summary pages of the current person.
void outPlanSummary();
void outRetroLumpSum(int32_t print);
// The T1 General (federal/t1general.cpp): the identification page and the
// pages of income, deductions and refund or balance owing, then the direct
// deposit page.  Flags 0x01 write the print pages; 0x02 the electronic
// header page "E11" in print mode, or the web results entries in output
// mode 2; 0x08 the e-filing elements.  Sets FederalReturnPrinted.
void outT1General(uint32_t flags);
// The first of the person's provincial optimisation counters (rows 16 to
// 24 and 26 to 39 of OptimizationCounters) that is set, or -1: the results
// page links line 479 to it.
int32_t FirstFedDiagnostic();

// True when a section-125 record of the person is of the foreign property
// kind; reads only.
//
// PLACEHOLDER of the federal return forms: false until the foreign property
// section is read.
bool HasForeignProperty();
// True when the person has a section-108 record whose flag is set.
//
// PLACEHOLDER of the federal return forms: false until that section is read.
bool HasSection108Flag();
// True when a section-79 record of the person has Non-Resident 1 or 5 with
// the OAS-return choice 1; reads only.
bool IsNonResOasReturn();

// ---- Federal credit calculations: federal/creditcalcs.h ----

// ---- Federal line-detail statement, net investment loss, loss carry-back
// and the minimum-tax capital lines ----
// BeginFedLinePage and outFedLineDetails: federal/linedetails.h.
// outFedS34S67 and CalcMinTaxForm: federal/netcaploss.h.
// The request for loss carry-back (forms 19100 and 19000, pages S52 and
// S53 when printing).
//
// PLACEHOLDER of the loss carry-back request: computes and writes nothing.
void CalcLossCarryBack(int32_t flags);
// ---- Capital gains, minimum tax capital lines and pension income ----

// ---- Dependants page and supported persons ----
// The caregiver amounts of the supported persons of the caregiver section
// (T1 line 315), summed; flags 0x01 write the page rows, 0x80 the
// line-detail rows.
//
// PLACEHOLDER of the dependants page: no supported person is read, 0.
int64_t outSupportedPerson(int32_t flags);

// ---- Investment tax credit: federal/itc.h ----

// ---- Line-source records ----
// ---- Direct deposit page ----
// The direct deposit request of page "S59" and its fields on page 4 of the
// T1 General, by the person's direct deposit section; outT1General calls it
// last with its flags.
//
// PLACEHOLDER of the federal e-filing items and direct deposit page: writes
// nothing until the direct deposit section is read.
void outFedDirectDeposit(uint32_t flags);

// True when the applicant (slot 0) is the higher-income spouse for child
// care: a couple, or an applicant with the spouse's net income entered, and
// the applicant's net income (line 234) larger than the spouse's, or equal
// while the applicant's Sex is not 2 (calc/childcare.cpp).
bool IsHigherIncomeSpouse();

// The child benefit estimates of the family for the current person (pages
// N51 and N62, result 831).
//
// PLACEHOLDER of the child benefit estimates: computes and writes nothing.
void outBenefitEstimates();
