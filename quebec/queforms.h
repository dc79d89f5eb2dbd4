// The Quebec return's form routines that the output phase calls.  Flags and
// print arguments: 1 writes the pages in print mode.
#pragma once

#include <cstdint>

#include "quebec/pages/linesources.h"
#include "quebec/pages/quecover.h"
#include "quebec/pages/quedeposit.h"
#include "quebec/schedules/form22000.h"
#include "quebec/stages/quetax.h"
#include "quebec/stages/querefund.h"
#include "quebec/stages/quelinedetails.h"
#include "quebec/stages/queline22.h"
#include "quebec/pages/quea66.h"
#include "quebec/pages/quea18.h"
#include "quebec/pages/quedependants.h"
#include "quebec/schedules/woodlot.h"
#include "quebec/schedules/quedruginsurance.h"

// PLACEHOLDER of the Quebec return forms: every routine below writes
// nothing yet and leaves QuebecReturnPrinted at 0.
void CalcResidencePeriodDeduction(int32_t calculate, int32_t print);
void outQueA21A33(int32_t print);
void outQueA35(int32_t print);
void outQueA39(int32_t print);
void outQueA40(int32_t print);
void outQueA52(int32_t print);
void outQueA68(int32_t print);
// 1 the forms list, 64 the spouse group of the transmission.
void outQueAB0AB1(uint32_t flags);
void outQueLineDetails();
// 1 the return pages, 2 the second set after the cover, 8 the transmission.
void outQueReturnDetail(uint32_t flags);




// Makes the Quebec page that holds the detail of TP-1 line the current
// page: lines 22, 56, 561 and 3029 on page "AA3", lines 90 to 499 and line
// 99080 on page "A54"; the page is begun only when the person's current
// page is another one; any other line begins nothing.
//
// PLACEHOLDER of the Quebec line-detail pages, written whole because it is
// small.
void BeginQueLinePage(int32_t line);


// The Quebec capital gains form (form 27000) of the current person and the
// taxable capital gains of TP-1 line 139 (with its override).
//
// PLACEHOLDER of the Quebec capital gains form: computes no line of form
// 27000; TP-1 line 139 is form 27000 line 98 (as it stands) floored at
// 0, with its override.
void CalcQueTaxableCapGains();

// The self-employment income lines of form 32000 and TP-1 line 164; flags 0
// computes and stores line 164.
//
// PLACEHOLDER of the Quebec business income lines: with flags 0, TP-1 line
// 164 = form 32000 lines 23 to 26 + lines 28 and 29 as they stand (no farm
// loss rule, no page-A66 amount), with its override; nothing is written.
void CalcQueBusinessIncome(uint32_t flags);




// The Quebec loss carry-back of the current person (pages A50 and A51,
// written in the final pass).
//
// PLACEHOLDER of the Quebec loss carry-back: sets ReturnJurisdiction to 1
// and writes nothing.
void outQueA50A51();

// The carry-back request for losses of kinds 6 to 11 (page A72).
//
// PLACEHOLDER of the carry-back request: writes nothing.
void outQueA72();


// The Quebec tax of a person taxed in several jurisdictions or resident
// part of the year (results 1642, 1648, 673, 1655; 257 and the pages with
// flags 1, the final pass).  Returns the Quebec ratio.
//
// PLACEHOLDER of the Quebec tax for several jurisdictions: computes nothing
// and returns 1.0.
double CalcQueMultiJurisTax(uint32_t flags);

// The member block made the dependant of form 21000 lines 17 and 19 (-1 for
// none) and the count of Part-A dependants, set by the Quebec
// dependant-sharing step at each calculation round.
//
// PLACEHOLDER of the Quebec dependant-sharing step: no member designated,
// no dependant counted.
extern int32_t QueDesignatedDependant;
extern int32_t QueDependantCount;
// The count of the family's children and whether any member block carries a
// user-given share, kept by the Quebec dependant-sharing step.
//
// PLACEHOLDER of the Quebec dependant-sharing step: no child counted, no
// share given.
extern int32_t QueChildCount;
extern int32_t QueSharesGiven;
