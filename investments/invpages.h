// Investment income, capital gains and principal residence pages that the
// output phase calls.  Print arguments: 1 writes the pages in print mode.
#pragma once

#include "investments/capgainpages.h"
#include "investments/caphistory.h"
#include "investments/instalments.h"
#include "investments/principalres.h"
#include "investments/quemintax.h"
#include "investments/sliplistings.h"
#include "investments/stockoption.h"
