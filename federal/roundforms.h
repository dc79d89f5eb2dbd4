// Federal form routines that the round preparation and the output phase of
// the rounds call.
#pragma once

#include <cstdint>

#include "federal/creditcalcs.h"  // CalcFedLine249

// PLACEHOLDER of the federal forms: the routines below compute and write
// nothing yet.
