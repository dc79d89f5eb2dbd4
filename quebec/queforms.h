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
#include "quebec/pages/quea18.h"
#include "quebec/pages/quedependants.h"
#include "quebec/schedules/woodlot.h"
#include "quebec/schedules/quedruginsurance.h"
#include "quebec/pages/quea68.h"
#include "quebec/pages/quea52.h"
#include "quebec/schedules/quea39.h"
#include "quebec/schedules/workpremium.h"
#include "quebec/schedules/slipshares39000.h"
#include "quebec/schedules/quecarryback.h"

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
// The member block designated for the work premium (-1 for none), set by
// the Quebec dependant-sharing step at each calculation round.
//
// PLACEHOLDER of the Quebec dependant-sharing step: no child designated.
extern int32_t QueWorkPremiumChild;

// The attendant care amount that the Quebec return's calculation leaves in
// the person's results for the business statements' other expenses (0 when
// none).
//
// PLACEHOLDER of the Quebec attendant care amount: 0.
int64_t QuebecAttendantCareAmount();
