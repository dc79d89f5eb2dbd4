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
#include "quebec/pages/quelinepages.h"
#include "quebec/schedules/quecapgains.h"
#include "quebec/schedules/quecgdeduction.h"
#include "quebec/schedules/quecnil.h"
#include "quebec/schedules/quelosses.h"
#include "quebec/schedules/quebusiness.h"
#include "quebec/schedules/quemultijuris.h"
#include "quebec/schedules/residenceperiod.h"
#include "quebec/pages/quereturn.h"

// PLACEHOLDER of the Quebec return forms: every routine below writes
// nothing yet and leaves QuebecReturnPrinted at 0.
void outQueA01A02(int32_t print);
void outQueA05A06(int32_t print);
void outQueA08(int32_t print);
void outQueA09A10(int32_t print);
void outQueA39(int32_t print);
void outQueA41A42(int32_t print);
void outQueA52(int32_t print);
void outQueA68(int32_t print);
// 1 the forms list, 64 the spouse group of the transmission.
void outQueAB0AB1(uint32_t flags);
// 1 the forms list, 64 the spouse group of the transmission.
void outQueResidency(uint32_t flags);

// Copies text (at most its first 39 characters) into out with the special
// characters of BlankSpecialChars and "'./&-" removed (digits stay), at
// most maxLength (at most 39) characters, and ends it with a NUL; out holds
// maxLength + 1 bytes.
//
// PLACEHOLDER of the name filter of the Quebec dependant and child-care
// pages, written whole because it is small.
void FilterNameChars(char* out, int32_t maxLength, const char* text);

// Form 26000 (page A18) of the current person: result 853 (an amount of
// TP-1 line 354), TP-1 line 293 with its override and, with flags 1, the
// page.
//
// PLACEHOLDER of page A18: when the form computes for the person
// (QueA18Computes), line 293 of a person with an "Indian" value is
// recomputed and the line's override applied; the form's lines, result 853
// and the page are left alone.
void outQueA18(uint32_t flags);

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
