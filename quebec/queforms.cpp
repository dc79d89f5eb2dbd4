#include "quebec/queforms.h"

#include <algorithm>
#include <cstdio>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quetaxable.h"

// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueChildCount = 0;
int32_t QueSharesGiven = 0;
int32_t QueWorkPremiumChild = -1;

// PLACEHOLDER of the Quebec attendant care amount (see the header).
int64_t QuebecAttendantCareAmount() { return 0; }
