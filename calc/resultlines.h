// The results registry lives with the per-person state, below the modules
// that read and write the results; this name includes it.
#pragma once

#include "person/resultlines.h"
