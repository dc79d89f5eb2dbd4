#include "statements/cca/ccaschedule.h"

// PLACEHOLDER of the capital cost allowance schedule (see the header).
void CalcCcaSchedule(const CcaScheduleArgs&) {}
