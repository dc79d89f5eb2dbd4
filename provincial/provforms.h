// The provincial and territorial forms that the output phase calls.  The
// values the provincial calculation keeps for it are in the person record
// (QuebecAbatementAmount, MultiJurisFlag) and its key area
// (clientdata/personkey.h).
#pragma once

#include <cstdint>

#include "provincial/provcreditlines.h"
#include "provincial/provcredits.h"
#include "provincial/provtransfer.h"
#include "provincial/provtuition.h"
#include "provincial/provformsout.h"
#include "provincial/provtax.h"
#include "provincial/lsvc.h"
#include "provincial/ontario/ontariocredit.h"
#include "provincial/ontario/ontariotax.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provworksheet.h"
#include "provincial/provinces/alberta.h"
#include "provincial/provinces/yukon.h"
#include "provincial/provinces/nwt.h"
#include "provincial/provinces/nunavut.h"
#include "provincial/provinces/newbrunswick.h"
#include "provincial/provinces/newfoundland.h"
#include "provincial/provinces/novascotia.h"
#include "provincial/provinces/princeedward.h"
#include "provincial/provinces/saskatchewan.h"

// The current person's total amount allocated among the jurisdictions on
// the federal return.
int64_t FederalAllocatedTotal();
