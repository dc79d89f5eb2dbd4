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
#include "federal/efileitems.h"  // outFedEfilePages, outFedDirectDeposit
#include "federal/childcarepage.h"  // outChildCare
#include "federal/carryback.h"       // CalcLossCarryBack
#include "federal/dependantspage.h"  // outDependants, outSupportedPerson
#include "federal/donationspage.h"   // CalcDonations
#include "federal/oasreturn.h"  // outOasReturn, IsNonResOasReturn
#include "federal/otherpages.h"  // SA5, minimum tax, ITC, royalty and foreign property pages
#include "federal/itc.h"         // the investment tax credit
#include "federal/aiptax.h"      // CalcRespAipTax

// Schedule 1 (federal/schedule1.cpp): flags 0x01 its print pages, 0x02 its
// web results entries, 0x08 its e-filing elements.
void outFedSchedule1(uint32_t flags);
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

// True when the applicant (slot 0) is the higher-income spouse for child
// care: a couple, or an applicant with the spouse's net income entered, and
// the applicant's net income (line 234) larger than the spouse's, or equal
// while the applicant's Sex is not 2 (calc/childcare.cpp).
bool IsHigherIncomeSpouse();
