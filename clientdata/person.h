// The person slots are per-person state below the client data; this name
// includes them.
#pragma once

#include "person/personslots.h"
