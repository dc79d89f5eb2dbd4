// Partnership amounts and labour costs of a business statement.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// Adds up the statement's partnership income (passes bit 1), partnership
// expenses (bit 2) and adjustments (bit 4) into the three totals, joined with
// the capital cost amounts c1 and the vehicle totals c2; output asks for the
// detail lines.  The expense total starts from the net capital cost amounts
// of c1 and the type-55 vehicles' net claim of c2, the income total from the
// vehicles' recapture part, whatever passes run.
void SumPartnershipAmounts(cStatementSet* set, uint32_t passes, uint32_t output, int64_t* income, int64_t* expenses,
                           int64_t* adjustments, const CcaTotals* c1, const VehicleTotals* c2, bool programFarming,
                           bool scheduleOnly);

// Adds up the statement's labour costs and their personal part; true when
// the statement has a Labour-Costs entry.  Only workers of LabourType 1
// count in the total; the personal part is the share not claimed
// (1 - Exp%Claim, the claim kept within 0 to 1).  Output writes page A92 or
// the filing elements of the first 13 workers.
bool SumLabourCosts(cStatementSet* set, int32_t ownershipKind, const char* name, uint32_t output, int64_t* total,
                    int64_t* personal, uint8_t pageIndex, const char* startText, const char* endText, bool quiet);
