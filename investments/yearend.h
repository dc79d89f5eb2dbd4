// The year-end steps of the investment and capital gains subsystem that the
// calculation rounds run: instalments, carry-forwards, the capital gains
// deduction and the emigrant's property page.
#pragma once

#include "investments/capdeduction.h"
#include "investments/caphistory.h"
#include "investments/carryforward.h"
#include "investments/instalments.h"
