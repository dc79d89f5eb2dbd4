// The work-space-in-home calculation of the employment expenses statement
// and of the business statements.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cClientCtx;

// The amounts of one work-space calculation; amount 0 is the claim.
inline constexpr int kEmplHomeBlockAmounts = 17;
struct EmplHomeBlock {
  int64_t amount[kEmplHomeBlockAmounts];
};

// Works out the work-space-in-home claim into block (cleared by the caller):
// employment mode (employment true) for the employment expenses statement,
// business mode for a business statement with room its income limit.
// Every call recomputes from the client data of the current section; flags
// select the output (0 computes only).
void EmplWorkSpace(cClientCtx* ctx, bool federal, bool farmingOrFishing, uint32_t flags, int32_t fieldBase,
                   bool employment, int64_t room, EmplHomeBlock* block, const CcaTotals* homeCca, int64_t base,
                   int64_t claimBefore, int64_t quebecRestriction);
