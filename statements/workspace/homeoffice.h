// The work-space-in-home claim of a farming program statement.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cStatementSet;

// The claim the statement may deduct, limited by limitBase; flags bit 2
// writes the calculation on the federal statement page.
//
// PLACEHOLDER of the farming program work-space claim: the claim is 0,
// nothing is written.
void CalcHomeOfficeClaim(cStatementSet* set, uint32_t flags, int64_t limitBase, int64_t* claim, CcaTotals homeCca);
