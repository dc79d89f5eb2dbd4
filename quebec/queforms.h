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
#include "quebec/pages/quea68.h"
#include "quebec/pages/quea52.h"
#include "quebec/schedules/quea39.h"
#include "quebec/schedules/workpremium.h"
#include "quebec/schedules/slipshares39000.h"
#include "quebec/schedules/quecarryback.h"

// PLACEHOLDER of the Quebec return forms: every routine below writes
// nothing yet and leaves QuebecReturnPrinted at 0.
void CalcResidencePeriodDeduction(int32_t calculate, int32_t print);
void outQueA01A02(int32_t print);
void outQueA05A06(int32_t print);
void outQueA08(int32_t print);
void outQueA09A10(int32_t print);
void outQueA21A33(int32_t print);
void outQueA35(int32_t print);
void outQueA40(int32_t print);
void outQueA41A42(int32_t print);
void outQueLineDetails();
// 1 the forms list, 64 the spouse group of the transmission.
void outQueResidency(uint32_t flags);
// 1 the return pages, 2 the second set after the cover, 8 the transmission.
void outQueReturnDetail(uint32_t flags);

// Copies text (at most its first 39 characters) into out with the special
// characters of BlankSpecialChars and "'./&-" removed (digits stay), at
// most maxLength (at most 39) characters, and ends it with a NUL; out holds
// maxLength + 1 bytes.
//
// PLACEHOLDER of the name filter of the Quebec dependant and child-care
// pages, written whole because it is small.
void FilterNameChars(char* out, int32_t maxLength, const char* text);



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



// Form 26000 (page A18) of the current person: result 853 (an amount of
// TP-1 line 354), TP-1 line 293 with its override and, with flags 1, the
// page.
//
// PLACEHOLDER of page A18: when the form computes for the person
// (QueA18Computes), line 293 of a person with an "Indian" value is
// recomputed and the line's override applied; the form's lines, result 853
// and the page are left alone.
void outQueA18(uint32_t flags);



// The Quebec tax of a person taxed in several jurisdictions or resident
// part of the year (results 1642, 1648, 673, 1655; 257 and the pages with
// flags 1, the final pass).  Returns the Quebec ratio.
//
// PLACEHOLDER of the Quebec tax for several jurisdictions: computes nothing
// and returns 1.0.
double CalcQueMultiJurisTax(uint32_t flags);

// The eligible property tax of the person's woodlot records (result 632
// with the two expense totals); flags 0 calculates only.
//
// PLACEHOLDER of the woodlot property tax: computes and writes nothing.
void CalcWoodlotPropertyTax(int32_t flags);

// The Quebec drug-insurance premium (pages A23/A24).  Flags: 0 calculate;
// 1 print; 4 cover summary; 8 e-filing of the person's part; 0x40 e-filing
// of the couple's and spouse's part.
//
// PLACEHOLDER of the drug-insurance premium: computes and writes nothing.
void outQueDrugInsurance(uint32_t flags);
// The member block made the dependant of form 21000 lines 17 and 19 (-1 for
// none) and the count of Part-A dependants, set by the Quebec
// dependant-sharing step at each calculation round.
//
// PLACEHOLDER of the Quebec dependant-sharing step: no member designated,
// no dependant counted.
extern int32_t QueDesignatedDependant;
extern int32_t QueDependantCount;
// The member block designated for the work premium (-1 for none), set by
// the Quebec dependant-sharing step at each calculation round.
//
// PLACEHOLDER of the Quebec dependant-sharing step: no child designated.
extern int32_t QueWorkPremiumChild;
