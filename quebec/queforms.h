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

// The designated dependant of form 21000, the family's Quebec child counts,
// the shares given and the work-premium child: the Quebec dependant-sharing
// step of the calculation rounds.
#include "calc/quedependantsharing.h"

// The attendant care amount that the Quebec return's calculation leaves for
// the business statements' other expenses in the Quebec pass (0 when none).
// The Quebec lines of forms 20000 and 32000 compute no attendant care
// amount, so the calculation leaves none and the amount is always 0: the
// statements add nothing for it.
int64_t QuebecAttendantCareAmount();
