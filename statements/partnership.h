// Partnership amounts and labour costs of a business statement.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cStatementSet;

// Adds up the statement's partnership income (passes bit 1), partnership
// expenses (bit 2) and adjustments (bit 4) into the three totals, joined with
// the capital cost amounts c1 and the vehicle totals c2; output asks for the
// detail lines.
//
// PLACEHOLDER of the partnership amounts: the three totals are 0, nothing is
// written.
void SumPartnershipAmounts(cStatementSet* set, uint32_t passes, uint32_t output, int64_t* income, int64_t* expenses,
                           int64_t* adjustments, const CcaTotals* c1, const VehicleTotals* c2, bool programFarming,
                           bool scheduleOnly);

// Adds up the statement's labour costs and their personal part; true when
// the statement has a Labour-Costs entry.
//
// PLACEHOLDER of the labour costs: both totals are 0, nothing is written,
// false.
bool SumLabourCosts(cStatementSet* set, int32_t ownershipKind, const char* name, uint32_t output, int64_t* total,
                    int64_t* personal, uint8_t pageIndex, const char* startText, const char* endText, bool quiet);
