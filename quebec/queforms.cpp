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

// PLACEHOLDER of the Quebec return forms (see the header).
void outQueA39(int32_t) {}
void outQueA52(int32_t) {}
void outQueA68(int32_t) {}
void outQueAB0AB1(uint32_t) {}

#include "person/personslots.h"

#include <cstring>

#include "output/pagewriter.h"

// PLACEHOLDER of the Quebec loss carry-back (see the header).
void outQueA50A51() { ReturnJurisdiction = 1; }

// PLACEHOLDER of the carry-back request (see the header).
void outQueA72() {}

// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueChildCount = 0;
int32_t QueSharesGiven = 0;
