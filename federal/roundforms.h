// Federal form routines that the round preparation and the output phase of
// the rounds call.
#pragma once

#include <cstdint>

#include "federal/creditcalcs.h"  // CalcFedLine249
